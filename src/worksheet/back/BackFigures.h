#pragma once

#include "BackFormLayout.h"
#include "BackPageFigures.h"
#include "Surface.h"
#include "clsRectangle.h"

#include <QString>
#include <cstdint>

class clsQNSW;

// One drawing of the back page's figures, worked out before (BackPageFigures),
// over its blank form on the worksheet's back canvas; it draws only. The
// yearly pass (Permanent) prints the figures of the single years; the summary
// pass what is worked out from them (averages, trends, totals, ratios),
// sections 4 and 5 and, on paper, the footer. In the yearly pass the averages
// count as 0 where they place section 4's click cells. Both passes print the
// header, the strokes through years whose inputs are missing and section 4's
// click cells.
class BackFigures
{
  public:
    BackFigures(clsQNSW &sheet, bool Permanent, const BackPageFigures &figures);
    void print();

  private:
    using Align = BackFormLayout::Align;

    void setUp();
    void header();
    void management();
    void presentPriceLine();
    void history();
    void priceEarningsLines();
    void riskSetUp();
    void relativeValues();
    void risk();
    void potential();
    void compoundedTable();
    void footer();

    double x(double fx) const { return m_L + m_W * fx; }
    // Sections 2 and 3 hang from the drawable top, the rest of the page from
    // one screen pixel above it.
    double fromTop(double fy) const { return m_T + m_H * fy; }
    double fromRaised(double fy) const { return m_raisedTop + m_H * fy; }
    // The font made smaller, a point at a time, until a line of it printed
    // at `top` ends above `limit`.
    void fitFontSize(double top, double limit);
    // An empty text is not printed.
    void put(const QString &text, double x, double y, Align align = Align::centre);
    void strike(int32_t x, int32_t y);
    void clickBox(const clsRectangle &r);
    // A cell of section 4 that shows one figure, or the current figure beside
    // the struck section 3 figure.
    void twoFigureCell(const QString &current, const QString &former, bool single, double fSingle, double fLeft,
                       double fRight, double kw, double fy);

    clsQNSW &m_sheet;
    Surface &m_surface;
    const bool m_yearly;
    const BackPageFigures &m_figures;

    double m_L = 0, m_T = 0, m_W = 0, m_H = 0;
    float m_fontScale = 0;
    int32_t m_raisedTop = 0;
    int m_savedFontSize = 0;
    bool m_advanced = false;

    // Strike marks: as wide as a column, as high as a section 2 row.
    int32_t m_markWidth = 0;
    int32_t m_markHeight = 0;

    // Section 4's measures in the page font.
    int32_t m_numberWidth = 0;
    int32_t m_lineHeight = 0;
};
