#pragma once

#include <cstdint>

class clsQNSW;
class Surface;

// The worksheet's back page: its drawing members, on the worksheet's back
// canvas. The canvas has a surface whenever these are called, and the
// worksheet a company when the figures are printed.
class BackPage
{
  public:
    explicit BackPage(clsQNSW &sheet) : m_sheet(sheet) {}

    // The blank form in the form colour, over the five-year-average cells'
    // click box (yellow in advanced mode); reads nothing of the company.
    void drawBack();
    // The figures over the drawn form: the yearly pass, then the summary pass.
    void printDataOnBack();
    // One pass (Permanent: the yearly one); see BackFigures.
    void PrintDataOnCVLBack(bool Permanent);

    // The blank form on a drawable rectangle (twips) at a font scale; writes
    // highlight regions 2 and 10. Every pen, fill and font it draws with is
    // set here; it leaves width 3, solid, transparent fill and the italic
    // note font.
    void DrawCVLBack(Surface &Canvas, float topMargin, float leftMargin, int32_t backPrintHeight,
                     int32_t backPrintWidth, float FontScale);

  private:
    clsQNSW &m_sheet;
};
