/*
 * Keeps one company's study current. Binding to a company subscribes to its four change signals
 * through direct connections, builds the sales and EPS log regressions and the chart scale
 * offsets, then runs calcForm. calcForm re-syncs the growth outlier marks before calcFront and
 * calcBack. Growth outlier edits go into both regressions and into the company. Click regions map
 * to help text and to screen actions, and drawing is handed to one painter; both live in
 * file-level statics shared by every worksheet.
 */
#include "clsQNSW.h"

#include "Globals.h"
#include "StudyItems.h"
#include "VbMath.h"
#include "clsCompany.h"
#include "clsPicSplitter.h"

#include <algorithm>
#include <optional>

namespace
{

// Built on first use and shared by every worksheet; setRegionActions replaces it as a whole.
clsQNSW::RegionActions &regionActions()
{
    static clsQNSW::RegionActions actions;
    return actions;
}

// One painter for the whole program; while it is nullptr, worksheetMade and every draw or print
// call does nothing.
WorksheetPainter *g_painter = nullptr;

bool validYear(int16_t year)
{
    // Years 1..10 address the ten-year arrays, where slot year - 1 holds the year.
    return year >= 1 && year <= 10;
}

std::size_t seriesIndex(int16_t series)
{
    // Only the EPS series maps to slot 1; every other value, including an unknown one, falls to
    // slot 0, the sales fit.
    return series == AnnualItem::EPS ? 1 : 0;
}

} // namespace

clsQNSW::clsQNSW(QObject *parent) : QObject(parent)
{
    // The painter hears of the sheet at construction, before any company is bound.
    if (g_painter)
        g_painter->worksheetMade(*this);
}

clsQNSW::~clsQNSW() = default;

void clsQNSW::setRegionActions(RegionActions actions)
{
    regionActions() = std::move(actions);
}

clsQNSW::RegionActions clsQNSW::currentRegionActions()
{
    return regionActions();
}

void clsQNSW::setPainter(WorksheetPainter *painter)
{
    g_painter = painter;
}

void clsQNSW::setCompany(clsCompany *company)
{
    // Drops every connection from the old company to this sheet, so its events no longer
    // recalculate here.
    if (m_company)
        disconnect(m_company, nullptr, this, nullptr);
    m_company = company;
    // Unbinding stops here: the regressions and figures keep their last values.
    if (!company)
        return;
    // Direct connections run the recalculation inside the company's emitting call, so a change
    // returns only after the sheet is updated.
    connect(company, &clsCompany::annualDataChanged, this, &clsQNSW::iCompany_annualDataChanged, Qt::DirectConnection);
    connect(company, &clsCompany::quarterlyDataChanged, this, &clsQNSW::iCompany_quarterlyDataChanged,
            Qt::DirectConnection);
    connect(company, &clsCompany::dataChanged, this, &clsQNSW::iCompany_dataChanged, Qt::DirectConnection);
    connect(company, &clsCompany::JudgmentChanged, this, &clsQNSW::iCompany_JudgmentChanged, Qt::DirectConnection);
    // The regressions come first because applyGrowthOutlierMarks, called by calcForm, does nothing
    // until m_regressionsBuilt is set.
    initRegression();
    setInitialScaleFactors();
    calcForm();
}

void clsQNSW::initRegression()
{
    if (!m_company)
        return;
    const struct {
        int16_t logRow;
        int32_t item;
    } series[] = {{LogRow::Sales, AnnualItem::Sales}, {LogRow::EPS, AnnualItem::EPS}};
    for (const auto &[logRow, item] : series) {
        std::array<double, 10> data{};
        std::array<bool, 10> valid{};
        // A year whose item is null is flagged invalid, so it stays out of the fit whatever its
        // log value.
        for (int16_t year = 1; year <= 10; ++year) {
            data[year - 1] = m_company->annualLogData(year, logRow);
            valid[year - 1] = m_company->NotNullAnnualData(year, item);
        }
        clsRegress &r = m_regression[seriesIndex(static_cast<int16_t>(item))];
        // A fresh regression ensures that a rebinding keeps no data or outlier flags from the
        // previous company.
        r = clsRegress();
        r.registerData(data, valid);
    }
    // The growth outlier mark of a year is the mark of item 1; it takes the
    // year out of both fits.
    for (int16_t year = 1; year <= 10; ++year) {
        if (m_company->Outlier(year, OutlierMark::Growth)) {
            m_regression[0].SetOutlier(year - 1, true);
            m_regression[1].SetOutlier(year - 1, true);
        }
    }
    // Set only after both fits exist; the event handler, the outlier setters and the growth
    // getters check it.
    m_regressionsBuilt = true;
}

