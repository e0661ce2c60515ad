/*
 * Drives a QPainter on a printer or PDF writer. The painter is begun on the first drawing, and a
 * pending page break becomes a real one only then. A failure to begin, to start a page or to end
 * the document sets m_failed; after that painter returns null and nothing more is drawn. The
 * static measuring helpers are shared with PrintRecording, so both measure text the same way.
 */
#include "PrinterSurface.h"

#include "SurfaceFonts.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

PrinterSurface::PrinterSurface(QPagedPaintDevice &printer) : m_printer(printer)
{
    // The page routines place everything on the whole sheet.
    if (auto *paper = dynamic_cast<QPrinter *>(&m_printer)) {
        // QPrinter has its own full-page switch; other paged devices, such as a QPdfWriter, get a
        // full-page layout instead.
        paper->setFullPage(true);
    } else {
        QPageLayout whole = m_printer.pageLayout();
        whole.setMode(QPageLayout::FullPageMode);
        m_printer.setPageLayout(whole);
    }
    const QRectF sheet = m_printer.pageLayout().fullRectPoints();
    m_width = sheet.width() * 20;
    m_height = sheet.height() * 20;
    // Device units per twip: at 1200 dpi that is 1200 / 1440, about 0.833.
    m_unitsPerTwip = m_printer.logicalDpiX() / 1440.0;
}

PrinterSurface::~PrinterSurface()
{
    endDoc();
}

void PrinterSurface::newPage()
{
    Surface::newPage();
    if (m_painter)
        m_pageBreakPending = true;
}

void PrinterSurface::endDoc()
{
    // Only a painter that was begun is ended. The destructor's call after an explicit endDoc finds
    // no painter and only sets the flags again.
    if (m_painter && !m_painter->end())
        m_failed = true;
    m_painter.reset();
    m_pageBreakPending = false;
    m_ended = true;
}

QPainter *PrinterSurface::painter()
{
    if (m_failed || m_ended)
        return nullptr;
    if (!m_painter) {
        auto p = std::make_unique<QPainter>();
        if (!p->begin(&m_printer)) {
            m_failed = true;
            return nullptr;
        }
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setRenderHint(QPainter::TextAntialiasing, true);
        m_painter = std::move(p);
    }
    if (m_pageBreakPending) {
        m_pageBreakPending = false;
        // A failed page start also ends the document, so later calls return null through m_ended
        // as well as m_failed.
        if (!m_printer.newPage()) {
            m_failed = true;
            endDoc();
            return nullptr;
        }
    }
    return m_painter.get();
}

QRectF PrinterSurface::deviceRect() const
{
    return QRectF(0, 0, m_width * m_unitsPerTwip, m_height * m_unitsPerTwip);
}

// The size is points times 20 times units per twip, rounded: 10 points at 0.833 units per twip
// gives 166.67, so 167.
QFont PrinterSurface::fontAt(const SurfaceFont &font, double unitsPerTwip)
{
    // A point is 20 twips.
    return SurfaceFonts::qfont(font, static_cast<int>(std::lround(font.size * 20 * unitsPerTwip)));
}

double PrinterSurface::textWidthAt(const SurfaceFont &font, const QString &text, double unitsPerTwip)
{
    // Dividing the device measure by units per twip returns twips, the surface's unit.
    return QFontMetricsF(fontAt(font, unitsPerTwip)).horizontalAdvance(text) / unitsPerTwip;
}

double PrinterSurface::lineHeightAt(const SurfaceFont &font, double unitsPerTwip)
{
    return QFontMetricsF(fontAt(font, unitsPerTwip)).height() / unitsPerTwip;
}

QFont PrinterSurface::deviceFont() const
{
    return fontAt(font(), m_unitsPerTwip);
}

double PrinterSurface::measureTextWidth(const QString &text) const
{
    return textWidthAt(font(), text, m_unitsPerTwip);
}

double PrinterSurface::lineHeight() const
{
    return lineHeightAt(font(), m_unitsPerTwip);
}
