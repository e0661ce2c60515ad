/*
 * Draws the back page's blank form from BackFormLayout's tables onto a Surface, and runs the
 * figure passes over it. drawBack takes the worksheet's back canvas, turns its rectangle into a
 * Page, and records the five-year-average cell as a region. It then calls DrawCVLBack, which
 * prints the texts font by font, fills the hatched boxes, outlines the others and draws the rules
 * in width passes of 1, 2 and 3. Along the way, DrawCVLBack stores highlight regions 2 and 10 on
 * the sheet. Both print members compute one BackPageFigures and pass it to BackFigures, writing
 * results back to the sheet only after a non-permanent pass.
 */
#include "BackPage.h"

#include "BackFigures.h"
#include "BackFormLayout.h"
#include "Screen.h"
#include "Surface.h"
#include "SurfaceColors.h"
#include "Twips.h"
#include "VbMath.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <array>
#include <cstdint>

using namespace BackFormLayout;
using namespace SurfaceColors;

namespace
{

constexpr SurfaceColor formColor = green;

// A page rectangle of the drawable rectangle, each corner to the nearest twip.
class Page
{
  public:
    Page(float left, float top, int32_t width, int32_t height) : m_l(left), m_t(top), m_w(width), m_h(height) {}

    // Scales a fraction by the stored width and adds the left edge. For example, left 1440 and
    // width 10000 map fx 0.5 to 6440.
    double x(double fx) const { return m_l + m_w * fx; }
    double y(double fy) const { return m_t + m_h * fy; }
    // Maps the four fractions (x1, y1, x2, y2) to a rectangle, rounding each corner separately
    // through Twips::round.
    clsRectangle region(const std::array<double, 4> &f) const
    {
        clsRectangle r;
        r.init(Twips::round(x(f[0])), Twips::round(y(f[1])), Twips::round(x(f[2])), Twips::round(y(f[3])));
        return r;
    }

  private:
    double m_l, m_t, m_w, m_h;
};

// Truncates k times the scale rather than rounding it. The title's 9.75 at a scale of 1.2 gives
// 11.7, which becomes 11.
SurfaceFont fontOf(BackFont font, float fontScale)
{
    const BackFontClass &c = fontClass(font);
    // The surface draws a size below 1 at 1.
    return {QString::fromLatin1(c.face), static_cast<int>(Vb::intFloor(c.k * fontScale)), c.bold, c.italic};
}

// Measures the width with the surface's current font, so the caller must set the text's font
// before printing. DrawCVLBack does so by printing one font at a time. Centring subtracts half the
// measured width from the anchor x.
void printText(Surface &surface, const Page &page, const BackText &t)
{
    const QString text = QString::fromUtf8(t.text);
    double x = page.x(t.x);
    if (t.align == Align::right)
        x -= surface.textWidth(text);
    else if (t.align == Align::centre)
        x -= surface.textWidth(text) / 2;
    surface.setCurrentX(x);
    surface.setCurrentY(page.y(t.y));
    surface.print(text);
}

// Draws only the rules of the given width, so a caller passes a group once for each width. The pen
// width itself is left to the caller. A dotted rule switches the style to dotted and back to solid
// around its own line, so the style is solid again after each one.
void drawRules(Surface &surface, const Page &page, std::span<const BackRule> rules, int width)
{
    for (const BackRule &r : rules) {
        if (r.width != width)
            continue;
        if (r.dotted)
            surface.setDrawStyle(Surface::vbDot);
        surface.line(page.x(r.x1), page.y(r.y1), page.x(r.x2), page.y(r.y2));
        if (r.dotted)
            surface.setDrawStyle(Surface::vbSolid);
    }
}

// Passes no colour, so each box takes the current fore colour. The caller's fill style decides
// whether a box comes out hatched or as an outline.
void drawBoxes(Surface &surface, const Page &page, bool hatched)
{
    for (const BackBox &b : boxes())
        if (b.hatched == hatched)
            surface.line(page.x(b.left), page.y(b.top), page.x(b.right), page.y(b.bottom), std::nullopt,
                         Surface::Shape::Box);
}

} // namespace

