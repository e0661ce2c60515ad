#pragma once

#include "CompanyDescription.h"
#include "Variant.h"
#include "judgment.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QSqlRecord;

// The study record of one company: identity, ten fiscal years (1 = oldest,
// 10 = latest), eight quarters (5..8 = the latest four), the user's judgments
// with their defaults, the wizard answers and the results the worksheet writes
// back. Every event is delivered synchronously.
//
// Annual items (AnnualItem in StudyItems.h): 0 (kept, no meaning), 1 sales,
// 2 EPS, 3 net profit, 4 tax rate %, 5 book value, 6 high price, 7 low price,
// 8 dividend, 9 shares; derived when read: 10 pre-tax profit, 11 % pre-tax
// margin, 12 % earned on equity, 13/14/15 high/low/average P/E ("NMF" when
// EPS <= 0).
//
// A stored figure is a number with a presence flag. Writing Null clears only
// the flag: derived items, logs, TTM and the EPS count go on using the number.
//
// Indexes outside their ranges (year 1..10, item 0..15 for reads and 0..9 for
// writes, quarter 1..8, quarterly item 1..2, log row 1..4, wizard question
// 1..5) throw std::out_of_range before anything changes. A written value that
// is neither Null nor a finite number (a date between the years 100 and 9999
// for dates) throws std::invalid_argument.
class clsCompany final : public QObject, public judgment, public CompanyDescription
{
    Q_OBJECT

  public:
    enum : int16_t { Years = 10, Quarters = 8 };

    // The nullable judgments, for the library's raw access to what is stored.
    enum class JudgmentValue {
        forcastHighPe,
        forcastLowPe,
        forcastHighEPS,
        CurrentPrice,
        CurrentPriceDate,
        compBondRate,
        targetReturn,
        estimateSalesGrowthRate,
        estimateEPSGrowthRate,
        BMProfitMargin,
        BMTaxes,
        BMAdjustments,
        BMShares,
        IgnoreProfitTrend,
    };
    static constexpr int JudgmentValueCount = 14;

    explicit clsCompany(QObject *parent = nullptr);
    ~clsCompany() override;

    // Carried from the data record: CompanyDescription's plain fields
    // (Exchange, Industry, ... CurrentDiv). New: Empty.
    const CompanyDescription &description() const { return *this; }
    void setDescription(const CompanyDescription &d) { static_cast<CompanyDescription &>(*this) = d; }

    // Set by a retrieval of a new company from the data service; the save asks
    // before overwriting a saved company with the same ticker.
    bool newFromWeb = false;

    // Wizard answers, saved with the company. wizQuestion: answer index, -1
    // unanswered.
    int16_t wizQuestion(int16_t question) const;
    void setWizQuestion(int16_t question, int16_t answer);
    float wizOthergrowth() const { return m_wizOthergrowth; }
    void setWizOthergrowth(float value);
    float wizOtherPE() const { return m_wizOtherPE; }
    // Also sets the forcastHighPe judgment (one JudgmentChanged).
    void setWizOtherPE(float value);
    // The typed P/E as saved: the forecast high P/E is saved on its own and
    // may have been changed since, so it is left alone.
    void loadWizOtherPE(float value);
    void resetWizardAnswers();

    void FireDataChanged();
    void FireJudgementChanged();

    // Filling from the data service, through the store the data source
    // installs (CompanyStore). A new company's judgments go back to their
    // defaults; an update keeps them.
    bool loadXMLCompanyFromTicker(const QString &ticker);
    bool initByTickerFromWeb(const QString &ticker);
    bool updateFromWeb();

    // Annual figures. Raises annualDataChanged, also for Null.
    void setAnnualData(int16_t year, int32_t item, const Variant &value);
    int16_t numberofPositiveEPSYears() const;
    // 11 minus the first year with a high price; 0 when none has one.
    int16_t numberOfYearsWithPrices() const;
    // safeLog10 of 1 sales, 2 EPS, 3 pre-tax profit, 4 shares; 0 until written.
    double annualLogData(int16_t year, int16_t row) const;
    // The figure in single precision; 0 where annualData gives Null or "NMF".
    float AnnualDataValue(int16_t year, int32_t item) const;
    // Items 0..9: the number or Null; 10..15 derived (Null or "NMF" where not
    // computable); above 15: Empty.
    Variant annualData(int16_t year, int32_t item) const;
    bool NotNullAnnualData(int16_t year, int32_t item) const;

