#pragma once

#include "DialogButton.h"
#include "Variant.h"
#include "mouseTrackable.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>

class EntryBox;
class PageBox;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class clsCompany;
class clsQNSW;

// The judgment screen: one worksheet's study on five pages (Growth, Historical
// P/E, Forecast P/E, Business Model, Profit Margins), each with its year grid,
// where the user marks outlier years and overrides every estimate. Every
// change is written at once into the company's judgments, which recalculate
// the study before the write returns; the screen then shows what applies.
// It saves nothing itself.
//
// Controls carry their names as object names, with the index where they have
// one: "grid(1)", "txtEst(2)", "OptUseModel(0)".
class frmJudgment final : public QDialog, public mouseTrackable
{
    Q_OBJECT
  public:
    static constexpr int16_t Pages = 5;

    explicit frmJudgment(QWidget *parent = nullptr);
    ~frmJudgment() override;

    // The view manager's door: the screen on the worksheet at the page,
    // modally; returns when it has closed.
    static void showModal(clsQNSW &worksheet, int16_t firstPage);

    // Keeps the worksheet and its company; once, before the window shows.
    // `register` is a keyword in C++.
    void Register(clsQNSW *worksheet);
    int16_t initialTab() const { return m_initialTab; }
    void setInitialTab(int16_t page);
    int16_t currentTab() const { return m_currentTab; }
    int32_t conceptTopic() const { return m_conceptTopic; }
    // The help topic of the page shown.
    int32_t helpContext() const { return m_helpContext; }
    bool pageFilled(int16_t page) const;
    bool syncingOptions() const { return m_syncingOptions; }

    void mouseExit(const QString &key, QWidget *hwnd) override;
    void done(int result) override;
    // Loads the window before its first showing.
    void setVisible(bool visible) override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void buildFrame();
    void buildGrowthPage();
    void buildPEPages();
    void buildBusinessModelPage();
    void buildMarginPage();

    void load();
    void showTab(int16_t page);
    void fillTab();
    void fillTabGrid();
    void grid_Click(int16_t page, int row, int col);
    void toggleGrowthOutlierYear(int16_t year);
    void togglePEOutlierCell(int16_t year, int row);

    void showHistoricalGrowth();
    void chooseHistoricalGrowth(int index);
    void commitGrowthEstimateEntry(int index);
    void commitForecastPEEntry(int index);
    void commitBusinessModelEntry(int index);
    // A box whose text is no number changes nothing: the user is told, the
    // box shows again what applies, and true is returned. An empty box is no
    // refusal.
    bool refuseEntry(EntryBox *box, const std::function<Variant()> &applies);
    // The margin, tax rate, adjustments or shares the business model computes with.
    Variant businessModelInput(int index) const;
    void OptUseModel_Click(int index);
    void selectModelChoice(int index);
    void showPEAverages();
    void showFiveYearForecast();
    void showMarginTrend();
    void chkIgnoreTrend_Click();
    void showTrendPicture(const QString &name);
    void redrawTabChart();
    void drawPEChart(int which);
    void drawMarginChart();
    void fillYearLabels();

    // The worksheet and its company, while the screen works on them.
    bool hasStudy() const;
    // Writes into the study. What is written was read and checked before, so
    // what the company still refuses is a fault of the program, left to
    // GuardedApplication. False when the study went away meanwhile: the
    // screen is closing then and shows nothing more.
    bool write(const std::function<void()> &change);

    QPointer<clsQNSW> m_worksheet;
    QPointer<clsCompany> m_company;
    int16_t m_initialTab = 0;
    int16_t m_currentTab = 0;
    int32_t m_conceptTopic = 0;
    int32_t m_helpContext = 0;
    std::array<bool, Pages> m_pageFilled{};
    bool m_syncingOptions = false;
    bool m_loaded = false;
    bool m_unloaded = false;

    std::array<QWidget *, Pages> m_view{};
    std::array<QLabel *, Pages> m_cmdView{};
    std::array<QTableWidget *, Pages> m_grid{};
    QLabel *m_picJudgmentBar = nullptr;
    std::array<DialogButton, 4> m_buttons;

    // Growth; the arrays of the value labels and boxes keep their index 1 and 2.
    QWidget *m_picture1 = nullptr;
    std::array<QRadioButton *, 2> m_option1{};
    std::array<QRadioButton *, 2> m_option2{};
    std::array<QLabel *, 2> m_lbloverride{};
    std::array<QLabel *, 2> m_lblOption2{};
    std::array<QLabel *, 3> m_lblHistVal{};
    std::array<QLabel *, 3> m_lblRelVal{};
    std::array<EntryBox *, 3> m_txtEst{};
    PageBox *m_picLogGraph = nullptr;
    std::array<QLabel *, 11> m_lblYear{};

    // Historical and forecast P/E.
    std::array<PageBox *, 2> m_picPEGraph{};
    std::array<QLabel *, 4> m_lblAvgPE{};
    QLabel *m_lblHVRVal = nullptr;
    std::array<EntryBox *, 2> m_txtForecast{};

    // Business model.
    std::array<EntryBox *, 4> m_txtBM{};
    std::array<QLabel *, 6> m_lbl5YR{};
    std::array<QRadioButton *, 2> m_optUseModel{};

    // Profit margins.
    PageBox *m_picPTPGraph = nullptr;
    QWidget *m_picMarginTrends = nullptr;
    QLabel *m_lblTrendText = nullptr;
    QLabel *m_picTrend = nullptr;
    QCheckBox *m_chkIgnoreTrend = nullptr;
    QLabel *m_lblIgnoreTrend = nullptr;
};