void BackPage::drawBack()
{
    clsCanvas &canvas = *m_sheet.BackCanvas();
    Surface &surface = *canvas.Canvas();
    surface.setForeColor(formColor);
    const clsRectangle r = canvas.getCanvasRect();
    const float left = static_cast<float>(r.x1);
    const float top = static_cast<float>(r.Y1);
    // Negates x1 as a 64-bit value before Twips::add, so even the lowest 32-bit coordinate cannot
    // overflow when negated.
    const int32_t width = Twips::add(r.x2, -static_cast<int64_t>(r.x1));
    const int32_t height = Twips::add(r.y2, -static_cast<int64_t>(r.Y1));
    const Page page(left, top, width, height);

    // The five-year-average cells, clear of the column rule by two screen
    // pixels, on the printer as well.
    clsRectangle cells;
    // Rounds the left edge to twips after adding the offset.
    cells.init(Twips::round(page.x(0.7317796) + 2.0 * Screen::twipsPerPixelX()), Twips::round(page.y(0.0578258)),
               Twips::round(page.x(0.8230509)), Twips::round(page.y(0.08316962)));
    // The same rectangle serves as region 17 and click region 6.
    m_sheet.regionRect[17] = cells;
    m_sheet.clickRegion[6] = cells;
    if (clsQNSW::advancedMode())
        surface.line(cells.x1, cells.Y1, cells.x2, cells.y2, yellow, Surface::Shape::FilledBox);

    // The arguments are in DrawCVLBack's order: top, left, height, width.
    DrawCVLBack(surface, top, left, height, width, canvas.FontScale);
}

void BackPage::DrawCVLBack(Surface &Canvas, float topMargin, float leftMargin, int32_t backPrintHeight,
                           int32_t backPrintWidth, float FontScale)
{
    const Page page(leftMargin, topMargin, backPrintWidth, backPrintHeight);

    // Makes eleven passes over the text table, setting each font once and printing only that
    // font's texts.
    for (int f = 0; f < backFontCount; ++f) {
        const auto font = static_cast<BackFont>(f);
        Canvas.setFont(fontOf(font, FontScale));
        for (const BackText &t : texts())
            if (t.font == font)
                printText(Canvas, page, t);
    }

    // Pen and fill are set here, whatever an earlier drawing left.
    Canvas.setDrawWidth(1);
    Canvas.setDrawStyle(Surface::vbSolid);
    // The hatched boxes are drawn first with a black downward-diagonal fill. The fill then becomes
    // transparent so the outline box draws only its border.
    Canvas.setFillStyle(Surface::vbDownwardDiagonal);
    Canvas.setFillColor(black);
    drawBoxes(Canvas, page, true);
    Canvas.setFillStyle(Surface::vbFSTransparent);
    drawBoxes(Canvas, page, false);

    // Stores regions 2 and 10 as the groups for sections 2 and 5 come up. This loop draws only the
    // one-pixel rules of every group.
    for (int g = 0; g < ruleGroupCount; ++g) {
        const auto group = static_cast<RuleGroup>(g);
        if (group == RuleGroup::section2)
            m_sheet.regionRect[2] = page.region(managementTable);
        else if (group == RuleGroup::section5)
            m_sheet.regionRect[10] = page.region(rewardBlock);
        drawRules(Canvas, page, rules(group), 1);
    }
    // Widths 2 and 3 are drawn over the one-pixel rules, so heavier lines cover the thin ones
    // where they cross. The pen is left at width 3.
    for (const int width : {2, 3}) {
        Canvas.setDrawWidth(width);
        for (int g = 0; g < ruleGroupCount; ++g)
            drawRules(Canvas, page, rules(static_cast<RuleGroup>(g)), width);
    }
}

// Both passes print one set of figures computed once, and the results are written back after both.
void BackPage::printDataOnBack()
{
    const BackPageFigures figures = BackPageFigures::of(m_sheet);
    BackFigures(m_sheet, true, figures).print();
    BackFigures(m_sheet, false, figures).print();
    figures.writeBack(m_sheet);
}

// Only a non-permanent pass writes the figures back to the sheet.
void BackPage::PrintDataOnCVLBack(bool Permanent)
{
    const BackPageFigures figures = BackPageFigures::of(m_sheet);
    BackFigures(m_sheet, Permanent, figures).print();
    if (!Permanent)
        figures.writeBack(m_sheet);
}