    // Writing it also sets lastFiscalYearNumber (its calendar year minus 1).
    double lastFiscalYearEndDate() const { return m_lastFiscalYearEndDate; }
    void setLastFiscalYearEndDate(double date);
    int16_t lastFiscalYearNumber() const { return m_lastFiscalYearNumber; }
    double lastQuarterEndDate() const { return m_lastQuarterEndDate; }
    void setLastQuarterEndDate(double date);
    int16_t lastQuarterYear() const;
    // Fiscal quarter 1..4 of the latest quarter.
    int16_t lastQuarterNumber() const;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // Quarterly figures: item 1 sales, 2 EPS. Raises quarterlyDataChanged,
    // also for Null.
    Variant quarterlyData(int16_t quarter, int32_t item) const;
    void setQuarterlyData(int16_t quarter, int32_t item, const Variant &value);

    double StudyDate() const { return m_studyDate; }
    void setStudyDate(double date);
    // Analysts' EPS growth estimate in percent; Null when the record has none.
    Variant AnalystEst() const { return m_analystEst; }
    void setAnalystEst(const Variant &value);
    QString Ticker() const { return m_ticker; }
    void setTicker(const QString &ticker) { m_ticker = ticker; }
    QString URL() const { return m_url; }
    void setURL(const QString &url) { m_url = url; }
    double DataDate() const { return m_dataDate; }
    void setDataDate(double date);

    // Results the worksheet writes back; their writes are silent, and a value
    // that is not finite is not taken (the previous one stays).
    double pretaxprofit5yravg() const { return m_pretaxprofit5yravg; }
    void setPretaxprofit5yravg(double value);
    double roe5yravg() const { return m_roe5yravg; }
    void setRoe5yravg(double value);
    double peFcstHighPE() const { return m_peFcstHighPE; }
    void setPeFcstHighPE(double value);
    double peFcstLowPE() const { return m_peFcstLowPE; }
    void setPeFcstLowPE(double value);

    // Growth estimates, percent per year, 0 until CalcGrowthRates has run.
    float qnForcaseEPSGrowthRate() const { return m_qnForcaseEPSGrowthRate; }
    float historicalSalesGrowth() const { return m_histSalesGrowth; }
    // True when the business model gives lower forecast EPS than the growth
    // rate; builds a throw-away worksheet (defined with the worksheet).
    static bool calcBusinessModel(clsCompany &company);
    void CalcGrowthRates();
    bool useBusinessModel() const { return m_useBusinessModel; }
    // Raises JudgmentChanged, always.
    void setUseBusinessModel(bool value);

    // judgment
    int16_t Outlier(int16_t year, int32_t item) const override;
    void setOutlier(int16_t year, int32_t item, int16_t value) override;
    Variant forcastHighPe() const override;
    void setForcastHighPe(const Variant &value) override;
    Variant forcastLowPe() const override;
    void setForcastLowPe(const Variant &value) override;
    Variant forcastHighEPS() const override;
    void setForcastHighEPS(const Variant &value) override;
    Variant CurrentPrice() const override;
    void setCurrentPrice(const Variant &value) override;
    Variant CurrentPriceDate() const override;
    void setCurrentPriceDate(const Variant &value) override;
    Variant compBondRate() const override;
    void setCompBondRate(const Variant &value) override;
    Variant targetReturn() const override;
    void setTargetReturn(const Variant &value) override;
    Variant estimateSalesGrowthRate() const override;
    void setEstimateSalesGrowthRate(const Variant &value) override;
    Variant estimateEPSGrowthRate() const override;
    void setEstimateEPSGrowthRate(const Variant &value) override;
    Variant BMProfitMargin() const override;
    void setBMProfitMargin(const Variant &value) override;
    Variant BMTaxes() const override;
    void setBMTaxes(const Variant &value) override;
    Variant BMAdjustments() const override;
    void setBMAdjustments(const Variant &value) override;
    Variant BMShares() const override;
    void setBMShares(const Variant &value) override;
    void setIgnoreProfitTrend(const Variant &value) override;
    Variant IgnoreProfitTrend() const override;
    void setAllJudgmentToDefaults() override;
    void ClearAllJudgment() override;
    void resetJudgment() override;
    void setGrowthToDefault() override;
    void resetGrowthOutliers() override;
    void resetPEOutliers() override;
    void resetBusinessModel() override;
    void resetPEs() override;
    int16_t userHistoricalGrowth() const override { return m_userHistoricalGrowth; }
    void setUserHistoricalGrowth(int16_t value) override;