void clsQNSW::setInitialScaleFactors()
{
    if (!m_company)
        return;
    // Returns the largest numeric value above 0 over the ten years, or nullopt when there is none,
    // in which case that factor keeps its previous value.
    const auto largest = [this](int32_t item) -> std::optional<double> {
        std::optional<double> top;
        for (int16_t year = 1; year <= 10; ++year) {
            if (!m_company->NotNullAnnualData(year, item))
                continue;
            const Variant v = m_company->annualData(year, item);
            if (v.isNumber() && v.toDouble() > 0 && (!top || v.toDouble() > *top))
                top = v.toDouble();
        }
        return top;
    };
    // With a largest low price of 50, 1000 / 50 = 20 and the factor is log10(20) - 1.9, about
    // -0.60.
    if (const auto low = largest(AnnualItem::LowPrice))
        priceScaleFactor = static_cast<float>(Globals::safeLog10(1000.0 / *low) - 1.9);
    if (const auto sales = largest(AnnualItem::Sales))
        scaleFactor[1] = static_cast<float>(Globals::safeLog10(1000.0 / *sales) - 1.4);
    if (const auto pretax = largest(AnnualItem::PreTaxProfit))
        scaleFactor[10] = static_cast<float>(Globals::safeLog10(1000.0 / *pretax) - 1.65);
    if (const auto eps = largest(AnnualItem::EPS))
        scaleFactor[2] = static_cast<float>(Globals::safeLog10(1000.0 / *eps) - 1.9);
    if (const auto shares = largest(AnnualItem::Shares))
        scaleFactor[9] = static_cast<float>(Globals::safeLog10(10.0 / *shares));
}

// A growth outlier mark and the fit always agree: a replaced value of a
// marked year stays out, and marks that a reset or a load changed in the
// company take effect.
void clsQNSW::applyGrowthOutlierMarks()
{
    if (!m_company || !m_regressionsBuilt)
        return;
    for (int16_t year = 1; year <= 10; ++year) {
        // Unlike initRegression, which only adds marks, this both marks and unmarks, so marks
        // cleared in the company also leave the fits.
        const bool marked = m_company->Outlier(year, OutlierMark::Growth) != 0;
        m_regression[0].SetOutlier(year - 1, marked);
        m_regression[1].SetOutlier(year - 1, marked);
    }
}

void clsQNSW::calcForm()
{
    if (!m_company)
        return;
    // Runs before calcFront so the growth figures use the current marks.
    applyGrowthOutlierMarks();
    calcFront();
    calcBack();
    if (m_writesViewData)
        writeCompanyTxt();
    emit dataChanged();
}

bool clsQNSW::calcBusinessModel()
{
    // Unlike calcForm, this checks for no company, writes no view data and emits no dataChanged.
    applyGrowthOutlierMarks();
    calcFront();
    calcBack();
    return fcst5YrBMEPS < fcst5YrEPS;
}

bool clsCompany::calcBusinessModel(clsCompany &company)
{
    // The temporary sheet runs a full calcForm on binding; writesViewData is off by default, so it
    // writes no files.
    clsQNSW sheet;
    sheet.setCompany(&company);
    const bool lower = sheet.calcBusinessModel();
    // Unbinding before the sheet is destroyed disconnects it from the company.
    sheet.setCompany(nullptr);
    return lower;
}

void clsQNSW::iCompany_annualDataChanged(int16_t year, int32_t item, const Variant &)
{
    // Only a sales or EPS change in years 1..10 patches a fit in place, and the value is re-read
    // from the company rather than taken from the signal; any change still recalculates below.
    if ((item == AnnualItem::Sales || item == AnnualItem::EPS) && m_regressionsBuilt && validYear(year)) {
        clsRegress &r = m_regression[seriesIndex(static_cast<int16_t>(item))];
        if (m_company->NotNullAnnualData(year, item))
            r.replaceElement(year - 1, m_company->annualLogData(year, item));
        else
            r.replaceElement(year - 1, std::nullopt);
    }
    calcForm();
}

void clsQNSW::iCompany_quarterlyDataChanged()
{
    calcForm();
}

void clsQNSW::iCompany_dataChanged()
{
    calcForm();
}

