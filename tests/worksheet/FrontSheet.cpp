/*
 * Builds a worksheet with its front canvas on a recording surface and draws the front page there.
 * The font scale is always 11000, and the printer flag sets only the margins. draw sets the
 * class-wide advanced-mode source before drawFront and printDataOnFront, and the destructor clears
 * it.
 */
#include "FrontSheet.h"

#include "StudyFixture.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"

FrontSheet::FrontSheet(std::unique_ptr<clsCompany> c, double width, double height, bool printer)
    : company(std::move(c)), surface(width, height, printer)
{
    WorksheetDrawing::install();
    sheet = std::make_unique<clsQNSW>();
    canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = 11000;
    const float margin = printer ? 0.25f : 0;
    canvas->RegisterCanvasScaleAndMargins(surface, 0, margin, 0, margin);
    sheet->setFrontCanvas(canvas);
    sheet->setCompany(company.get());
}

FrontSheet::FrontSheet(const QString &fixture, double width, double height, bool printer)
    : FrontSheet(loadStudyFixture(fixturePath(QStringLiteral("study/") + fixture)), width, height, printer)
{
}

FrontSheet::~FrontSheet()
{
    clsQNSW::setAdvancedModeSource(nullptr);
}

void FrontSheet::draw(bool advanced)
{
    clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
    sheet->drawFront();
    sheet->printDataOnFront();
}
