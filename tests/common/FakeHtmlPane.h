#pragma once

// For tests of windows that show study pages (link them with views): a pane
// that reads the page files it is sent to, knows their element ids as the
// real pane does, and lets a test click an element by id.
#include "HtmlPane.h"
#include "PageAnchors.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>

class FakeHtmlPane : public HtmlPane
{
  public:
    explicit FakeHtmlPane(QWidget *parent = nullptr) : m_widget(new QWidget(parent)) { setParent(m_widget); }

    QWidget *widget() override { return m_widget; }
    void navigate(const QString &file) override
    {
        const QUrl address = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        navigated << file;
        emit beforeNavigate(address);
        m_url = address;
        read();
        emit downloadComplete();
        emit documentComplete(address);
    }
    void refresh() override
    {
        ++refreshes;
        if (!m_url.isEmpty())
            read();
        emit downloadComplete();
    }
    QUrl url() const override { return m_url; }
    void setTextSize(int level) override { m_textSize = level; }
    int textSize() const override { return m_textSize; }
    // Writes a line of text on the page, in the paper it is given.
    void print(QPagedPaintDevice *device) override
    {
        ++prints;
        printedPaper = device->pageLayout().pageSize().id();
        QPainter painter(device);
        painter.drawText(100, 100, QStringLiteral("printed"));
    }
    QStringList elementIds() const override { return m_ids; }
    QList<QPair<QString, QString>> elementNames() const override { return m_names; }
    void setHoverPictures(const QList<QPair<QString, QString>> &pairs) override { hoverPictures = pairs; }

    // A click on the element of this id (any letter case), when the page has it.
    bool click(const QString &id)
    {
        const QString own = findElement(id);
        if (!own.isEmpty())
            emit elementClicked(own);
        return !own.isEmpty();
    }
    // The shown page's text, as read at the last navigation or refresh.
    QString page;
    QStringList navigated;
    int refreshes = 0;
    int prints = 0;
    QPageSize::PageSizeId printedPaper = QPageSize::Custom;
    QList<QPair<QString, QString>> hoverPictures;

  private:
    void read()
    {
        QFile f(m_url.toLocalFile());
        page = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        m_ids.clear();
        m_names.clear();
        PageAnchors::anchored(page, &m_ids, &m_names);
    }

    QWidget *m_widget;
    QUrl m_url;
    int m_textSize = 2;
    QStringList m_ids;
    QList<QPair<QString, QString>> m_names;
};