void clsQNSW::iCompany_JudgmentChanged()
{
    calcForm();
}

// Only stores the grid's figures; nothing is recalculated.
void clsQNSW::logGrid_graphRatioChanged(int32_t Y1, float ratioy)
{
    logGridY1 = Y1;
    logGridRatioY = ratioy;
}

void clsQNSW::setAnnualOutlier(int16_t year, bool mark)
{
    if (!m_company || !validYear(year))
        return;
    // The fits change first, and the company's mark is written last.
    if (m_regressionsBuilt) {
        m_regression[0].SetOutlier(year - 1, mark);
        m_regression[1].SetOutlier(year - 1, mark);
    }
    m_company->setOutlier(year, OutlierMark::Growth, mark ? OutlierMark::Marked : 0);
}

void clsQNSW::toggleAnnualOutlier(int16_t year)
{
    if (!m_company || !validYear(year))
        return;
    // Marks the year when it is unmarked (0) and unmarks it otherwise.
    setAnnualOutlier(year, m_company->Outlier(year, OutlierMark::Growth) == 0);
}

bool clsQNSW::getPEOutliers(int16_t year, int32_t item) const
{
    return m_company && m_company->Outlier(year, item) != 0;
}

void clsQNSW::togglePEOutliers(int16_t year, int32_t item)
{
    if (!m_company)
        return;
    // Any nonzero mark becomes 0, and 0 becomes Marked.
    m_company->setOutlier(year, item, m_company->Outlier(year, item) ? 0 : OutlierMark::Marked);
}

const clsRegress *clsQNSW::regression(int16_t series) const
{
    // nullptr before the first binding.
    return m_regressionsBuilt ? &m_regression[seriesIndex(series)] : nullptr;
}

Variant clsQNSW::getActualHistGrowth(int16_t series) const
{
    if (!m_regressionsBuilt)
        return Variant();
    return m_regression[seriesIndex(series)].growth();
}

Variant clsQNSW::getActualHist5YrGrowth(int16_t series)
{
    if (!m_regressionsBuilt)
        return Variant();
    clsRegress &r = m_regression[seriesIndex(series)];
    // Years 1..5 are forced out so the fit covers years 6..10; afterwards a year is let back in
    // only if it carries no growth mark in the company, or, with no company, if it was in the fit
    // before.
    std::array<bool, 5> wasIn{};
    for (int16_t i = 0; i < 5; ++i) {
        wasIn[i] = r.inFit(i);
        r.SetOutlier(i, true);
    }
    const double growth = r.growth();
    for (int16_t year = 1; year <= 5; ++year) {
        const bool marked = m_company ? m_company->Outlier(year, OutlierMark::Growth) != 0 : !wasIn[year - 1];
        if (!marked)
            r.SetOutlier(year - 1, false);
    }
    return growth;
}

Variant clsQNSW::getHistGrowthRate(int16_t which) const
{
    if (!m_company)
        return Variant();
    // A user historical growth of -1 means the program's fitted growth is used.
    if (m_company->userHistoricalGrowth() == -1)
        return getActualHistGrowth(which);
    return m_company->relevantHistGrowth(which);
}

double clsQNSW::stability(int16_t item) const
{
    if (!m_regressionsBuilt)
        return 0.0;
    return m_regression[seriesIndex(item)].r2();
}

bool clsQNSW::isBigEnough() const
{
    return m_company && m_company->BigEnough();
}

bool clsQNSW::isOldEnough() const
{
    return m_company && m_company->OldEnough();
}

int16_t clsQNSW::getQNAnswerToWizQuestion(int16_t question) const
{
    switch (question) {
    case 1: {
        // Stability as a whole percent: an r2 of 0.934 gives 93.9, so 94 and answer 1; at least 95
        // gives 0, and below 85 gives 2.
        const auto n = Vb::cint((stability(AnnualItem::EPS) + 0.005) * 100);
        if (!n)
            return 0;
        return *n >= 95 ? 0 : (*n < 85 ? 2 : 1);
    }
    case 2: {
        float g = 0;
        // The smaller of the sales and EPS rates, each rounded, is compared with the growth
        // thresholds that calcIndicators sets.
        for (int16_t which = 1; which <= 2; ++which) {
            const double r = getHistGrowthRate(which).toDouble();
            const float v = static_cast<float>(Vb::intFloor(10 * r + 0.5) / 10);
            g = which == 1 ? v : std::min(g, v);
        }
        if (g >= DesiredGrowthRate)
            return 3;
        return g >= MinimumGrowthRate ? 4 : 5;
    }
    case 3:
        return 8;
    case 4:
        // Anything other than exactly "Down", including an empty trend, gives 11.
        return profitMarginTrend == QLatin1String("Down") ? 12 : 11;
    case 5:
        return 15;
    default:
        return 0;
    }
}