    // Raw access for load and save: whether a judgment is set, and its stored
    // value whatever the flag (a single, a date for CurrentPriceDate, an
    // integer for IgnoreProfitTrend). userJudgment: the stored value when
    // set, else Null.
    bool judgmentIsSet(JudgmentValue which) const;
    Variant judgmentStored(JudgmentValue which) const;
    Variant userJudgment(JudgmentValue which) const;

    // Library load and save, through the store the data source installs
    // (CompanyStore). A load gives False when the company is not in the
    // library or cannot be read; a save gives False when the user declined to
    // overwrite (quietly) or when it failed, was rolled back and said so.
    // Without a store both give False.
    bool initByIDFromDB(qint64 id);
    bool Save();
    // Writes the company row's columns into rs; 0, or the engine's number of
    // the first column that could not be written (the row is then not stored).
    int32_t moveCompanyDataToRs(QSqlRecord &rs) const;

    // Trailing twelve months: year 1 sums quarters 1..4, any other year 5..8.
    double TTM(int16_t year, int32_t item) const;
    // Quarters 1..4: change of the quarter a year later; 5..8: change of the
    // latest twelve months. 0 when the base is 0.
    double quarterlyPercChange(int16_t quarter, int32_t item) const;

    float hvr() const { return m_hvr; }
    void setHvr(float value);
    float QualityIndex() const { return m_qualityIndex; }
    void setQualityIndex(float value);
    // A single, or Null while unset.
    Variant buyPrice() const;
    void setBuyPrice(const Variant &value);

    // What the business model computes with: the user's value when set, else
    // pretaxprofit5yravg / year 10's tax rate / 0 / year 10's shares.
    Variant effectiveBMProfitMargin() const;
    Variant bmTaxRate() const;
    Variant effectiveBMAdjustments() const;
    Variant effectiveBMShares() const;

    // Year 10 sales above 50.
    bool BigEnough() const;
    // More than four years with prices.
    bool OldEnough() const;
    // 2: relevant EPS growth; anything else: relevant sales growth.
    float relevantHistGrowth(int32_t which) const;

  signals:
    void annualDataChanged(int16_t year, int32_t item, Variant value);
    void quarterlyDataChanged(int16_t quarter, int32_t item, Variant value);
    void dataChanged();
    void JudgmentChanged();

  private:
    struct Stored {
        double number = 0;
        bool present = false;
    };
    struct JudgmentSlot {
        double value = 0; // already narrowed to its stored type
        bool set = false;
    };

    static std::size_t yearIndex(int16_t year);
    static std::size_t quarterIndex(int16_t quarter);
    static std::size_t quarterItemIndex(int32_t item);
    const Stored &cell(int16_t year, int32_t item) const;
    double stored(int16_t year, int32_t item) const { return cell(year, item).number; }
    std::optional<double> derived(int16_t year, int32_t item, bool *nmf) const;
    void writeJudgment(JudgmentValue which, const Variant &value);
    Variant judgmentOr(JudgmentValue which, const Variant &fallback) const;
    const JudgmentSlot &slot(JudgmentValue which) const { return m_judgments[static_cast<std::size_t>(which)]; }
    void closeReset();

    std::array<std::array<Stored, 10>, Years> m_annual{};
    std::array<bool, Years> m_preTax{};
    std::array<std::array<double, 4>, Years> m_logs{};
    std::array<std::array<int16_t, 10>, Years> m_outliers{};
    std::array<std::array<Stored, 2>, Quarters> m_quarterly{};
    std::array<JudgmentSlot, JudgmentValueCount> m_judgments{};

    bool m_batch = false;
    double m_dataDate = 0;
    double m_pretaxprofit5yravg = 0;
    double m_roe5yravg = 0;
    double m_peFcstHighPE = 0;
    double m_peFcstLowPE = 0;
    float m_qualityIndex = 0;
    float m_hvr = 0;
    float m_buyPrice = 0;
    bool m_buyPriceSet = false;
    QString m_name;
    QString m_ticker;
    double m_studyDate = 0;
    int16_t m_lastFiscalYearNumber = 0;
    double m_lastFiscalYearEndDate = 0;
    double m_lastQuarterEndDate = 0;
    QString m_url;
    Variant m_analystEst;

    int16_t m_userHistoricalGrowth = 0;
    bool m_useBusinessModel = false;
    float m_relevantSalesGrowth = 0;
    float m_relevantEPSGrowth = 0;
    float m_qnForcaseEPSGrowthRate = 0;
    float m_histSalesGrowth = 0;

    std::array<int16_t, 5> m_wizQuestion{};
    float m_wizOthergrowth = 0;
    float m_wizOtherPE = 0;
};
