#pragma once

#include "PrintJob.h"
#include "Surface.h"

#include <QString>
#include <vector>

class PrinterSurface;
class QPrinter;

// Printed pages drawn ahead of the print job: a printer's sheet that keeps
// every drawing call with the state it was drawn in, measuring texts as that
// printer will. Nothing reaches the printer until replay, so a drawing that
// fails half way sends nothing. Pages break as on the printer: only before
// something is drawn on the new page.
class PrintRecording final : public Surface
{
  public:
    // The sheet and the resolution of the printer's page layout as it stands.
    explicit PrintRecording(const QPrinter &printer);

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    bool isPrinter() const override { return true; }
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    void newPage() override;

    // Pages with something on them.
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The pages drawn on the target, a page break between them; false when the
    // target failed.
    bool replay(PrinterSurface &target) const;
    // One print job of the pages (PrintJob::run); without pages nothing is
    // sent, and that is no failure.
    PrintJob::Outcome print(QPrinter &printer) const;

  protected:
    void drawLine(double x1, double y1, double x2, double y2, SurfaceColor color, Shape shape) override;
    void drawCircle(double cx, double cy, double radius, SurfaceColor color) override;
    void drawText(double x, double y, const QString &text) override;
    double measureTextWidth(const QString &text) const override;
    double lineHeight() const override;
    void drawLogo(SurfaceColor color, double x1, double y1, double x2, double y2) override;
    // A printed sheet cannot be wiped.
    void clear() override {}

  private:
    enum class Kind { Line, Circle, Text, Logo };
    struct Call {
        Kind kind;
        double x1, y1, x2, y2; // a circle: centre and radius in x1, y1, x2
        SurfaceColor color;
        Shape shape;
        QString text;
        int drawWidth;
        DrawStyle drawStyle;
        FillStyle fillStyle;
        SurfaceColor fillColor;
        SurfaceFont font;
    };
    void record(Call call);

    double m_width;
    double m_height;
    double m_unitsPerTwip;
    std::vector<std::vector<Call>> m_pages;
    bool m_pageBreakPending = false;
};
