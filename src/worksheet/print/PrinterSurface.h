#pragma once

#include "PainterSurface.h"

#include <QPainter>
#include <memory>

class QPagedPaintDevice;

// A printer's sheet, or a PDF file's page: the whole sheet is the surface
// (twips from its top-left corner), drawn at the printer's resolution. The
// document starts with the first drawing. A printer pixel, the unit of the
// pen widths, is 1/600 inch, so pens look alike on every printer and in a PDF.
// A page break comes only before something is drawn on the new page, so a
// document never ends with an empty sheet.
class PrinterSurface final : public PainterSurface
{
  public:
    static constexpr double TwipsPerPrinterPixel = 1440.0 / 600.0;

    // The printer (or PDF writer) must outlive the surface.
    explicit PrinterSurface(QPagedPaintDevice &printer);
    // Ends the document when endDoc has not.
    ~PrinterSurface() override;

    // False once the printer could not start the document or a page (no
    // usable printer, a file that cannot be written) or finish it: nothing is
    // drawn after such a failure.
    bool ok() const { return !m_failed; }

    // Texts as a printer of that many device units per twip measures them, in twips.
    static double textWidthAt(const SurfaceFont &font, const QString &text, double unitsPerTwip);
    static double lineHeightAt(const SurfaceFont &font, double unitsPerTwip);

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    bool isPrinter() const override { return true; }
    double twipsPerPixelX() const override { return TwipsPerPrinterPixel; }
    double twipsPerPixelY() const override { return TwipsPerPrinterPixel; }
    void newPage() override;
    // After the end nothing more is drawn.
    void endDoc() override;

  protected:
    QPainter *painter() override;
    double unitsPerTwip() const override { return m_unitsPerTwip; }
    QRectF deviceRect() const override;
    bool onScreen() const override { return false; }
    QFont deviceFont() const override;
    double measureTextWidth(const QString &text) const override;
    double lineHeight() const override;
    // A printed sheet cannot be wiped.
    void clear() override {}

  private:
    // Sends what it kept, as it was drawn.
    friend class PrintRecording;

    static QFont fontAt(const SurfaceFont &font, double unitsPerTwip);

    QPagedPaintDevice &m_printer;
    double m_width;
    double m_height;
    double m_unitsPerTwip;
    std::unique_ptr<QPainter> m_painter;
    bool m_pageBreakPending = false;
    bool m_failed = false;
    bool m_ended = false;
};
