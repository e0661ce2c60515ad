#pragma once

#include "clsQNSW.h"

// The drawing half of every worksheet: installed once at start, it gives each
// new worksheet its log chart grid and draws the pages on the canvases the
// worksheet holds. A side without its canvas (or whose surface has gone), or a
// page that needs a company when there is none, is not drawn and writes no
// region.
class WorksheetDrawing final : public WorksheetPainter
{
  public:
    static void install();

    void worksheetMade(clsQNSW &sheet) override;
    void drawFront(clsQNSW &sheet) override;
    void drawBack(clsQNSW &sheet) override;
    void printDataOnFront(clsQNSW &sheet) override;
    void printDataOnBack(clsQNSW &sheet) override;
};
