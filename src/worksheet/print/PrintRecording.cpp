/*
 * Records drawing calls page by page and later plays them back onto a PrinterSurface, which may
 * sit on a real printer or on the PDF writer that PrintJob::run supplies. The constructor takes
 * the sheet size and resolution from the printer, so text measures the same before any job exists.
 * Each drawing call goes through record, which copies the current pen, fill and font state into
 * it. print runs one job whose draw step builds a PrinterSurface and replays the pages.
 */
#include "PrintRecording.h"

#include "PrintJob.h"
#include "PrinterSurface.h"

#include <QPrinter>

namespace
{

bool sendTo(QPagedPaintDevice &printer, const PrintRecording &pages)
{
    PrinterSurface sheet(printer);
    const bool drawn = pages.replay(sheet);
    // endDoc comes before ok because finishing the document can itself fail, and that result must
    // reach the job; the destructor's own endDoc would run too late to be read.
    sheet.endDoc();
    return drawn && sheet.ok();
}

} // namespace

PrintRecording::PrintRecording(const QPrinter &printer)
{
    // The whole sheet, as the printer surface lays it out.
    const QRectF sheet = printer.pageLayout().fullRectPoints();
    // Points times 20 gives twips: a Letter sheet of 612 by 792 points becomes 12240 by 15840
    // twips.
    m_width = sheet.width() * 20;
    m_height = sheet.height() * 20;
    m_unitsPerTwip = printer.resolution() / 1440.0;
}

double PrintRecording::twipsPerPixelX() const
{
    return PrinterSurface::TwipsPerPrinterPixel;
}

double PrintRecording::twipsPerPixelY() const
{
    return PrinterSurface::TwipsPerPrinterPixel;
}

void PrintRecording::newPage()
{
    Surface::newPage();
    // With no page yet the break is dropped, and repeated calls only set the same flag. So
    // newPage, A, newPage, newPage, B records two pages, [A] and [B], and a break at the end adds
    // nothing.
    if (!m_pages.empty())
        m_pageBreakPending = true;
}

void PrintRecording::record(Call call)
{
    if (m_pages.empty() || m_pageBreakPending)
        m_pages.emplace_back();
    m_pageBreakPending = false;
    // The state is copied now because the caller may change it before its next call; replay sets
    // all of it again before every call.
    call.drawWidth = drawWidth();
    call.drawStyle = drawStyle();
    call.fillStyle = fillStyle();
    call.fillColor = fillColor();
    call.font = font();
    m_pages.back().push_back(std::move(call));
}

void PrintRecording::drawLine(double x1, double y1, double x2, double y2, SurfaceColor color, Shape shape)
{
    record({Kind::Line, x1, y1, x2, y2, color, shape, {}, {}, {}, {}, {}, {}});
}

void PrintRecording::drawCircle(double cx, double cy, double radius, SurfaceColor color)
{
    record({Kind::Circle, cx, cy, radius, 0, color, Shape::Line, {}, {}, {}, {}, {}, {}});
}

void PrintRecording::drawText(double x, double y, const QString &text)
{
    record({Kind::Text, x, y, 0, 0, foreColor(), Shape::Line, text, {}, {}, {}, {}, {}});
}

void PrintRecording::drawLogo(SurfaceColor color, double x1, double y1, double x2, double y2)
{
    record({Kind::Logo, x1, y1, x2, y2, color, Shape::Line, {}, {}, {}, {}, {}, {}});
}

double PrintRecording::measureTextWidth(const QString &text) const
{
    return PrinterSurface::textWidthAt(font(), text, m_unitsPerTwip);
}

double PrintRecording::lineHeight() const
{
    return PrinterSurface::lineHeightAt(font(), m_unitsPerTwip);
}

bool PrintRecording::replay(PrinterSurface &target) const
{
    // Places were kept in twips of the sheet, as the target takes them.
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        if (page > 0)
            target.newPage();
        for (const Call &c : m_pages[page]) {
            target.setDrawWidth(c.drawWidth);
            target.setDrawStyle(c.drawStyle);
            target.setFillStyle(c.fillStyle);
            target.setFillColor(c.fillColor);
            target.setFont(c.font);
            switch (c.kind) {
            case Kind::Line:
                target.drawLine(c.x1, c.y1, c.x2, c.y2, c.color, c.shape);
                break;
            case Kind::Circle:
                target.drawCircle(c.x1, c.y1, c.x2, c.color);
                break;
            case Kind::Text:
                // The recorded colour of a text is the fore colour current when it was recorded,
                // so it is set again before the text is drawn.
                target.setForeColor(c.color);
                target.drawText(c.x1, c.y1, c.text);
                break;
            case Kind::Logo:
                target.drawLogo(c.color, c.x1, c.y1, c.x2, c.y2);
                break;
            }
            // The first failure stops the replay, so a failed target gets no further calls.
            if (!target.ok())
                return false;
        }
    }
    return target.ok();
}

PrintJob::Outcome PrintRecording::print(QPrinter &printer) const
{
    // Returning before PrintJob::run means the printer is not touched and no PDF file is created
    // or replaced.
    if (m_pages.empty())
        return {true, QString()};
    return PrintJob::run(printer, [this](QPagedPaintDevice &target) { return sendTo(target, *this); });
}
