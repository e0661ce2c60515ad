#pragma once

#include "Variant.h"
#include "clsRectangle.h"
#include "clsRegress.h"
#include "formView.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class clsCompany;
class clsGrid;
class clsPicSplitter;
class clsQNSW;

// The drawing half of the worksheet lives in the drawing subsystem, which
// installs one painter for the program (clsQNSW::setPainter). Without one the
// drawing members of the worksheet do nothing.
class WorksheetPainter
{
  public:
    virtual ~WorksheetPainter() = default;
    // A worksheet was made: set up its log chart grid.
    virtual void worksheetMade(clsQNSW &sheet) = 0;
    virtual void drawFront(clsQNSW &sheet) = 0;
    virtual void drawBack(clsQNSW &sheet) = 0;
    virtual void printDataOnFront(clsQNSW &sheet) = 0;
    virtual void printDataOnBack(clsQNSW &sheet) = 0;
};

// The computed study of one company. Bound to a company it listens to the
// company's four events and recalculates on each, synchronously: front page,
// back page, the view-data script Company.txt (only when the holder shows the
// pages, see setWritesViewData), then dataChanged. It writes the stored
// results back into the company (silently).
//
// The figures are public fields, as the drawing, the views and the judgment
// screens read them; a figure whose step meets a missing value or a failing
// division keeps the value of the previous run (0, "" or Empty in a new
// worksheet). Nullable figures are Variants (Empty, Null or a number).
class clsQNSW final : public QObject, public formView
{
    Q_OBJECT

  public:
    explicit clsQNSW(QObject *parent = nullptr);
    ~clsQNSW() override;

    // What the click regions open; the bound view manager installs them.
    struct RegionActions {
        // The judgment screen for the worksheet at a tab: 0 growth,
        // 1 historical P/Es, 2 forecast P/Es, 3 business model, 4 margins.
        std::function<void(clsQNSW &sheet, int16_t tab)> showJudgment;
        std::function<void(clsCompany &company)> showUpdatePrice;
    };
    static void setRegionActions(RegionActions actions);
    static RegionActions currentRegionActions();
    static void setPainter(WorksheetPainter *painter);
    // The user mode the view-data script writes and the pages draw in;
    // without a source the settings' [Setup] UserMode is read ("ADVANCED"
    // exactly).
    static void setAdvancedModeSource(std::function<bool()> source);
    static std::function<bool()> currentAdvancedModeSource();
    static bool advancedMode();
    // The meter picture number starts at 0 in every run, and a failed write
    // of the view data is reported once per run; tests start over.
    static void resetViewDataForTests();
    // Every file the meter pictures may be written to, one per slot.
    static QStringList meterPictureFiles();

    // Only a worksheet whose pages are shown (the main window's, the
    // wizard's) writes Company.txt and the meter pictures. Off by default.
    void setWritesViewData(bool on) { m_writesViewData = on; }
    bool writesViewData() const { return m_writesViewData; }

    // formView
    void setFrontCanvas(std::shared_ptr<clsCanvas> canvas) override { m_frontCanvas = std::move(canvas); }
    void setBackCanvas(std::shared_ptr<clsCanvas> canvas) override { m_backCanvas = std::move(canvas); }
    std::shared_ptr<clsCanvas> FrontCanvas() const override { return m_frontCanvas; }
    std::shared_ptr<clsCanvas> BackCanvas() const override { return m_backCanvas; }
    void drawFront() override;
    void drawBack() override;
    void printDataOnFront() override;
    void printDataOnBack() override;
    clsRectangle getRegionRect(int16_t region) const override;
    int16_t getRegionFromPoint(int16_t side, int32_t x, int32_t y) const override;
    QString getRegionHelp(int16_t region) const override;
    // Returns when the screen it opened has closed.
    void activateRegion(int16_t region) override;
    // The chain: calcFront, calcBack, the view-data script, dataChanged.
    // Without a company nothing is calculated.
    void calcForm() override;
    void calcFront() override;
    void calcBack() override;
    void toggleAnnualOutlier(int16_t year) override;
    // Marks (true) or unmarks a growth outlier year in both regressions, then
    // in the company (whose JudgmentChanged recalculates).
    void setAnnualOutlier(int16_t year, bool mark) override;
    Variant getHistGrowthRate(int16_t which) const override;
    // r2 of the sales (1) or EPS (2) regression; 0 before the first binding.
    double stability(int16_t item) const override;
    clsCompany *company() const override { return m_company; }
    // Subscribes to the company (dropping the previous one), builds the
    // regressions and the chart scale and runs the chain. nullptr only drops
    // the subscription; the figures stay.
    void setCompany(clsCompany *company) override;

    // Growth regressions: growth in percent a year, Empty before the first
    // binding. The five-year growth fits years 6..10 less their marked
    // outliers and leaves the regression as it found it.
    Variant getActualHistGrowth(int16_t series) const;
    Variant getActualHist5YrGrowth(int16_t series);
    const clsRegress *regression(int16_t series) const;
    bool regressionsBuilt() const { return m_regressionsBuilt; }
    void initRegression();

