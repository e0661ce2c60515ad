/*
 * A six-page modal wizard over a company's judgment. Page 1 shows only the HTML view; pages 2 to 6
 * add a chart and a question picture with options numbered 0..16, where question q stands on page
 * q + 1. showModal sets the worksheet, whose first company loads the captions and opens page 1.
 * setQnsw replays the stored answers with m_loading set, so nothing is written back. Clicks go to
 * rQuestion_Click, which marks the page answered, writes the answer to the company and redraws.
 * done commits a typed value once and drops the worksheet and parms.
 */
#include "frmJudgementWiz.h"

#include "AppPaths.h"
#include "CollectorKeys.h"
#include "DialogPlace.h"
#include "EntryBox.h"
#include "FocusMark.h"
#include "Format.h"
#include "HtmlPane.h"
#include "JudgmentScreenCharts.h"
#include "ModalWindow.h"
#include "PageBox.h"
#include "PictureWindow.h"
#include "SurfaceColors.h"
#include "TextBrowserPane.h"
#include "UserNumber.h"
#include "VbMath.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "WindowPictures.h"
#include "WizardCharts.h"
#include "clsCollector.h"
#include "clsCompany.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"
#include "clsQNSW.h"
#include "clsViewMgr.h"
#include "modHelp.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <cmath>

namespace
{

using PictureWindow::px;

// Places and sizes in twips. The browser is wider than the window, so its
// vertical scroll bar stays out of sight.
const QSize kWindow(11610, 7455);
constexpr int kWebWidth = 11850;
const QRect kGraph(5400, 840, 6135, 3975);
const QRect kButtonFrame(7320, 6290, 4215, 1080);
const QRect kQuestions(0, 5040, 11655, 2430);
const QSize kQuestionPicture(6945, 2430);
const QRect kLegend(9360, 0, 2160, 900);
const QSize kMarker(375, 315);
const QSize kButton(795, 840);
constexpr int kButtonTop = 120;
// Left edges in the bar by button index: Previous, Continue, Discard,
// Gallery, Help stand from left to right.
constexpr int kButtonLeft[5] = {915, 120, 1710, 2505, 3300};
constexpr int kOptionX = 360;
constexpr int kAreaX = 240;
constexpr int kAreaWidth = 6585;
constexpr int kChoiceX = 720;
constexpr int kChoiceWidth = 6105;
const QRect kOtherGrowthBox(1440, 2040, 855, 285);
const QRect kOtherPEBox(1800, 1680, 735, 285);
const QColor kBackground(203, 203, 203);

// The line of an answer in its question's picture: top and height in twips.
struct AnswerLine {
    int top;
    int height;
};
// Answers drawn in the picture take two lines, the choice labels one.
constexpr AnswerLine kLines[frmJudgementWiz::OptionCount] = {
    {750, 450}, {1230, 450}, {1710, 450},                           // question 1
    {750, 450}, {1230, 450}, {1710, 450},                           // question 2
    {690, 330}, {1020, 330}, {1350, 330}, {1680, 330}, {2010, 330}, // question 3
    {750, 450}, {1230, 450},                                        // question 4
    {690, 330}, {1020, 330}, {1350, 330}, {1680, 330},              // question 5
};

struct PageLook {
    const char *key;
    int32_t help;
    const char *legend;
};
// Indexed by page number, with entry 0 unused: each entry gives the view key built for the
// browser, the help topic for F1 and Help, and the legend picture shown from page 2 on.
constexpr PageLook kPages[frmJudgementWiz::PageCount + 1] = {
    {"", 0, ""},
    {"WIZRESULT", 7000, ""},
    {"WIZSTABILITY", 7400, "quality_growth_projections_.gif"},
    {"WIZSTRENGTH", 7500, "quality_strength_legend.gif"},
    {"WIZGROWTH", 7100, "quality_strength_legend.gif"},
    {"WIZMARGINS", 7300, "profit_margins_legend.gif"},
    {"WIZPE", 7200, "PE_ratio_legend.gif"},
};

// Index 0 is the Continue button, whose pictures swap to Finish on the last page, then Previous,
// Discard, Gallery and Help; the same index picks the left edge in kButtonLeft.
const DialogButton::Look kButtonLooks[5] = {
    {"Next", "next.gif", "next_over.gif", "Continue_disabled.gif", "Continue"},
    {"Previous", "previous.gif", "previous_over.gif", "Previous_disabled.gif", "Previous"},
    {"Discard", "discard.gif", "discard_over.gif", nullptr, "Discard"},
    {"Gallery", "gallery.gif", "gallery_over.gif", "gallery_disabled.gif", "Gallery"},
    {"Help", "help.gif", "Help_over.gif", nullptr, "Help"},
};

// Label colours of the choices 0..8; black for the two Other lines.
const QColor kChoiceColours[frmJudgementWiz::ChoiceCount] = {
    QColor(0, 128, 0),   QColor(128, 64, 0), QColor(192, 0, 0),   QColor(0, 0, 255), Qt::black,
    QColor(255, 0, 255), QColor(0, 128, 0),  QColor(128, 64, 64), Qt::black,
};
// The projection colours of the growth options 6..10.
constexpr SurfaceColor kProjectionColours[5] = {SurfaceColors::green, SurfaceColors::darkOrange, SurfaceColors::darkRed,
                                                SurfaceColors::blue, SurfaceColors::black};

// Options 6..10 are question 3's growth choices (9 the analysts' estimate, 10 Other); 16 is
// question 5's Other P/E.
constexpr int kFirstGrowthOption = 6;
constexpr int kOtherGrowth = 10;
constexpr int kAnalystOption = 9;
constexpr int kOtherPE = 16;

QRect pxRect(const QRect &twips)
{
    return QRect(px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height()));
}

