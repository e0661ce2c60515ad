#pragma once

#include "RecordingSurface.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QString>
#include <memory>

// A worksheet of one company with its front page on a recording surface, as
// the view window (or, with `printer`, the print window) lays it out.
class FrontSheet
{
  public:
    explicit FrontSheet(std::unique_ptr<clsCompany> company, double width = 11000, double height = 14235,
                        bool printer = false);
    // A company of tests/fixtures/study/<name>.
    explicit FrontSheet(const QString &fixture, double width = 11000, double height = 14235, bool printer = false);
    ~FrontSheet();

    // drawFront, then printDataOnFront.
    void draw(bool advanced = false);

    std::unique_ptr<clsCompany> company;
    RecordingSurface surface;
    std::unique_ptr<clsQNSW> sheet;
    std::shared_ptr<clsCanvas> canvas;
    std::shared_ptr<clsCanvas> backCanvas;
};