    // The company's outlier mark of (year, item), and its flip (items other
    // than 8 and 9 recalculate through the company's JudgmentChanged).
    bool getPEOutliers(int16_t year, int32_t item) const;
    void togglePEOutliers(int16_t year, int32_t item);

    // The wizard's view: the program's answer to question 1..5 (an answer
    // index), the EPS stability adjusted by the user's first answer, and the
    // suggested EPS growth rate.
    int16_t getQNAnswerToWizQuestion(int16_t question) const;
    double stabilityConsideringWizJudgement() const;
    double qnEPSGrowthConsideringWizJudgment() const;

    // Front and back page once more, nothing else: true when the business
    // model's five-year EPS is below the growth-rate EPS.
    bool calcBusinessModel();

    bool isBigEnough() const;
    bool isOldEnough() const;

    // The log chart's per-series offsets from the company's largest values.
    void setInitialScaleFactors();

    // --- set by the drawing ---
    int16_t FrontOutlierTextHeight = 0;
    // The up-side / down-side ratio as the back page last printed it; only that drawing writes it.
    Variant UpDownRatio;
    std::array<clsRectangle, 25> regionRect{};
    std::array<clsRectangle, 11> clickRegion{};
    std::shared_ptr<clsGrid> logGrid;
    int32_t logGridY1 = 0;
    float logGridRatioY = 0;
    // log10 offsets of the chart series (1 sales, 2 EPS, 9 shares, 10 pre-tax
    // profit; index 0 unused) and of the price bars.
    std::array<float, 11> scaleFactor{};
    float priceScaleFactor = 0;

    // --- front page ---
    double fcst5YrSales = 0;
    double bmprofitmargins = 0;
    double BMTaxeRate = 0;
    double BMAdjustments = 0;
    double BMShares = 0;
    double fcst5YrPTP = 0;
    double fcst5YrNetAfterTaxes = 0;
    double fcst5YrNetToShareHolders = 0;
    double fcst5YrBMEPS = 0;
    double fcst5YrEPS = 0;
    // Indicators (computed with the back page, only when there is a price).
    float MinimumGrowthRate = 0;
    float DesiredGrowthRate = 0;
    QString ROEIndicator;
    QString profitMarginTrend;
    QString efficiencyIndicator;
    float growthIndicator = 0;
    // Before the size-and-age scaling of the company's stored copy.
    float QualityIndex = 0;

    // --- back page ---
    Variant meanHighPE;
    Variant meanLowPE;
    Variant PEAvg5HighPe;
    Variant medianHighPE;
    Variant medianLowPE;
    Variant AvgHighPe;
    Variant AvgLowPe;
    Variant SigPe;
    double ttmEPS = 0;
    Variant CurrentPE;
    Variant relativeValue;
    double forecastHighPE = 0;
    double forecastLowPE = 0;
    double avgForecastPE = 0;
    double latestDividend = 0;
    Variant currentYield;
    double forecastEPS = 0;
    // Each drawing of the back page rewrites it with one decimal; the next calculation sets it again.
    double forecastHighPrice = 0;
    double avgForecastPrice = 0;
    float forecastYears = 0;
    double appreciationAtHigh = 0;
    double appreciationAtAvg = 0;
    double totalReturnAtHigh = 0;
    double totalReturnAtAvg = 0;
    double presentEPS = 0;
    double lowPriceByPE = 0;
    double bondYieldFloor = 0;
    double dividendSupportPrice = 0;
    double forecastLowPrice = 0;
    double downside = 0;
    double priceRange = 0;
    double riskIndex = 0;
    double returnTargetPrice = 0;
    double riskTargetPrice = 0;
    double buyPrice = 0;
    float rewardAtBuyPrice = 0;
    float riskAtBuyPrice = 0;

  public slots:
    void logGrid_graphRatioChanged(int32_t Y1, float ratioy);

  signals:
    void dataChanged();

  private:
    void iCompany_annualDataChanged(int16_t year, int32_t item, const Variant &value);
    void iCompany_quarterlyDataChanged();
    void iCompany_dataChanged();
    void iCompany_JudgmentChanged();

    void applyGrowthOutlierMarks();
    void calcIndicators();
    bool anyPEOutlierSet() const;
    void calcMedianPEs(Variant &high, Variant &low) const;
    void markUpperHalf(int32_t peItem, int32_t mark, int count);
    double defaultForecastPE(int32_t peItem, int32_t mark) const;

    // The view-data script and the meter pictures.
    void writeCompanyTxt();
    QString companyTxt(int pictureNumber) const;

    QPointer<clsCompany> m_company;
    std::array<clsRegress, 2> m_regression{};
    bool m_regressionsBuilt = false;
    bool m_writesViewData = false;
    std::shared_ptr<clsCanvas> m_frontCanvas;
    std::shared_ptr<clsCanvas> m_backCanvas;
    std::unique_ptr<clsPicSplitter> m_picSplitter;
};
