#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <algorithm>
#include <cmath>

// A dark desktop scheme as many Linux desktops ship it (qt6ct's "darker"
// colours): light text on dark grounds. Installed for the life of the object,
// then the palette that was there comes back.
class ScopedDarkScheme
{
  public:
    ScopedDarkScheme() : m_before(QApplication::palette())
    {
        QPalette p;
        const QColor window(0x30, 0x30, 0x30), base(0x24, 0x24, 0x24), text(0xe0, 0xe0, 0xe0);
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c));
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Button, window);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::BrightText, Qt::white);
        p.setColor(QPalette::ToolTipBase, base);
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
        p.setColor(QPalette::Highlight, QColor(0x2a, 0x5a, 0x8a));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Link, QColor(0x7a, 0xb0, 0xf0));
        p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
        p.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
        p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
        p.setColor(QPalette::Shadow, Qt::black);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
        QApplication::setPalette(p);
    }
    ~ScopedDarkScheme() { QApplication::setPalette(m_before); }
    ScopedDarkScheme(const ScopedDarkScheme &) = delete;
    ScopedDarkScheme &operator=(const ScopedDarkScheme &) = delete;

  private:
    QPalette m_before;
};

// The contrast ratio of two colours as the accessibility guidelines define it:
// 1 for the same colour, 21 for black on white. Text reads from about 3.
inline double contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
