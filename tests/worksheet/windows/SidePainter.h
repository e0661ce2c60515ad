#pragma once

#include "Surface.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsQNSW.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// A stand-in for the page routines while a test drives the windows: each side
// prints its name at the top left of its canvas and writes its regions at
// fixed page fractions of that canvas, as the pages do; every call is logged
// with the kind of surface it drew on. It can be told to fail at a call.
class SidePainter final : public WorksheetPainter
{
  public:
    SidePainter() { clsQNSW::setPainter(this); }
    ~SidePainter() override { WorksheetDrawing::install(); }

    void worksheetMade(clsQNSW &) override {}
    void drawFront(clsQNSW &sheet) override
    {
        Surface *s = side(sheet, QStringLiteral("drawFront"), sheet.FrontCanvas().get());
        if (!s)
            return;
        s->print(QStringLiteral("FRONT PAGE"));
        const auto &c = *sheet.FrontCanvas();
        sheet.regionRect[0] = at(c, 0.069767, 0.200846, 0.941176, 0.945032);
        sheet.regionRect[1] = at(c, 0.10, 0.95, 0.90, 0.98);
        sheet.clickRegion[0] = at(c, 0.10, 0.10, 0.20, 0.12);
        sheet.clickRegion[1] = at(c, 0.30, 0.10, 0.40, 0.12);
    }
    void drawBack(clsQNSW &sheet) override
    {
        Surface *s = side(sheet, QStringLiteral("drawBack"), sheet.BackCanvas().get());
        if (!s)
            return;
        s->print(QStringLiteral("BACK PAGE"));
        const auto &c = *sheet.BackCanvas();
        sheet.regionRect[2] = at(c, 0.05, 0.10, 0.95, 0.25);
        sheet.regionRect[10] = at(c, 0.55, 0.80, 0.95, 0.95);
        sheet.regionRect[17] = at(c, 0.70, 0.30, 0.90, 0.34);
        sheet.clickRegion[6] = sheet.regionRect[17];
    }
    void printDataOnFront(clsQNSW &sheet) override
    {
        side(sheet, QStringLiteral("printDataOnFront"), sheet.FrontCanvas().get());
    }
    void printDataOnBack(clsQNSW &sheet) override
    {
        if (!side(sheet, QStringLiteral("printDataOnBack"), sheet.BackCanvas().get()))
            return;
        const auto &c = *sheet.BackCanvas();
        sheet.regionRect[4] = at(c, 0.05, 0.50, 0.50, 0.70);
        sheet.regionRect[11] = at(c, 0.60, 0.55, 0.70, 0.57);
        sheet.regionRect[12] = at(c, 0.60, 0.60, 0.70, 0.62);
        for (int16_t r = 2; r <= 5; ++r)
            sheet.clickRegion[static_cast<std::size_t>(r)] = at(c, 0.30 + 0.1 * r, 0.45, 0.35 + 0.1 * r, 0.47);
    }

    // "drawFront@screen", "printDataOnBack@printer", ...
    QStringList calls;
    // The call that throws, as logged.
    QString failAt;

  private:
    static clsRectangle at(const clsCanvas &c, double fx1, double fy1, double fx2, double fy2)
    {
        const clsRectangle r = c.getCanvasRect();
        const double L = r.x1, T = r.Y1, W = r.x2 - r.x1, H = r.y2 - r.Y1;
        clsRectangle out;
        out.init(static_cast<int32_t>(L + W * fx1), static_cast<int32_t>(T + H * fy1),
                 static_cast<int32_t>(L + W * fx2), static_cast<int32_t>(T + H * fy2));
        return out;
    }

    Surface *side(clsQNSW &, const QString &call, clsCanvas *canvas)
    {
        Surface *s = canvas ? canvas->Canvas() : nullptr;
        const QString logged = call + (s && s->isPrinter() ? QStringLiteral("@printer") : QStringLiteral("@screen"));
        calls << logged;
        if (logged == failAt)
            throw std::runtime_error("page routine failed");
        if (s) {
            const clsRectangle r = canvas->getCanvasRect();
            s->setFont({QStringLiteral("Arial"), 12, true, false});
            s->setForeColor(0);
            s->setCurrentX(r.x1 + 600);
            s->setCurrentY(r.Y1 + 600);
        }
        return s;
    }
};