// The choice label of an option of questions 3 and 5; -1 for the others.
int choiceOfOption(int option)
{
    // Example: option 7 gives choice 1 and option 13 gives choice 5; options 0..5, 11 and 12 have
    // no choice label.
    if (option >= 6 && option <= 10)
        return option - 6;
    if (option >= 13 && option <= 16)
        return option - 8;
    return -1;
}

std::optional<double> numberOf(const Variant &value)
{
    // Non-numeric and non-finite values both come back as none.
    if (!value.isNumber() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// A rate as a judgment takes it: single precision, or no value.
Variant judgmentValue(const std::optional<double> &value)
{
    // A present rate is rounded to float; none becomes Variant::null().
    return value ? Variant(static_cast<float>(*value)) : Variant::null();
}

} // namespace

frmJudgementWiz::frmJudgementWiz(QWidget *parent, HtmlPane *pane)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog)),
      m_web(pane ? pane : new TextBrowserPane(this))
{
    setObjectName(QStringLiteral("frmJudgementWiz"));
    setWindowTitle(QStringLiteral("Quarrin Judgment Wizard"));
    Module1::setFormIcon(this);
    setFixedSize(px(kWindow.width()), px(kWindow.height()));
    // A light ground on any desktop scheme, with dark text; the choices have
    // colours of their own.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    PictureWindow::lightGroundText(pal);
    setPalette(pal);
    setAutoFillBackground(true);

    QWidget *browser = m_web->widget();
    browser->setParent(this);
    browser->setObjectName(QStringLiteral("web"));
    // The browser starts at the window's full height; showPage shortens it while the question
    // panel shows.
    browser->setGeometry(0, 0, px(kWebWidth), height());
    if (auto *area = qobject_cast<QAbstractScrollArea *>(browser)) {
        // The page keeps one width whether it is long or not; the wheel scrolls it.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Each completed load re-reads the named navigation links of the current page.
    connect(m_web, &HtmlPane::documentComplete, this, [this] { HTMLDocument(); });
    // A refresh after a recalculation reads the page again: its links are new.
    connect(m_web, &HtmlPane::downloadComplete, this, [this] { HTMLDocument(); });
    connect(m_web, &HtmlPane::elementClicked, this, &frmJudgementWiz::elementClicked);

    m_picGraph = new PageBox(this);
    m_picGraph->setObjectName(QStringLiteral("picGraph"));
    m_picGraph->move(px(kGraph.left()), px(kGraph.top()));
    m_picGraph->setPageSize(QSize(px(kGraph.width()), px(kGraph.height())));
    // The chart stays hidden until a page from 2 on is shown.
    m_picGraph->hide();

    buildQuestionPanel();
    buildButtons();
    FocusMark::showFromStart(this);
}

frmJudgementWiz::~frmJudgementWiz()
{
    for (DialogButton &button : m_buttons)
        button.unregister();
}

void frmJudgementWiz::showModal(clsQNSW &worksheet, clsCollector &parms)
{
    // The worksheet and parms are set in the setup callback before the wizard runs; setQnsw loads
    // and opens the first page.
    ModalWindow::exec<frmJudgementWiz>(DialogPlace::owner(), [&](frmJudgementWiz &window) {
        window.setQnsw(&worksheet);
        window.parms = &parms;
    });
}

void frmJudgementWiz::buildQuestionPanel()
{
    m_fQuestions = new QWidget(this);
    m_fQuestions->setObjectName(QStringLiteral("fQuestions"));
    m_fQuestions->setGeometry(pxRect(kQuestions));
    m_fQuestions->hide();

    const QFont choiceFont = WindowFont::make("Arial", 9.75, true);
    // One question picture for each page 2..6, holding that page's options from optionsOfPage.
    for (int16_t page = 2; page <= PageCount; ++page) {
        QLabel *picture = PictureWindow::pictureBox(
            m_fQuestions, 0, 0, PictureWindow::picture(QStringLiteral("wizard_question%1.gif").arg(page)),
            kQuestionPicture);
        picture->setObjectName(QStringLiteral("picQuestions%1").arg(page));
        picture->hide();
        m_picQuestions[static_cast<size_t>(page)] = picture;
        // optionsOfPage never returns none here, because the loop keeps the page within
        // 2..PageCount.
        const auto [first, last] = *optionsOfPage(page);
        for (int i = first; i <= last; ++i) {
            const AnswerLine line = kLines[i];
            const int choice = choiceOfOption(i);
            // Only options of questions 3 and 5 get a coloured choice label, placed at kChoiceX on
            // the answer's line.
            if (choice >= 0) {
                auto *label = new QLabel(picture);
                label->setObjectName(QStringLiteral("lblChoices%1").arg(choice));
                label->setFont(choiceFont);
                label->setGeometry(pxRect(QRect(kChoiceX, line.top, kChoiceWidth, line.height)));
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                QPalette colours = label->palette();
                PictureWindow::lightGroundText(colours, QPalette::WindowText, kChoiceColours[choice]);
                label->setPalette(colours);
                m_lblChoices[static_cast<size_t>(choice)] = label;
            }
            // The click area lies over the answer's words, the option button over both.
            auto *area = new QLabel(picture);
            area->setObjectName(QStringLiteral("lblQuestion%1").arg(i));
            area->setGeometry(pxRect(QRect(kAreaX, line.top, kAreaWidth, line.height)));
            area->setAttribute(Qt::WA_TranslucentBackground);
            Module1::setLabelHandCursor(area);
            PictureWindow::onClick(area, [this, i] { lblQuestion_Click(i); });
            m_lblQuestion[static_cast<size_t>(i)] = area;

            auto *option = new QRadioButton(picture);
            option->setObjectName(QStringLiteral("rQuestion%1").arg(i));
            option->adjustSize();
            // Centred in its line: for example, a 30-pixel line and a 20-pixel button give a
            // 5-pixel offset.
            option->move(px(kOptionX), px(line.top) + (px(line.height) - option->height()) / 2);
            // The option's words are in the picture: the mark frames them.
            FocusMark::follow(option, area);
            // A click on the selected option writes its answer again.
            connect(option, &QRadioButton::clicked, this, [this, i] { rQuestion_Click(i); });
            m_rQuestion[static_cast<size_t>(i)] = option;
        }
    }

    // The Other boxes go into the pictures of pages 4 and 6, where options 10 and 16 stand.
    m_txtOtherGrowth = new EntryBox(m_picQuestions[4]);
    m_txtOtherGrowth->setObjectName(QStringLiteral("txtOtherGrowth"));
    m_txtOtherGrowth->setGeometry(pxRect(kOtherGrowthBox));
    // Each text change enables or disables the Other option, depending on whether the text reads
    // as a number; committing writes the value.
    connect(m_txtOtherGrowth, &QLineEdit::textChanged, this, [this] { txtOtherGrowth_Change(); });
    connect(m_txtOtherGrowth, &EntryBox::committed, this, [this] { txtOtherGrowth_LostFocus(); });
    m_txtOtherPE = new EntryBox(m_picQuestions[6]);
    m_txtOtherPE->setObjectName(QStringLiteral("txtOtherPE"));
    m_txtOtherPE->setGeometry(pxRect(kOtherPEBox));
    connect(m_txtOtherPE, &QLineEdit::textChanged, this, [this] { txtOtherPE_Change(); });
    connect(m_txtOtherPE, &EntryBox::committed, this, [this] { txtOtherPE_LostFocus(); });

    m_picLegend = PictureWindow::pictureBox(m_fQuestions, kLegend.left(), kLegend.top(), QPixmap(), kLegend.size());
    m_picLegend->setObjectName(QStringLiteral("picLegend"));
    // This marker is moved by placeSuggestionMarker beside the option the worksheet suggests, and
    // is kept above the pictures.
    m_picQNChoice =
        PictureWindow::pictureBox(m_fQuestions, 0, 0, PictureWindow::picture(QStringLiteral("qnchoice.gif")), kMarker);
    m_picQNChoice->setObjectName(QStringLiteral("picQNChoice"));
    m_picQNChoice->raise();
}

void frmJudgementWiz::buildButtons()
{
    m_picButtonFrame = new QWidget(this);
    m_picButtonFrame->setObjectName(QStringLiteral("picButtonFrame"));
    m_picButtonFrame->setGeometry(pxRect(kButtonFrame));
    m_picButtonFrame->setAutoFillBackground(true);
    for (int i = 0; i < 5; ++i) {
        DialogButton &button = m_buttons[static_cast<size_t>(i)];
        // tracker() gives the shared tracker, or, without one, a tracker this window owns.
        button.make(m_picButtonFrame, kButtonLooks[i], QRect(QPoint(kButtonLeft[i], kButtonTop), kButton), tracker(),
                    [this, i] { picButton_Click(i); });
        button.box->setObjectName(QStringLiteral("picButton%1").arg(i));
        // Like a picture box, a button takes the focus when clicked, so that
        // an Other box being typed in commits before Finish acts.
        button.box->setFocusPolicy(Qt::StrongFocus);
    }
    // Tab takes the buttons from left to right: Previous stands before Continue.
    QWidget::setTabOrder(m_buttons[Previous].box, m_buttons[Continue].box);
    m_picButtonFrame->raise();
}

clsMouseTracker *frmJudgementWiz::tracker()
{
    // The global tracker is preferred; the window's own tracker is created once, on first need.
    if (theMouseTracker)
        return theMouseTracker;
    if (!m_ownTracker)
        m_ownTracker = std::make_unique<clsMouseTracker>();
    return m_ownTracker.get();
}

clsQNSW *frmJudgementWiz::qnsw() const
{
    return m_qnsw;
}

clsCompany *frmJudgementWiz::company() const
{
    return m_qnsw ? m_qnsw->company() : nullptr;
}

void frmJudgementWiz::setQnsw(clsQNSW *worksheet)
{
    // Disconnecting first means switching worksheets never leaves two dataChanged connections.
    disconnect(m_dataChanged);
    m_qnsw = worksheet;
    if (m_qnsw)
        m_dataChanged = connect(m_qnsw, &clsQNSW::dataChanged, this, &frmJudgementWiz::iQNSW_dataChanged);
    clsCompany *c = company();
    if (!c)
        return;
    // While m_loading is set, rQuestion_Click and the growth box handler return before writing the
    // replayed answers back to the company.
    m_loading = true;
    // loadWindow runs only once, on the first worksheet that has a company.
    if (!m_loaded)
        loadWindow();
    for (int16_t q = 1; q <= 5; ++q) {
        const int answer = c->wizQuestion(q);
        // Only an answer of this question's own options is put back.
        if (pageOfOption(answer) == q + 1)
            selectOption(answer);
    }
    // Setting the text fires the change handlers, which enable the Other options when the text is
    // a number.
    m_txtOtherGrowth->setText(Vb::singleToText(c->wizOthergrowth()));
    m_txtOtherPE->setText(Vb::singleToText(c->wizOtherPE()));
    m_loading = false;
}

void frmJudgementWiz::loadWindow()
{
    m_loaded = true;
    clsCompany &c = *company();
    // When the estimate is not a finite number, option 9 and its label are disabled and the
    // caption reads "n/a".
    const std::optional<double> analysts = numberOf(c.AnalystEst());
    const auto caption = [this](int choice, const QString &text) {
        m_lblChoices[static_cast<size_t>(choice)]->setText(text);
    };
    // A rate that cannot be computed is passed to choiceNumber as NaN.
    caption(0, QStringLiteral("10 yr historical growth rate ") + choiceNumber(growthRate(6).value_or(NAN)) +
                   QLatin1Char('%'));
    caption(1, QStringLiteral("5 yr historical growth rate ") + choiceNumber(growthRate(7).value_or(NAN)) +
                   QLatin1Char('%'));
    caption(3, QStringLiteral("Analyst estimate ") +
                   (analysts ? choiceNumber(*analysts) + QLatin1Char('%') : QStringLiteral("n/a")));
    // Choice 2's caption is written by showPage on each visit to page 4, because its estimate
    // depends on the judgments made so far.
    caption(4, QStringLiteral("Other"));
    caption(5, QStringLiteral("10 year average") + QLatin1Char(' ') +
                   choiceNumber(numberOf(m_qnsw->AvgHighPe).value_or(NAN)));
    caption(6, QStringLiteral("5 year average") + QLatin1Char(' ') +
                   choiceNumber(numberOf(m_qnsw->PEAvg5HighPe).value_or(NAN)));
    caption(7, QStringLiteral("Quarrin estimate") + QLatin1Char(' ') + choiceNumber(c.peFcstHighPE()));
    caption(8, QStringLiteral("Other"));
    setOptionEnabled(kAnalystOption, analysts.has_value());
    m_lblChoices[3]->setEnabled(analysts.has_value());
    // Opening page 1 here is what first shows the wizard's view.
    showPage(1);
}

int16_t frmJudgementWiz::pageOfOption(int option)
{
    // Options 0..2 are on page 2, 3..5 on 3, 6..10 on 4, 11..12 on 5 and 13..16 on 6; out of range
    // gives 0, which matches no page.
    if (option < 0 || option >= OptionCount)
        return 0;
    if (option <= 2)
        return 2;
    if (option <= 5)
        return 3;
    if (option <= 10)
        return 4;
    if (option <= 12)
        return 5;
    return 6;
}

std::optional<std::pair<int, int>> frmJudgementWiz::optionsOfPage(int16_t page)
{
    // The inverse of pageOfOption: first and last option for pages 2..6.
    static constexpr std::pair<int, int> options[] = {{0, 2}, {3, 5}, {6, 10}, {11, 12}, {13, 16}};
    if (page < 2 || page > PageCount)
        return std::nullopt;
    return options[page - 2];
}

QString frmJudgementWiz::choiceNumber(double value)
{
    // Cast to float first, so the caption shows the value as the single-precision judgments hold
    // it.
    return Vb::format(static_cast<float>(value), QStringLiteral(" ##.0"));
}

QString frmJudgementWiz::viewKey(int16_t page)
{
    return page >= 1 && page <= PageCount ? QLatin1String(kPages[page].key) : QString();
}

int32_t frmJudgementWiz::helpTopic(int16_t page)
{
    return page >= 1 && page <= PageCount ? kPages[page].help : 0;
}

bool frmJudgementWiz::answered(int16_t page) const
{
    return page >= 1 && page <= PageCount && m_answered[static_cast<size_t>(page)];
}

QLabel *frmJudgementWiz::picQuestions(int16_t page) const
{
    return page >= 2 && page <= PageCount ? m_picQuestions[static_cast<size_t>(page)] : nullptr;
}

QLineEdit *frmJudgementWiz::txtOtherGrowth() const
{
    return m_txtOtherGrowth;
}

QLineEdit *frmJudgementWiz::txtOtherPE() const
{
    return m_txtOtherPE;
}

bool frmJudgementWiz::buttonEnabled(int i) const
{
    // Reads the highlight control's state; setButtonEnabled keeps it in step with the widget.
    return m_buttons[static_cast<size_t>(i)].ctrl->enabled();
}

void frmJudgementWiz::setButtonEnabled(int i, bool on)
{
    DialogButton &button = m_buttons[static_cast<size_t>(i)];
    button.ctrl->setEnabled(on);
    // The box follows its button: a disabled one takes no clicks.
    button.box->setEnabled(on);
}

void frmJudgementWiz::setContinueLook(int16_t page)
{
    clsHighLightCtrl &ctrl = *m_buttons[Continue].ctrl;
    // Only the last page gets the Finish pictures; Continue on that page accepts the dialog.
    const bool finish = page == PageCount;
    ctrl.setNormalPicture(
        PictureWindow::picture(finish ? QStringLiteral("Finish.gif") : QStringLiteral("continue.gif")));
    ctrl.setMouseOverPicture(
        PictureWindow::picture(finish ? QStringLiteral("Finish_over.gif") : QStringLiteral("Continue_over.gif")));
    ctrl.setDisabledPicture(PictureWindow::picture(finish ? QStringLiteral("finish_disabled.gif")
                                                          : QStringLiteral("Continue_disabled.gif")));
    ctrl.refresh();
}

void frmJudgementWiz::showPage(int16_t p)
{
    // Out-of-range pages are ignored, and nothing happens before a company is loaded.
    if (p < 1 || p > PageCount || !company())
        return;
    // The previous page's picture is hidden before the new one shows; page 1 has none.
    if (m_page >= 2)
        m_picQuestions[static_cast<size_t>(m_page)]->hide();
    if (p >= 2)
        m_picQuestions[static_cast<size_t>(p)]->show();
    // Gallery works only on pages 2 and 3; picButton_Click picks its topic by page.
    setButtonEnabled(Gallery, p == 2 || p == 3);
    QWidget *browser = m_web->widget();
    if (p == 1) {
        setButtonEnabled(Previous, false);
        // Page 1 counts as answered as soon as it is seen, so its Continue depends only on the
        // study's age and size.
        m_answered[1] = true;
        m_picGraph->hide();
        browser->resize(browser->width(), height());
        m_fQuestions->hide();
    } else {
        m_fQuestions->show();
        setButtonEnabled(Previous, true);
        m_picGraph->show();
        // The browser gives up the question panel's height.
        browser->resize(browser->width(), height() - m_fQuestions->height());
        setContinueLook(p);
    }

    m_page = p;
    if (theViewMgr)
        theViewMgr->buildPage(viewKey(p));
    m_web->navigate(AppPaths::file(QStringLiteral("companyviews/temp.html")));
    m_helpTopic = helpTopic(p);

    // The chart is drawn after m_page is set, because picGraph_Paint chooses the chart by m_page.
    if (p >= 2) {
        picGraph_Paint();
        m_picLegend->setPixmap(PictureWindow::picture(QLatin1String(kPages[p].legend)));
    }
    // The estimate reflects earlier answers, so the caption is refreshed on every visit.
    if (p == 4) {
        m_lblChoices[2]->setText(QStringLiteral("Quarrin estimate ") + choiceNumber(growthRate(8).value_or(NAN)) +
                                 QLatin1Char('%'));
        if (m_rQuestion[kOtherGrowth]->isChecked())
            m_txtOtherGrowth->setFocus();
    } else if (p == 6 && m_rQuestion[kOtherPE]->isChecked()) {
        m_txtOtherPE->setFocus();
    }
    if (p >= 2)
        placeSuggestionMarker();
    // Continue needs the page answered and the study old and big enough; otherwise focusFirst
    // gives the focus to Discard.
    setButtonEnabled(Continue, m_answered[static_cast<size_t>(p)] && m_qnsw->isOldEnough() && m_qnsw->isBigEnough());
    focusFirst(p);
}

void frmJudgementWiz::focusFirst(int16_t p)
{
    // An Other box the page gave the focus keeps it.
    if (const QWidget *box = focusWidget(); box && (box == m_txtOtherGrowth || box == m_txtOtherPE) && box->isVisible())
        return;
    QWidget *first = nullptr;
    // On an answered page, and on page 1, the focus goes to a button; on an unanswered question
    // page, to its first enabled option.
    if (m_answered[static_cast<size_t>(p)] || p < 2) {
        // A page the study cannot go on from (too young or too small) has
        // Discard as its way out.
        first = buttonEnabled(Continue) ? m_buttons[Continue].box : m_buttons[Discard].box;
    } else if (const auto options = optionsOfPage(p)) {
        // A page with no enabled option leaves the focus where it was.
        for (int i = options->first; i <= options->second && !first; ++i)
            if (m_rQuestion[static_cast<size_t>(i)]->isEnabled())
                first = m_rQuestion[static_cast<size_t>(i)];
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

void frmJudgementWiz::placeSuggestionMarker()
{
    if (m_page < 2 || !m_qnsw)
        return;
    // The question number is the page minus one; a suggestion outside this page's options leaves
    // the marker where it was.
    const int suggestion = m_qnsw->getQNAnswerToWizQuestion(static_cast<int16_t>(m_page - 1));
    if (pageOfOption(suggestion) != m_page)
        return;
    const QLabel *area = m_lblQuestion[static_cast<size_t>(suggestion)];
    // The marker stands in the panel, the area in its question picture at the panel's top.
    const int top = area->y() + area->height() / 2 - m_picQNChoice->height() / 2;
    // The picture's y is added because the marker's parent is the panel, not the picture.
    m_picQNChoice->move(0, m_picQuestions[static_cast<size_t>(m_page)]->y() + top);
    m_picQNChoice->raise();
}

void frmJudgementWiz::selectOption(int i)
{
    m_rQuestion[static_cast<size_t>(i)]->setChecked(true);
    // The option is checked before the handler runs, so selectedOption in picGraph_Paint sees the
    // new choice.
    rQuestion_Click(i);
}

void frmJudgementWiz::lblQuestion_Click(int i)
{
    // The area of a disabled option (no analysts' estimate, no number typed) is dead.
    if (!m_rQuestion[static_cast<size_t>(i)]->isEnabled())
        return;
    selectOption(i);
}

void frmJudgementWiz::rQuestion_Click(int i)
{
    // The page is marked answered even while loading, so replayed answers already enable Continue.
    m_answered[static_cast<size_t>(pageOfOption(i))] = true;
    if (m_loading || !company())
        return;
    clsCompany &c = *company();
    // Questions 1, 2 and 4 store only the option number; growth options (6..10) and P/E options
    // (13..16) also write their rates and redraw.
    if (i <= 5 || i == 11 || i == 12) {
        const int16_t question = static_cast<int16_t>(pageOfOption(i) - 1);
        c.setWizQuestion(question, static_cast<int16_t>(i));
        c.FireJudgementChanged();
    } else if (i <= kOtherGrowth) {
        writeGrowthOption(i);
    } else {
        writePEOption(i);
    }
    // Continue follows only the answer here; the age and size checks are made in showPage.
    setButtonEnabled(Continue, m_answered[static_cast<size_t>(m_page)]);
    // Chosen: Enter goes on. An Other option keeps its box for the number.
    if (i != kOtherGrowth && i != kOtherPE && buttonEnabled(Continue))
        m_buttons[Continue].box->setFocus(Qt::OtherFocusReason);
}

std::optional<double> frmJudgementWiz::growthRate(int option) const
{
    if (!m_qnsw)
        return std::nullopt;
    switch (option) {
    case 6:
        return numberOf(m_qnsw->getActualHistGrowth(2));
    case 7:
        return numberOf(m_qnsw->getActualHist5YrGrowth(2));
    case 8: {
        const double estimate = m_qnsw->qnEPSGrowthConsideringWizJudgment();
        return std::isfinite(estimate) ? std::optional<double>(estimate) : std::nullopt;
    }
    case 9:
        // Without a numeric estimate the rate is 0, not none.
        return company() ? numberOf(company()->AnalystEst()).value_or(0.0) : 0.0;
    case kOtherGrowth:
        // For Other, a text that is no number gives 0.
        return UserNumber::read(m_txtOtherGrowth->text()).value_or(0.0);
    default:
        return std::nullopt;
    }
}

void frmJudgementWiz::writeGrowthOption(int i)
{
    clsCompany &c = *company();
    const Variant rate = judgmentValue(growthRate(i));
    // The focus goes to the Other box, ready for the rate to be typed.
    if (i == kOtherGrowth)
        m_txtOtherGrowth->setFocus();
    // Each write recalculates the study.
    c.setEstimateEPSGrowthRate(rate);
    c.setEstimateSalesGrowthRate(rate);
    picGraph_Paint();
    c.setWizQuestion(3, static_cast<int16_t>(i));
}

void frmJudgementWiz::writePEOption(int i)
{
    clsCompany &c = *company();
    c.setWizQuestion(5, static_cast<int16_t>(i));
    switch (i) {
    case 13:
        // Options 13 and 14 copy the 10-year and 5-year average high P/E, rounded to float; when
        // there is no number, they store the null variant.
        c.setForcastHighPe(judgmentValue(numberOf(m_qnsw->AvgHighPe)));
        break;
    case 14:
        c.setForcastHighPe(judgmentValue(numberOf(m_qnsw->PEAvg5HighPe)));
        break;
    case 15:
        // No value: the program's own forecast applies.
        c.setForcastHighPe(Variant::null());
        break;
    default:
        // For Other, a text that is no number leaves the forecast as it was.
        m_txtOtherPE->setFocus();
        if (const std::optional<double> typed = UserNumber::read(m_txtOtherPE->text()))
            c.setForcastHighPe(judgmentValue(typed));
        break;
    }
    drawPEChart();
}

int frmJudgementWiz::selectedOption(int first, int last) const
{
    // Returns the first checked option in the range, or -1 when none is checked.
    for (int i = first; i <= last; ++i)
        if (m_rQuestion[static_cast<size_t>(i)]->isChecked())
            return i;
    return -1;
}

void frmJudgementWiz::setOptionEnabled(int i, bool on)
{
    m_rQuestion[static_cast<size_t>(i)]->setEnabled(on);
    QLabel *area = m_lblQuestion[static_cast<size_t>(i)];
    area->setEnabled(on);
    // A disabled area loses the hand cursor as well as its clicks.
    if (on)
        Module1::setLabelHandCursor(area);
    else
        area->unsetCursor();
}

void frmJudgementWiz::txtOtherGrowth_Change()
{
    const std::optional<double> typed = UserNumber::read(m_txtOtherGrowth->text());
    // The option follows the text even during loading, unlike the writes below.
    setOptionEnabled(kOtherGrowth, typed.has_value());
    if (m_loading || !typed || !company())
        return;
    clsCompany &c = *company();
    // Each keystroke that leaves a number rewrites both rates and redraws, so the projection
    // follows the typing.
    c.setEstimateEPSGrowthRate(Variant(*typed));
    c.setEstimateSalesGrowthRate(Variant(*typed));
    picGraph_Paint();
    c.setWizQuestion(3, kOtherGrowth);
}

void frmJudgementWiz::txtOtherGrowth_LostFocus()
{
    // Commits only while Other is the selected option; a text that is no number stores 0.
    if (!m_rQuestion[kOtherGrowth]->isChecked() || !company())
        return;
    company()->setWizOthergrowth(static_cast<float>(UserNumber::read(m_txtOtherGrowth->text()).value_or(0.0)));
    picGraph_Paint();
}

void frmJudgementWiz::txtOtherPE_Change()
{
    setOptionEnabled(kOtherPE, UserNumber::read(m_txtOtherPE->text()).has_value());
}

void frmJudgementWiz::txtOtherPE_LostFocus()
{
    if (!m_rQuestion[kOtherPE]->isChecked() || !company())
        return;
    // A text that is no number keeps the P/E there was: read as 0, it would
    // leave the stock without a buy price.
    const std::optional<double> typed = UserNumber::read(m_txtOtherPE->text());
    if (!typed)
        return;
    // Also the forecast high P/E.
    company()->setWizOtherPE(static_cast<float>(*typed));
    drawPEChart();
}

void frmJudgementWiz::picButton_Click(int i)
{
    // Clicks on a disabled button are ignored; this covers Enter as well, which keyPressEvent
    // routes here.
    if (!buttonEnabled(i))
        return;
    switch (i) {
    case Continue:
        if (m_page == PageCount)
            accept();
        else
            showPage(static_cast<int16_t>(m_page + 1));
        break;
    case Previous:
        if (m_page >= 2)
            showPage(static_cast<int16_t>(m_page - 1));
        break;
    case Discard:
        // Discard marks parms, so the caller can tell it from Esc or the close box, which also
        // reject.
        if (parms)
            parms->setItem(CollectorKeys::Discard, true);
        reject();
        break;
    case Gallery:
        // Page 3 gets topic 7600; page 2, the only other page where Gallery is enabled, gets 7700.
        modHelp::showHelpTopic(this, m_page == 3 ? 7600 : 7700);
        break;
    case Help:
        modHelp::showHelpTopic(this, m_helpTopic);
        break;
    default:
        break;
    }
}

void frmJudgementWiz::picGraph_Paint()
{
    if (m_page < 2 || !m_qnsw)
        return;
    ScreenSurface &box = m_picGraph->surface();
    switch (m_page) {
    case 2:
    case 3:
        WizardCharts::logChart(box, *m_qnsw, m_page);
        break;
    case 4: {
        WizardCharts::logChart(box, *m_qnsw, m_page);
        // The projection's colour is chosen by option - 6; nothing is drawn when no option is
        // checked or the rate is none.
        const int option = selectedOption(kFirstGrowthOption, kOtherGrowth);
        if (option >= 0)
            if (const std::optional<double> rate = growthRate(option))
                WizardCharts::projection(box, *m_qnsw, static_cast<float>(*rate),
                                         kProjectionColours[option - kFirstGrowthOption]);
        break;
    }
    case 5:
        // The margin and P/E charts update the box themselves, so these cases return before the
        // shared update.
        drawMarginChart();
        return;
    default:
        drawPEChart();
        return;
    }
    m_picGraph->update();
}

void frmJudgementWiz::drawMarginChart()
{
    if (!m_qnsw)
        return;
    JudgmentScreenCharts::marginChart(m_picGraph->surface(), *m_qnsw);
    m_picGraph->update();
}

void frmJudgementWiz::drawPEChart()
{
    if (!m_qnsw)
        return;
    JudgmentScreenCharts::peChart(m_picGraph->surface(), *m_qnsw, QStringLiteral("WIZ"));
    m_picGraph->update();
}

void frmJudgementWiz::iQNSW_dataChanged()
{
    // Before the first page is shown there is no view to rebuild.
    if (m_page < 1)
        return;
    if (theViewMgr)
        theViewMgr->buildPage(viewKey(m_page));
    // The refresh ends in downloadComplete, which re-reads the navigation links.
    m_web->refresh();
}

void frmJudgementWiz::HTMLDocument()
{
    // Clearing first means a page without named links leaves both empty, and elementClicked
    // ignores empty ids.
    m_nav1.clear();
    m_nav2.clear();
    switch (m_page) {
    case 2:
        m_nav1 = m_web->findNamedElement(QStringLiteral("lterm"));
        m_nav2 = m_web->findNamedElement(QStringLiteral("7401"));
        break;
    case 3:
        m_nav1 = m_web->findNamedElement(QStringLiteral("7501"));
        m_nav2 = m_web->findNamedElement(QStringLiteral("7502"));
        break;
    case 4:
        m_nav1 = m_web->findNamedElement(QStringLiteral("growth"));
        break;
    case 6:
        m_nav2 = m_web->findNamedElement(QStringLiteral("PEMULT"));
        break;
    default:
        break;
    }
}

void frmJudgementWiz::elementClicked(const QString &id)
{
    if (id.isEmpty())
        return;
    if (id == m_nav1)
        Nav1_onclick();
    else if (id == m_nav2)
        Nav2_onclick();
}

void frmJudgementWiz::Nav1_onclick()
{
    bool ok = false;
    // Only a value that parses as an integer opens a help topic.
    const int topic = m_nav1.toInt(&ok);
    if (ok)
        modHelp::showHelpTopic(this, topic);
}

void frmJudgementWiz::Nav2_onclick()
{
    bool ok = false;
    const int topic = m_nav2.toInt(&ok);
    if (ok)
        modHelp::showHelpTopic(this, topic);
}

void frmJudgementWiz::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        modHelp::showHelpTopic(this, m_helpTopic);
        return;
    }
    // Enter that no control took is Continue's, the window's default.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        picButton_Click(Continue);
        return;
    }
    // Esc is the close box: the wizard is finished, not discarded.
    QDialog::keyPressEvent(event);
}

void frmJudgementWiz::done(int result)
{
    // m_unloaded makes the cleanup run once, whether done comes from accept, reject or the close
    // box.
    if (!m_unloaded) {
        // Esc and the close box keep what is typed, as the buttons do.
        EntryBox::commitFocused(this);
        m_unloaded = true;
        for (DialogButton &button : m_buttons)
            button.unregister();
        disconnect(m_dataChanged);
        // From here company() returns null, so the handlers that check for a company do nothing.
        m_qnsw = nullptr;
        parms = nullptr;
    }
    QDialog::done(result);
}
