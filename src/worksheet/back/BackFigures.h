#pragma once

#include "BackFormLayout.h"
#include "Surface.h"
#include "clsRectangle.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class clsCompany;
class clsQNSW;

// One run of the back page's figures over its blank form, on the worksheet's
// back canvas. The yearly pass (Permanent) prints the figures of the single
// years; the summary pass what is worked out from them (averages, trends,
// totals, ratios), sections 4 and 5 and, on paper, the footer. Each run starts
// from nothing, so in the yearly pass every total and average is 0. Both passes
// print the header, the strokes through years whose inputs are missing and
// section 4's click cells.
//
// Nothing stops the page: a figure that needs an absent value is left empty,
// one without a meaningful base reads "NMF". The page's averages and relative
// values are its own, never the study's like-named figures. At the end of the
// summary pass the one-decimal forecast high price goes back into the
// worksheet (until its next calculation) and the printed up-side / down-side
// ratio into its UpDownRatio.
class BackFigures
{
  public:
    BackFigures(clsQNSW &sheet, bool Permanent);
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
    void writeBack();

    double x(double fx) const { return m_L + m_W * fx; }
    // Sections 2 and 3 hang from the drawable top, the rest of the page from
    // one screen pixel above it.
    double fromTop(double fy) const { return m_T + m_H * fy; }
    double fromRaised(double fy) const { return m_raisedTop + m_H * fy; }
    // An empty text is not printed.
    void put(const QString &text, double x, double y, Align align = Align::centre);
    void strike(int32_t x, int32_t y);
    void clickBox(const clsRectangle &r);
    // A cell of section 4 that shows one figure, or the current figure beside
    // the struck section 3 figure.
    void twoFigureCell(const QString &current, const QString &former, bool single, double fSingle, double fLeft,
                       double fRight, double kw, double fy);

    clsQNSW &m_sheet;
    const clsCompany &m_company;
    Surface &m_surface;
    const bool m_yearly;

    double m_L = 0, m_T = 0, m_W = 0, m_H = 0;
    float m_fontScale = 0;
    int32_t m_raisedTop = 0;
    int m_savedFontSize = 0;
    bool m_advanced = false;
    std::optional<double> m_price;
    QString m_priceText;

    // Strike marks: as wide as a column, as high as a section 2 row.
    int32_t m_markWidth = 0;
    int32_t m_markHeight = 0;

    // Section 3, built in the summary pass (0 in the yearly one).
    float m_avgLowPrice = 0;
    float m_avgHighPE = 0;
    float m_avgLowPE = 0;
    float m_avgPayout = 0;
    float m_avgPE = 0;
    float m_maxHighYield = 0;
    // Year 10's EPS as the rows read it (0 when absent), in both passes.
    float m_latestEPS = 0;
    std::optional<double> m_currentPE;
    float m_nextQuartersEPS = 0;

    // Section 4.
    std::optional<double> m_forecastHighPE;
    std::optional<double> m_forecastLowPE;
    std::optional<double> m_highPrice;
    QString m_highText;
    int32_t m_numberWidth = 0;
    int32_t m_lineHeight = 0;
    QString m_upDownRatio;
    // The five-year appreciation in percent: absent without a price or a
    // high price, "NMF" (not a number) at a price of 0.
    std::optional<float> m_appreciation;
};
