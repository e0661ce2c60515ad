#pragma once

#include "DialogButton.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class EntryBox;
class HtmlPane;
class PageBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class clsCollector;
class clsCompany;
class clsMouseTracker;
class clsQNSW;

// "Quarrin Judgment Wizard": the study of one company in six pages, a first
// impression and then one question a page (stability of earnings growth,
// strength of growth, future earnings growth, profit margins, future high
// P/E). Each page shows its study page in a browser; pages 2 to 6 add a chart
// and the question with its answers, the program's suggestion marked. Every
// answer is written into the company at once, so the study recalculates and
// the page is rendered again; closing writes nothing.
//
// Modal, on a worksheet of its own (clsCompanies::showWiz). Continue on page
// 6 (Finish), Discard, the close box and Esc close it; only Discard puts
// "Discard" = True into the caller's bag.
class frmJudgementWiz : public QDialog
{
    Q_OBJECT
  public:
    enum Button : int { Continue = 0, Previous = 1, Discard = 2, Gallery = 3, Help = 4 };
    static constexpr int OptionCount = 17;
    static constexpr int ChoiceCount = 9;
    static constexpr int16_t PageCount = 6;

    // The pane is the window's browser; a TextBrowserPane unless one is given.
    explicit frmJudgementWiz(QWidget *parent = nullptr, HtmlPane *pane = nullptr);
    ~frmJudgementWiz() override;

    // A wizard over the active window on the worksheet, shown modally; returns
    // when it has closed.
    static void showModal(clsQNSW &worksheet, clsCollector &parms);

    // Holds the worksheet (its dataChanged reaches the window), loads the
    // window at page 1 and puts the company's stored answers back, writing
    // nothing.
    void setQnsw(clsQNSW *worksheet);
    clsQNSW *qnsw() const;
    // The caller's bag; "Discard" is set in it when the user discards.
    clsCollector *parms = nullptr;

    void showPage(int16_t p);
    void placeSuggestionMarker();
    void drawMarginChart();
    void drawPEChart();
    // The document the browser shows: binds the page's help links.
    void HTMLDocument();
    void Nav1_onclick();
    void Nav2_onclick();
    void iQNSW_dataChanged();

    // The page of an answer option; 0 for an index that is none.
    static int16_t pageOfOption(int option);
    // The answer options of a page's question: [first, last]; none on page 1.
    static std::optional<std::pair<int, int>> optionsOfPage(int16_t page);
    // " ##.0": a blank, the whole digits without leading zeros, one decimal;
    // "NMF" for what is no number.
    static QString choiceNumber(double value);
    static QString viewKey(int16_t page);
    static int32_t helpTopic(int16_t page);

    int16_t currentPage() const { return m_page; }
    bool answered(int16_t page) const;
    int32_t windowHelpTopic() const { return m_helpTopic; }
    HtmlPane *web() const { return m_web; }
    PageBox *picGraph() const { return m_picGraph; }
    QWidget *fQuestions() const { return m_fQuestions; }
    QLabel *picQuestions(int16_t page) const;
    QLabel *picLegend() const { return m_picLegend; }
    QLabel *picQNChoice() const { return m_picQNChoice; }
    QRadioButton *rQuestion(int i) const { return m_rQuestion[static_cast<size_t>(i)]; }
    QLabel *lblQuestion(int i) const { return m_lblQuestion[static_cast<size_t>(i)]; }
    QLabel *lblChoices(int i) const { return m_lblChoices[static_cast<size_t>(i)]; }
    QLineEdit *txtOtherGrowth() const;
    QLineEdit *txtOtherPE() const;
    QLabel *picButton(int i) const { return m_buttons[static_cast<size_t>(i)].box; }
    bool buttonEnabled(int i) const;
    // The help link ids bound on the shown document; empty where none.
    QString Nav1() const { return m_nav1; }
    QString Nav2() const { return m_nav2; }

    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void buildQuestionPanel();
    void buildButtons();
    void loadWindow();
    clsCompany *company() const;
    // Selects an option as the program does: the option's click follows.
    void selectOption(int i);
    void rQuestion_Click(int i);
    void lblQuestion_Click(int i);
    void writeGrowthOption(int i);
    void writePEOption(int i);
    // The rate of a growth option (6..10); none where the study has none.
    std::optional<double> growthRate(int option) const;
    int selectedOption(int first, int last) const;
    void setOptionEnabled(int i, bool on);
    void txtOtherGrowth_Change();
    void txtOtherGrowth_LostFocus();
    void txtOtherPE_Change();
    void txtOtherPE_LostFocus();
    void picButton_Click(int i);
    void setButtonEnabled(int i, bool on);
    void setContinueLook(int16_t page);
    // The keyboard's place on a page just shown.
    void focusFirst(int16_t page);
    // Draws the chart of the shown page (page 4 with the projection of the
    // selected growth option) and the legend.
    void picGraph_Paint();
    void elementClicked(const QString &id);
    clsMouseTracker *tracker();

    HtmlPane *m_web;
    PageBox *m_picGraph = nullptr;
    QWidget *m_picButtonFrame = nullptr;
    QWidget *m_fQuestions = nullptr;
    std::array<QLabel *, PageCount + 1> m_picQuestions{};
    QLabel *m_picLegend = nullptr;
    QLabel *m_picQNChoice = nullptr;
    std::array<QRadioButton *, OptionCount> m_rQuestion{};
    std::array<QLabel *, OptionCount> m_lblQuestion{};
    std::array<QLabel *, ChoiceCount> m_lblChoices{};
    EntryBox *m_txtOtherGrowth = nullptr;
    EntryBox *m_txtOtherPE = nullptr;
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    // After the tracker, which they must not outlive.
    std::array<DialogButton, 5> m_buttons;

    QPointer<clsQNSW> m_qnsw;
    QMetaObject::Connection m_dataChanged;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_unloaded = false;
    int16_t m_page = 0;
    std::array<bool, PageCount + 1> m_answered{};
    int32_t m_helpTopic = 0;
    QString m_nav1;
    QString m_nav2;
};