double clsQNSW::stabilityConsideringWizJudgement() const
{
    const float s = static_cast<float>(stability(AnnualItem::EPS));
    if (!m_company)
        return s;
    const int16_t answer = m_company->wizQuestion(1);
    // When the user agrees with the program, the raw stability stands; otherwise answer 0 raises
    // it to at least 0.95, answer 1 sets 0.85, and answer 2 caps it at 0.84.
    if (answer == getQNAnswerToWizQuestion(1))
        return s;
    switch (answer) {
    case 0:
        return std::max(s, 0.95f);
    case 1:
        return 0.85f;
    case 2:
        return std::min(s, 0.84f);
    default:
        return s;
    }
}

double clsQNSW::qnEPSGrowthConsideringWizJudgment() const
{
    if (!m_company)
        return 0.0;
    // On disagreement, historical growth rates of 10 and 8 with an adjusted stability of 0.85 give
    // 8 × 0.85 = 6.8.
    if (m_company->wizQuestion(1) == getQNAnswerToWizQuestion(1))
        return m_company->qnForcaseEPSGrowthRate();
    const float lower = std::min(m_company->relevantHistGrowth(1), m_company->relevantHistGrowth(2));
    return lower * stabilityConsideringWizJudgement();
}

// --- click regions ---

clsRectangle clsQNSW::getRegionRect(int16_t region) const
{
    // An out-of-range region gives a default rectangle.
    if (region < 0 || region >= static_cast<int16_t>(regionRect.size()))
        return clsRectangle();
    return regionRect[static_cast<std::size_t>(region)];
}

int16_t clsQNSW::getRegionFromPoint(int16_t side, int32_t x, int32_t y) const
{
    // Side 0 tests regions 0..1, and any other side tests 2..5; region 6 is tested only on side 1.
    // The first hit wins, and -1 means none.
    const auto first = side == 0 ? 0 : 2;
    const auto last = side == 0 ? 1 : 5;
    for (int region = first; region <= last; ++region) {
        if (clickRegion[static_cast<std::size_t>(region)].pointInRect(x, y))
            return static_cast<int16_t>(region);
    }
    if (side == 1 && clickRegion[6].pointInRect(x, y))
        return 6;
    return -1;
}

QString clsQNSW::getRegionHelp(int16_t region) const
{
    switch (region) {
    case 0:
    case 1:
        return QStringLiteral("Eliminate outlers and modify sales and EPS growth rates.");
    case 2:
        return QStringLiteral("Edit the current price for this stock.");
    case 3:
    case 5:
        return QStringLiteral("Enter or edit forecast high and low PEs.");
    case 4:
        return QStringLiteral("View, modify or activate the business model.");
    case 6:
        return QStringLiteral("Eliminate outliers to produce your own HVR.");
    default:
        return QString();
    }
}

void clsQNSW::activateRegion(int16_t region)
{
    const RegionActions &actions = regionActions();
    // A missing judgment action is skipped silently.
    const auto judgment = [&](int16_t tab) {
        if (actions.showJudgment)
            actions.showJudgment(*this, tab);
    };
    switch (region) {
    case 0:
    case 1:
        judgment(0);
        break;
    case 2:
        // Needs both an installed action and a bound company.
        if (actions.showUpdatePrice && m_company)
            actions.showUpdatePrice(*m_company);
        break;
    case 3:
    case 5:
        judgment(2);
        break;
    case 4:
        judgment(3);
        break;
    case 6:
        judgment(4);
        break;
    default:
        break;
    }
}

// --- drawing, done by the drawing subsystem ---

void clsQNSW::drawFront()
{
    if (g_painter)
        g_painter->drawFront(*this);
}

void clsQNSW::drawBack()
{
    if (g_painter)
        g_painter->drawBack(*this);
}

void clsQNSW::printDataOnFront()
{
    if (g_painter)
        g_painter->printDataOnFront(*this);
}

void clsQNSW::printDataOnBack()
{
    if (g_painter)
        g_painter->printDataOnBack(*this);
}
