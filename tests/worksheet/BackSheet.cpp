/*
 * Sets up a worksheet whose back canvas is registered on a recording surface, runs the back page's
 * drawing on it and reads back what was recorded. The constructor scales the canvas to the surface
 * and hands canvas and company to the sheet. draw and pass first set the advanced-mode source,
 * which is set on the class rather than the sheet, so the destructor resets it. The finders search
 * the surface's recorded texts and lines.
 */
#include "BackSheet.h"

#include "BackPage.h"
#include "StudyFixture.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr SurfaceColor red = 0x0000FF;

} // namespace

BackSheet::BackSheet(std::unique_ptr<clsCompany> c, bool printer)
    : company(std::move(c)), surface(printer ? 12240 : 10000, printer ? 15840 : 10000, printer)
{
    WorksheetDrawing::install();
    sheet = std::make_unique<clsQNSW>();
    canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = printer ? 11800 : 10000;
    const float margin = printer ? 0.25f : 0;
    canvas->RegisterCanvasScaleAndMargins(surface, 0, margin, 0, margin);
    sheet->setBackCanvas(canvas);
    sheet->setCompany(company.get());
}

BackSheet::BackSheet(const QString &fixture, bool printer)
    : BackSheet(loadStudyFixture(fixturePath(QStringLiteral("study/") + fixture)), printer)
{
}

BackSheet::~BackSheet()
{
    clsQNSW::setAdvancedModeSource(nullptr);
}

void BackSheet::draw(bool advanced)
{
    clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
    sheet->drawBack();
    sheet->printDataOnBack();
}

void BackSheet::pass(bool yearly, bool advanced)
{
    clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
    // Clearing first leaves only this pass's texts and lines, so the finders cannot match what an
    // earlier draw or pass recorded.
    surface.clearRecord();
    BackPage(*sheet).PrintDataOnCVLBack(yearly);
}

double BackSheet::x(double fx) const
{
    const clsRectangle r = canvas->getCanvasRect();
    return r.x1 + (r.x2 - r.x1) * fx;
}

double BackSheet::fromTop(double fy) const
{
    const clsRectangle r = canvas->getCanvasRect();
    return r.Y1 + (r.y2 - r.Y1) * fy;
}

double BackSheet::fromRaised(double fy) const
{
    const clsRectangle r = canvas->getCanvasRect();
    // The raised top is the drawable top less 15, rounded: with Y1 0 and y2 10000, fy 0.5 gives
    // -15 + 5000 = 4985.
    return std::nearbyint(r.Y1 - 15.0) + (r.y2 - r.Y1) * fy;
}

std::vector<QString> BackSheet::centredAt(double atX, double atY) const
{
    RecordingSurface measure;
    std::vector<QString> out;
    for (const auto &t : surface.texts) {
        // A separate surface does the measuring, so the sheet's own surface keeps its font.
        measure.setFont(t.font);
        // A text counts when its y is within 1 twip and its x plus half its width is within 1 of
        // atX: a text 200 wide at x 100 is centred on 200.
        if (std::abs(t.y - atY) < 1 && std::abs(t.x + measure.textWidth(t.text) / 2 - atX) < 1)
            out.push_back(t.text);
    }
    return out;
}

QString BackSheet::at(double atX, double atY) const
{
    const auto texts = centredAt(atX, atY);
    if (texts.size() > 1)
        return QStringLiteral("(%1 texts)").arg(texts.size());
    return texts.empty() ? QString() : texts.front();
}

bool BackSheet::printed(const QString &text) const
{
    return std::any_of(surface.texts.begin(), surface.texts.end(), [&](const auto &t) { return t.text == text; });
}

std::vector<std::pair<double, double>> BackSheet::strokes() const
{
    std::vector<std::pair<double, double>> out;
    for (const auto &l : surface.lines)
        if (l.color == red && l.shape == Surface::Shape::Line)
            out.emplace_back(l.x1, l.y1);
    return out;
}
