/*
 * A modal judgment screen over one company's study, with one picture-backed page per topic:
 * growth, historical P/E, forecast P/E, business model and profit margins, in that index order. A
 * tab strip of click areas switches pages through showTab, which fills the page shown: its year
 * grid once, then its figures, boxes and chart. Edits reach the company or worksheet only through
 * write(), which reports whether the study still exists afterwards, since Register closes the
 * screen and clears both pointers when either object is destroyed. Register and setInitialTab must
 * come before the first show, because setVisible runs load just once at that moment. done commits
 * the focused box before it lets go of the study.
 */
#include "frmJudgment.h"

#include "DialogPlace.h"
#include "EntryBox.h"
#include "FocusMark.h"
#include "Format.h"
#include "JudgmentRules.h"
#include "JudgmentScreenCharts.h"
#include "ModalWindow.h"
#include "Notifier.h"
#include "PageBox.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "SettingsKeys.h"
#include "StudyItems.h"
#include "UserNumber.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "WindowPictures.h"
#include "clsCompany.h"
#include "clsMouseTracker.h"
#include "clsQNSW.h"
#include "clsViewMgr.h"
#include "modHelp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <exception>

namespace
{

// The inside of the window: the size of every page picture, in pixels.
constexpr int PageWidth = 745;
constexpr int PageHeight = 540;

// Page pictures by page index; the same index selects the help topic, concept topic, grid rows and
// tab place below.
const char *const kPagePictures[frmJudgment::Pages] = {"judgment_growth.jpg", "judgment_historical.jpg",
                                                       "judgment_forecast.jpg", "judgment_business.jpg",
                                                       "judgment_margins.jpg"};
// Help topics by page; showTab copies the shown page's topic to m_helpContext for the Help button.
constexpr int32_t kHelpTopics[frmJudgment::Pages] = {6, 9, 7, 8, 12};
// Concept topics by page, which the Concepts button opens.
constexpr int32_t kConceptTopics[frmJudgment::Pages] = {2000, 2100, 2200, 2300, 2400};
// The tab strip reads Growth, Profit Margins, Historical P/E, Forecast P/E,
// Business Model: the labels' left edges by page, in twips.
constexpr int kTabLeft[frmJudgment::Pages] = {240, 4515, 6675, 8835, 2370};
// Page numbers in the strip's left-to-right order, sorted by kTabLeft (240, 2370, 4515, 6675,
// 8835); Ctrl+Tab walks this order.
constexpr int16_t kStripOrder[frmJudgment::Pages] = {0, 4, 1, 2, 3};
constexpr int kTabTop = 465;
const QSize kTabSize(2100, 405);

// The button bar and its buttons, in twips (the buttons within the bar).
const QRect kBar(15, 7575, 11070, 495);
// Each rectangle both places a button on the bar and cuts that button's plain and lit looks from
// the two bar pictures.
const QRect kBarButtons[4] = {
    {5820, 60, 1305, 405}, {7290, 60, 1110, 405}, {8565, 60, 1110, 405}, {9825, 60, 1110, 405}};
// In the same order as the click handlers in buildFrame: Concepts, Web, Help, Cancel.
const char *const kBarKeys[4] = {"Concepts", "Web", "Help", "Cancel"};

// Year grids: 11 columns across, rows of 20 pixels.
constexpr int GridLeft = 15;
constexpr int GridTop = 68;
constexpr int GridWidth = 715;
constexpr int GridRowHeight = 20;
// The ground of the title column and the year row.
const QColor kFixedBack(0x98, 0x07, 0x07); // &H070798

// One data row of a page's grid: its caption, the annual item it reads through annualData, and the
// format pattern of its cells.
struct GridRow {
    const char *title;
    int32_t item;
    const char *pattern;
};
// Shared by the historical and forecast P/E pages, whose grids show the same three rows.
const GridRow kPERows[3] = {{"High PE", AnnualItem::HighPE, "#,##0.0"},
                            {"Avg. PE", AnnualItem::AveragePE, "#,##0.0"},
                            {"Low PE", AnnualItem::LowPE, "#,##0.0"}};
// Three row slots per page. The margin page uses only its first slot, so its empty entries are
// never read.
const GridRow kGridRows[frmJudgment::Pages][3] = {
    {{"Sales", AnnualItem::Sales, "#,##0.0"},
     {"PreTax Prof.", AnnualItem::PreTaxMargin, "#,##0.0"},
     {"EPS", AnnualItem::EPS, "#,##0.00"}},
    {kPERows[0], kPERows[1], kPERows[2]},
    {kPERows[0], kPERows[1], kPERows[2]},
    {{"Profit Mgns", AnnualItem::PreTaxMargin, "#0.0"},
     {"Taxes", AnnualItem::TaxRate, "#0.0"},
     {"Shares", AnnualItem::Shares, "#,##0.0"}},
    {{"Profit Mgns", AnnualItem::PreTaxMargin, "#,##0.0"}, {nullptr, 0, nullptr}, {nullptr, 0, nullptr}},
};
// How many of a page's row slots are in use. Each grid has this many rows plus one for the years,
// so only used slots are ever read.
constexpr int kGridDataRows[frmJudgment::Pages] = {3, 3, 3, 3, 1};

// Page contents, in pixels of the page.
const QRect kLogGraph(310, 158, 420, 290);
constexpr int YearLabelTop = 451;
constexpr int YearLabelWidth = 30;
const QRect kPEGraph(15, 158, 470, 320);
const QRect kPTPGraph(15, 158, 715, 260);
constexpr int MarginPanelTop = 430;
constexpr int MarginPanelHeight = 60;
// Panel widths in twips. The narrow panel holds the trend text and arrow; the wide one, used only
// for a falling trend, also reaches the ignore-trend box.
constexpr int NarrowPanelTwips = 4335;
constexpr int WidePanelTwips = 8355;

// Boxes and most figures show one decimal.
const char *const kBoxPattern = "#0.0";

QFont boxFont(bool bold = false)
{
    return WindowFont::make("Arial", 9, bold);
}

// Every label is centred vertically, whatever horizontal alignment the caller asks for.
QLabel *label(QWidget *parent, const QString &name, const QRect &at, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(at);
    l->setFont(boxFont());
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLabel *figure(QWidget *parent, const QString &name, const QRect &at)
{
    return label(parent, name, at, Qt::AlignRight);
}

EntryBox *entryBox(QWidget *parent, const QString &name, const QRect &at)
{
    auto *box = new EntryBox(parent);
    box->setObjectName(name);
    box->setGeometry(at);
    box->setFont(boxFont());
    box->setAlignment(Qt::AlignRight);
    return box;
}

QRadioButton *choice(QWidget *parent, const QString &name, const QRect &at, const QString &caption = QString())
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setGeometry(at);
    option->setFont(boxFont());
    return option;
}

// The chart box is placed at the rectangle's corner, and its drawing page takes the rectangle's
// size.
PageBox *chartBox(QWidget *parent, const QString &name, const QRect &at)
{
    auto *box = new PageBox(parent);
    box->setObjectName(name);
    box->move(at.topLeft());
    box->setPageSize(at.size());
    return box;
}

// Names controls in the style of control arrays, e.g. indexed("grid", 2) gives "grid(2)".
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QString shown(const Variant &value, const char *pattern)
{
    return Vb::format(value, QLatin1String(pattern));
}

// A cell that is absent, in a grid not yet filled, is left alone.
void strike(QTableWidget *grid, int row, int col, bool on)
{
    QTableWidgetItem *cell = grid->item(row, col);
    if (!cell)
        return;
    QFont f = cell->font();
    f.setStrikeOut(on);
    cell->setFont(f);
}

// A typed number rounded to its display in a box, and that display read
// again, so that what is stored is what the box shows.
std::optional<double> roundedEntry(const QString &typed, QString &rewritten)
{
    // Text that holds no number yields none and leaves rewritten untouched.
    const std::optional<double> number = UserNumber::read(typed);
    if (!number)
        return std::nullopt;
    // With "#0.0", a typed 14.56 shows as 14.6, and 14.6 is what gets read back and stored.
    rewritten = Vb::format(*number, QLatin1String(kBoxPattern));
    return UserNumber::read(rewritten);
}

} // namespace

// Builds every page hidden, each with its year grid, then each page's own controls, and then the
// frame last. That order puts the tabs and the button bar over the pages.
frmJudgment::frmJudgment(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog))
{
    setFixedSize(PageWidth, PageHeight);
    for (int16_t p = 0; p < Pages; ++p) {
        auto *page = new QWidget(this);
        page->setObjectName(indexed("view", p));
        page->setGeometry(0, 0, PageWidth, PageHeight);
        // A picture that fails to load leaves the page on its ordinary palette ground.
        const QPixmap picture = PictureWindow::picture(QLatin1String(kPagePictures[p]));
        QPalette pal = page->palette();
        if (!picture.isNull())
            pal.setBrush(QPalette::Window, picture);
        // A light ground on any desktop scheme, with dark text.
        PictureWindow::lightGroundText(pal);
        page->setPalette(pal);
        page->setAutoFillBackground(true);
        page->hide();
        m_view[p] = page;

        // A year row over the data rows, and 11 columns: captions, then ten years. Four rows, for
        // example, make the grid 4 × 20 + 1 = 81 pixels high.
        auto *grid = new QTableWidget(1 + kGridDataRows[p], 11, page);
        grid->setObjectName(indexed("grid", p));
        grid->setGeometry(GridLeft, GridTop, GridWidth, (1 + kGridDataRows[p]) * GridRowHeight + 1);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setMinimumSectionSize(GridRowHeight);
        grid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
        grid->setFrameShape(QFrame::NoFrame);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        // Tab leaves the grid for the page's boxes instead of walking its cells.
        grid->setTabKeyNavigation(false);
        QFont small = boxFont();
        small.setPointSize(8);
        grid->setFont(small);
        grid->setTextElideMode(Qt::ElideNone);
        grid->setWordWrap(false);
        // A first even split. fillTabGrid later resets the ten year columns when it fills the
        // grid.
        for (int c = 0; c < 11; ++c)
            grid->setColumnWidth(c, GridWidth / 11);
        connect(grid, &QTableWidget::cellClicked, this, [this, p](int row, int col) { grid_Click(p, row, col); });
        // The arrows walk the cells, Space or Enter clicks the one framed.
        FocusMark::followCell(grid);
        // The filter turns Space and Enter on the framed cell into a click; see eventFilter.
        grid->installEventFilter(this);
        m_grid[p] = grid;
    }
    buildGrowthPage();
    buildPEPages();
    buildBusinessModelPage();
    buildMarginPage();
    buildFrame();
}

frmJudgment::~frmJudgment()
{
    // The pages go while the window is whole: a box that loses the focus on
    // its way out finds no company and commits nothing.
    m_worksheet = nullptr;
    m_company = nullptr;
    // Each page is deleted here, before the base class deletes the remaining children, and its
    // slot is nulled so that m_view keeps no pointer to a deleted page.
    for (QWidget *&page : m_view) {
        delete page;
        page = nullptr;
    }
}

void frmJudgment::buildFrame()
{
    for (int16_t p = 0; p < Pages; ++p) {
        // Each tab is a click area with no picture of its own, laid over the page picture at its
        // strip place.
        QLabel *tab = PictureWindow::pictureBox(this, kTabLeft[p], kTabTop, QPixmap(), kTabSize);
        tab->setObjectName(indexed("cmdView", p));
        Module1::setLabelHandCursor(tab);
        // A disabled tab (the page shown) still reports the click; it does nothing.
        PictureWindow::onClick(tab, [this, p] {
            if (m_cmdView[p]->isEnabled())
                showTab(p);
        });
        m_cmdView[p] = tab;
    }

    // The bar's plain and lit pictures; each button takes its own rectangle from both.
    const QImage bar = Module1::loadResourcePicture(QStringLiteral("judgment_bottom.jpg"));
    const QImage barOn = Module1::loadResourcePicture(QStringLiteral("Judgment_bottom_on.jpg"));
    m_picJudgmentBar = new QLabel(this);
    m_picJudgmentBar->setObjectName(QStringLiteral("picJudgmentBar"));
    m_picJudgmentBar->setGeometry(PictureWindow::px(kBar.left()), PictureWindow::px(kBar.top()),
                                  PictureWindow::px(kBar.width()), PictureWindow::px(kBar.height()));
    m_picJudgmentBar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picJudgmentBar->setPixmap(QPixmap::fromImage(bar));
    // Help belongs to the screen: the modal screen would lock it out otherwise.
    const std::function<void()> clicks[4] = {
        [this] { modHelp::showHelpTopic(this, m_conceptTopic); },
        [this] {
            // Web links need a company; once the study is gone this button does nothing.
            if (theViewMgr && m_company)
                theViewMgr->showWebLinks(m_company->name().trimmed(), m_company->URL().trimmed(), true,
                                         m_company->Ticker().trimmed());
        },
        [this] { modHelp::showHelpTopic(this, m_helpContext); }, [this] { reject(); }};
    for (int i = 0; i < 4; ++i) {
        const QRect &at = kBarButtons[i];
        // The buttons register with the shared mouse tracker for their lit look; done unregisters
        // them.
        m_buttons[i].make(m_picJudgmentBar, QLatin1String(kBarKeys[i]), at, DialogButton::cut(bar, at),
                          DialogButton::cut(barOn, at), clsMouseTracker::shared(), clicks[i],
                          QLatin1String(kBarKeys[i]));
        m_buttons[i].box->setObjectName(indexed("picCmd", i));
        // Like a picture box, a button takes the focus when clicked, so that
        // a box being typed in commits first.
        m_buttons[i].box->setFocusPolicy(Qt::StrongFocus);
    }
}

void frmJudgment::buildGrowthPage()
{
    QWidget *page = m_view[0];
    // The sales choices have a container of their own, so that they form a
    // group apart from the EPS choices; it shows the page through.
    m_picture1 = new QWidget(page);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(15, 178, 280, 46);
    auto *salesGroup = new QButtonGroup(this);
    auto *epsGroup = new QButtonGroup(this);
    for (int k = 0; k < 2; ++k) {
        // Rows 3 and 25 within the sales container. The EPS pair uses the same offsets from page
        // top 254, giving 254 and 276.
        const int y = 3 + 22 * k;
        m_option1[k] = choice(m_picture1, indexed("Option1", k), QRect(8, y, 18, 18));
        m_lbloverride[k] = label(m_picture1, indexed("lbloverride", k), QRect(26, y, 160, 18));
        salesGroup->addButton(m_option1[k]);
        m_option2[k] = choice(page, indexed("Option2", k), QRect(23, 254 + y - 3, 18, 18));
        m_lblOption2[k] = label(page, indexed("lblOption2", k), QRect(41, 254 + y - 3, 160, 18));
        epsGroup->addButton(m_option2[k]);
        for (QRadioButton *option : {m_option1[k], m_option2[k]})
            connect(option, &QRadioButton::toggled, this, [this, k](bool on) {
                if (on)
                    chooseHistoricalGrowth(k);
            });
        for (QLabel *caption : {m_lbloverride[k], m_lblOption2[k]}) {
            Module1::setLabelHandCursor(caption);
            PictureWindow::onClick(caption, [this, k] { chooseHistoricalGrowth(k); });
        }
    }
    // Index 1 is sales and index 2 is EPS, matching getActualHistGrowth, relevantHistGrowth and
    // the estimate setters.
    for (int s = 1; s <= 2; ++s) {
        const int top = s == 1 ? 181 : 254;
        m_lblHistVal[s] = figure(page, indexed("lblHistVal", s), QRect(200, top, 50, 18));
        m_lblRelVal[s] = figure(page, indexed("lblRelVal", s), QRect(200, top + 22, 50, 18));
        m_txtEst[s] = entryBox(page, indexed("txtEst", s), QRect(150, s == 1 ? 336 : 366, 70, 22));
        connect(m_txtEst[s], &EntryBox::committed, this, [this, s] { commitGrowthEstimateEntry(s); });
    }

    m_picLogGraph = chartBox(page, QStringLiteral("picLogGraph"), kLogGraph);
    // Eleven labels at the first ten and the last of the chart's 15 columns,
    // which span the plot area of the box.
    const ScreenSurface &chart = m_picLogGraph->surface();
    const QRectF plot = JudgmentScreenCharts::logPlotArea(chart);
    // Turns a chart x position in twips into a page pixel, less half a label width, so the label
    // centres under that x.
    const auto under = [&](double x) {
        return kLogGraph.left() + static_cast<int>(std::lround(x / chart.twipsPerPixelX())) - YearLabelWidth / 2;
    };
    const int left0 = under(plot.left());
    const int left10 = under(plot.right());
    for (int i = 0; i <= 10; ++i) {
        // Labels 0 to 9 step one column each, a fourteenth of the plot span, from the left edge;
        // label 10 sits at the right edge. With left0 320 and left10 600, label 9 is at 320 + 9 ×
        // 280 / 14 = 500 and label 10 at 600.
        const int left = i == 10 ? left10 : left0 + i * (left10 - left0) / 14;
        QLabel *year =
            label(page, indexed("lblYear", i), QRect(left, YearLabelTop, YearLabelWidth, 14), Qt::AlignHCenter);
        QFont f = year->font();
        f.setPointSize(7);
        year->setFont(f);
        m_lblYear[i] = year;
    }
}

void frmJudgment::buildPEPages()
{
    // Colours of the four figures in the order showPEAverages fills them: average high, average
    // low, the SigPe figure and the current P/E.
    const QColor peColours[4] = {QColor(192, 0, 0), QColor(255, 0, 255), QColor(0, 192, 192), Qt::black};
    for (int w = 0; w < 2; ++w) {
        QWidget *page = m_view[1 + w];
        m_picPEGraph[w] = chartBox(page, indexed("picPEGraph", w), kPEGraph);
    }
    QWidget *historical = m_view[1];
    for (int i = 0; i < 4; ++i) {
        m_lblAvgPE[i] = figure(historical, indexed("lblAvgPE", i), QRect(650, 188 + 26 * i, 60, 18));
        QPalette pal = m_lblAvgPE[i]->palette();
        pal.setColor(QPalette::WindowText, peColours[i]);
        m_lblAvgPE[i]->setPalette(pal);
    }
    m_lblHVRVal = figure(historical, QStringLiteral("lblHVRVal"), QRect(650, 300, 60, 18));
    for (int i = 0; i < 2; ++i) {
        // Box 0 holds the forecast high P/E and box 1 the forecast low P/E.
        m_txtForecast[i] = entryBox(m_view[2], indexed("txtForecast", i), QRect(650, 187 + 32 * i, 60, 22));
        connect(m_txtForecast[i], &EntryBox::committed, this, [this, i] { commitForecastPEEntry(i); });
    }
}

void frmJudgment::buildBusinessModelPage()
{
    QWidget *page = m_view[3];
    // Row tops 35 pixels apart. The inputs take rows 1 to 4, the forecast figures rows 0 to 5, and
    // the model options rows 4 and 5.
    auto rowTop = [](int row) { return 190 + 35 * row; };
    for (int i = 0; i < 4; ++i) {
        m_txtBM[i] = entryBox(page, indexed("txtBM", i), QRect(175, rowTop(i + 1), 75, 22));
        connect(m_txtBM[i], &EntryBox::committed, this, [this, i] { commitBusinessModelEntry(i); });
    }
    for (int i = 0; i < 6; ++i)
        m_lbl5YR[i] = figure(page, indexed("lbl5YR", i), QRect(450, rowTop(i) + 2, 80, 18));
    const char *const captions[2] = {"Use Business Model EPS", "Use Growth Model EPS"};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        QRadioButton *option =
            choice(page, indexed("OptUseModel", i), QRect(550, rowTop(4 + i), 190, 22), QLatin1String(captions[i]));
        // Mouse moves reach eventFilter, which lights the option and registers it with the
        // tracker.
        option->setMouseTracking(true);
        option->installEventFilter(this);
        group->addButton(option);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptUseModel_Click(i);
        });
        m_optUseModel[i] = option;
    }
    // Starts on the growth model with signals blocked, so that building the page writes nothing.
    selectModelChoice(1);
}

void frmJudgment::buildMarginPage()
{
    QWidget *page = m_view[4];
    m_picPTPGraph = chartBox(page, QStringLiteral("picPTPGraph"), kPTPGraph);
    m_picMarginTrends = new QWidget(page);
    m_picMarginTrends->setObjectName(QStringLiteral("picMarginTrends"));
    QPalette pal = m_picMarginTrends->palette();
    pal.setColor(QPalette::Window, QColor(0xCC, 0xCC, 0xCC));
    PictureWindow::lightGroundText(pal);
    m_picMarginTrends->setPalette(pal);
    m_picMarginTrends->setAutoFillBackground(true);
    // showMarginTrend resizes and centres this panel whenever the margin page is filled.
    m_picMarginTrends->setGeometry(0, MarginPanelTop, PictureWindow::px(NarrowPanelTwips), MarginPanelHeight);
    m_lblTrendText = label(m_picMarginTrends, QStringLiteral("lblTrendText"), QRect(10, 21, 220, 18));
    m_lblTrendText->setFont(boxFont(true));
    m_lblTrendText->setText(QStringLiteral("The Current Profit Margin Trend is:"));
    m_picTrend = new QLabel(m_picMarginTrends);
    m_picTrend->setObjectName(QStringLiteral("picTrend"));
    m_picTrend->setGeometry(240, 14, 32, 32);
    m_chkIgnoreTrend = new QCheckBox(m_picMarginTrends);
    m_chkIgnoreTrend->setObjectName(QStringLiteral("chkIgnoreTrend"));
    // This lies beyond the narrow panel's width, so the box is clipped out of sight unless a
    // falling trend widens the panel.
    m_chkIgnoreTrend->setGeometry(PictureWindow::px(4755), 21, 18, 18);
    connect(m_chkIgnoreTrend, &QCheckBox::clicked, this, [this] { chkIgnoreTrend_Click(); });
    m_lblIgnoreTrend =
        label(m_picMarginTrends, QStringLiteral("lblIgnoreTrend"), QRect(PictureWindow::px(5100), 21, 200, 18));
    m_lblIgnoreTrend->setText(QStringLiteral("Ignore The Current Trend?"));
    // Clicking the caption clicks the box, which emits clicked and so runs chkIgnoreTrend_Click.
    PictureWindow::onClick(m_lblIgnoreTrend, [this] { m_chkIgnoreTrend->click(); });
}

void frmJudgment::showModal(clsQNSW &worksheet, int16_t firstPage)
{
    // Both steps must come before the window is first shown, because load reads the study and the
    // first page then.
    ModalWindow::exec<frmJudgment>(QApplication::activeWindow(), [&](frmJudgment &window) {
        window.Register(&worksheet);
        window.setInitialTab(firstPage);
    });
}

void frmJudgment::Register(clsQNSW *worksheet)
{
    m_worksheet = worksheet;
    // Without a worksheet there is no company, and hasStudy stays false, so every fill and write
    // does nothing.
    m_company = worksheet ? worksheet->company() : nullptr;
    // The screen closes when its study goes, writing nothing more.
    const auto gone = [this] {
        m_worksheet = nullptr;
        m_company = nullptr;
        // After the window has closed, losing the study only clears the pointers.
        if (isVisible())
            reject();
    };
    if (m_worksheet)
        connect(m_worksheet, &QObject::destroyed, this, gone);
    if (m_company)
        connect(m_company, &QObject::destroyed, this, gone);
}

void frmJudgment::setInitialTab(int16_t page)
{
    // A page out of range keeps the first page already set.
    if (page >= 0 && page < Pages)
        m_initialTab = page;
}

bool frmJudgment::pageFilled(int16_t page) const
{
    return page >= 0 && page < Pages && m_pageFilled[static_cast<std::size_t>(page)];
}

void frmJudgment::setVisible(bool visible)
{
    // Placed before it is shown, so that the window manager frames it there;
    // moved while being shown, it would place the inner area there instead
    // and creep up by a title bar at every opening.
    if (visible && !m_loaded) {
        m_loaded = true;
        load();
    }
    QDialog::setVisible(visible);
}

void frmJudgment::load()
{
    Module1::setFormIcon(this);
    DialogPlace::restore(this, SettingsKeys::JudgmentOpenLeft, SettingsKeys::JudgmentOpenTop);
    // Keeps the tab strip and the bar above the page widgets.
    for (QLabel *tab : m_cmdView)
        tab->raise();
    m_picJudgmentBar->raise();
    // showTab hides the page at m_currentTab before it shows the first page.
    showTab(m_initialTab);
    fillYearLabels();
    if (hasStudy())
        setWindowTitle(m_company->name().trimmed() + QStringLiteral(" (") + m_company->Ticker().trimmed() +
                       QLatin1Char(')'));
}

void frmJudgment::done(int result)
{
    // Guarded, so that a second done skips the commit, the unregistering and the saved place.
    if (!m_unloaded) {
        // Esc and the close box keep what is typed, as Cancel does.
        EntryBox::commitFocused(this);
        m_unloaded = true;
        for (DialogButton &b : m_buttons)
            b.unregister();
        m_worksheet = nullptr;
        m_company = nullptr;
        DialogPlace::save(this, SettingsKeys::JudgmentOpenLeft, SettingsKeys::JudgmentOpenTop);
    }
    QDialog::done(result);
}

void frmJudgment::showTab(int16_t page)
{
    // showTab ignores a page out of range, so the current page stays as it is.
    if (page < 0 || page >= Pages)
        return;
    m_view[m_currentTab]->hide();
    m_cmdView[m_currentTab]->setEnabled(true);
    m_currentTab = page;
    m_view[page]->show();
    // Disabling the shown page's tab makes its click do nothing; see buildFrame.
    m_cmdView[page]->setEnabled(false);
    fillTab();
    m_helpContext = kHelpTopics[page];
    m_conceptTopic = kConceptTopics[page];
}

void frmJudgment::keyPressEvent(QKeyEvent *event)
{
    // The tab strip takes no focus: Ctrl+Tab and Ctrl+Shift+Tab walk it.
    const int step = !(event->modifiers() & Qt::ControlModifier) ? 0
                     : event->key() == Qt::Key_Tab               ? 1
                     : event->key() == Qt::Key_Backtab           ? -1
                                                                 : 0;
    if (step == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    // From the strip place of the current page, the walk wraps both ways. From place 0,
    // Ctrl+Shift+Tab gives (0 − 1 + 5) % 5 = 4, which is page 3.
    const auto at = static_cast<int>(std::find(std::begin(kStripOrder), std::end(kStripOrder), m_currentTab) -
                                     std::begin(kStripOrder));
    showTab(kStripOrder[(at + step + Pages) % Pages]);
    event->accept();
}

void frmJudgment::fillTab()
{
    // Filling needs the study, so with no study the page stays as it was.
    if (!hasStudy())
        return;
    fillTabGrid();
    switch (m_currentTab) {
    case 0:
        showHistoricalGrowth();
        m_txtEst[1]->setText(shown(m_company->estimateSalesGrowthRate(), kBoxPattern));
        m_txtEst[2]->setText(shown(m_company->estimateEPSGrowthRate(), kBoxPattern));
        redrawTabChart();
        break;
    case 1:
        showPEAverages();
        redrawTabChart();
        break;
    case 2:
        m_txtForecast[0]->setText(shown(m_company->forcastHighPe(), kBoxPattern));
        m_txtForecast[1]->setText(shown(m_company->forcastLowPe(), kBoxPattern));
        redrawTabChart();
        break;
    case 3:
        if (m_company->useBusinessModel() && !m_optUseModel[0]->isChecked())
            m_optUseModel[0]->setChecked(true); // runs the choice
        if (!hasStudy())
            return;
        for (int i = 0; i < 4; ++i)
            m_txtBM[i]->setText(shown(businessModelInput(i), kBoxPattern));
        showFiveYearForecast();
        break;
    case 4:
        showMarginTrend();
        redrawTabChart();
        break;
    default:
        break;
    }
}

void frmJudgment::fillTabGrid()
{
    const int16_t p = m_currentTab;
    // A page's grid is built only once per window. Later changes reach it only through the
    // strike-outs made by the toggle methods.
    if (m_pageFilled[p])
        return;
    QTableWidget *grid = m_grid[p];
    const int rows = 1 + kGridDataRows[p];
    auto cell = [grid](int row, int col) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        grid->setItem(row, col, item);
        return item;
    };
    for (int row = 0; row < rows; ++row) {
        QTableWidgetItem *title = cell(row, 0);
        title->setBackground(kFixedBack);
        title->setForeground(Qt::white);
        title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (row > 0)
            title->setText(QLatin1String(kGridRows[p][row - 1].title));
    }
    const int16_t lastYear = m_company->lastFiscalYearNumber();
    for (int16_t c = 1; c <= 10; ++c) {
        // Column widths are 715 × 15 / 11 = 975 twips each, converted to pixels.
        grid->setColumnWidth(c, PictureWindow::px(static_cast<int>(std::lround(GridWidth * 15.0 / 11))));
        QTableWidgetItem *year = cell(0, c);
        year->setBackground(kFixedBack);
        year->setForeground(Qt::white);
        year->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Column c shows year lastYear − 10 + c, so column 1 is nine years before the last fiscal
        // year and column 10 is that year.
        year->setText(QString::number(lastYear - 10 + c));
        for (int row = 1; row < rows; ++row) {
            const GridRow &r = kGridRows[p][row - 1];
            QTableWidgetItem *value = cell(row, c);
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setText(shown(m_company->annualData(c, r.item), r.pattern));
        }
        if (p == 0) {
            // On the growth page, an outlier year has its whole column struck through, year cell
            // included.
            const bool out = m_company->Outlier(c, OutlierMark::Growth) != 0;
            for (int row = 0; row < rows; ++row)
                strike(grid, row, c, out);
        } else if (p == 1 || p == 2) {
            // The historical page shows the user's marks and the forecast page the automatic ones.
            // The high P/E row is struck for a high mark, the low P/E row for a low mark, the
            // average row for either, and the year cell only for both.
            const bool high = m_worksheet->getPEOutliers(c, p == 1 ? OutlierMark::UserHighPE : OutlierMark::AutoHighPE);
            const bool low = m_worksheet->getPEOutliers(c, p == 1 ? OutlierMark::UserLowPE : OutlierMark::AutoLowPE);
            strike(grid, 0, c, high && low);
            strike(grid, 1, c, high);
            strike(grid, 2, c, high || low);
            strike(grid, 3, c, low);
        }
    }
    m_pageFilled[p] = true;
}

void frmJudgment::grid_Click(int16_t page, int row, int col)
{
    // Only the ten year columns take clicks. Only the growth page and the historical P/E page act
    // on them; other pages ignore the click.
    if (col < 1 || col > 10 || !hasStudy())
        return;
    const auto year = static_cast<int16_t>(col);
    if (page == 0)
        toggleGrowthOutlierYear(year);
    else if (page == 1)
        togglePEOutlierCell(year, row);
}

void frmJudgment::toggleGrowthOutlierYear(int16_t year)
{
    // If the study went during the toggle, nothing is redrawn.
    if (!write([&] { m_worksheet->toggleAnnualOutlier(year); }))
        return;
    const bool out = m_company->Outlier(year, OutlierMark::Growth) != 0;
    redrawTabChart();
    // The growth grid has four rows, year and three data rows, all struck together.
    for (int row = 0; row <= 3; ++row)
        strike(m_grid[0], row, year, out);
    showHistoricalGrowth();
}

void frmJudgment::togglePEOutlierCell(int16_t year, int row)
{
    // The clicked row and the year's current user marks decide which marks flip. Each flip is
    // written separately, and the method stops if the study goes.
    const JudgmentRules::PEFlips flips =
        JudgmentRules::peOutlierFlips(row, m_worksheet->getPEOutliers(year, OutlierMark::UserHighPE),
                                      m_worksheet->getPEOutliers(year, OutlierMark::UserLowPE));
    if (flips.high && !write([&] { m_worksheet->togglePEOutliers(year, OutlierMark::UserHighPE); }))
        return;
    if (flips.low && !write([&] { m_worksheet->togglePEOutliers(year, OutlierMark::UserLowPE); }))
        return;
    const bool high = m_worksheet->getPEOutliers(year, OutlierMark::UserHighPE);
    const bool low = m_worksheet->getPEOutliers(year, OutlierMark::UserLowPE);
    QTableWidget *grid = m_grid[1];
    if (flips.high)
        strike(grid, 1, year, high);
    if (flips.low)
        strike(grid, 3, year, low);
    // The average and year cells depend on both marks, so they are restruck even when only one
    // mark flipped.
    strike(grid, 2, year, high || low);
    strike(grid, 0, year, high && low);
    redrawTabChart();
    showPEAverages();
}

void frmJudgment::showHistoricalGrowth()
{
    // A nonzero stored choice selects option 0; zero selects option 1.
    const int k = m_company->userHistoricalGrowth() != 0 ? 0 : 1;
    // The flag keeps the toggled handlers from writing back what is only being shown.
    m_syncingOptions = true;
    m_option1[k]->setChecked(true);
    m_option2[k]->setChecked(true);
    m_syncingOptions = false;
    for (int16_t s = 1; s <= 2; ++s) {
        m_lblHistVal[s]->setText(shown(m_worksheet->getActualHistGrowth(s), kBoxPattern));
        m_lblRelVal[s]->setText(shown(Variant(m_company->relevantHistGrowth(s)), kBoxPattern));
    }
}

void frmJudgment::chooseHistoricalGrowth(int index)
{
    // The flag also stops the recursion caused by the setChecked calls just below.
    if (m_syncingOptions || !hasStudy())
        return;
    m_syncingOptions = true;
    m_option1[index]->setChecked(true);
    m_option2[index]->setChecked(true);
    // Option 0 stores −1 and option 1 stores 0, the values showHistoricalGrowth reads back.
    write([&] { m_company->setUserHistoricalGrowth(index == 0 ? -1 : 0); });
    m_syncingOptions = false;
}

void frmJudgment::commitGrowthEstimateEntry(int index)
{
    if (!hasStudy())
        return;
    EntryBox *box = m_txtEst[index];
    const auto inForce = [&] {
        return index == 1 ? m_company->estimateSalesGrowthRate() : m_company->estimateEPSGrowthRate();
    };
    QString rewritten;
    const std::optional<double> value = roundedEntry(box->text(), rewritten);
    // Unreadable text is refused and restored. An empty box goes on with no value, which writes
    // none and returns the study to its default.
    if (!value && refuseEntry(box, inForce))
        return;
    // Typing an EPS rate leaves the business model: the growth-model option is checked quietly and
    // the company's flag is cleared first.
    if (index == 2) {
        selectModelChoice(1);
        if (m_company->useBusinessModel() && !write([&] { m_company->setUseBusinessModel(false); }))
            return;
    }
    if (value)
        box->setText(rewritten);
    if (!write([&] {
            if (index == 1)
                m_company->setEstimateSalesGrowthRate(Variant(value));
            else
                m_company->setEstimateEPSGrowthRate(Variant(value));
        }))
        return;
    // Shows the value in force after the write, e.g. the program's default when the box was
    // emptied.
    box->setText(shown(inForce(), kBoxPattern));
    redrawTabChart();
}

void frmJudgment::commitForecastPEEntry(int index)
{
    if (!hasStudy())
        return;
    EntryBox *box = m_txtForecast[index];
    QString rewritten;
    const std::optional<double> value = roundedEntry(box->text(), rewritten);
    // The same rules as the growth estimates, except that an emptied box stays empty instead of
    // showing the value in force.
    if (!value && refuseEntry(box, [&] { return index == 0 ? m_company->forcastHighPe() : m_company->forcastLowPe(); }))
        return;
    if (value)
        box->setText(rewritten);
    else
        box->clear();
    if (!write([&] {
            if (index == 0)
                m_company->setForcastHighPe(Variant(value));
            else
                m_company->setForcastLowPe(Variant(value));
        }))
        return;
    redrawTabChart();
}

void frmJudgment::commitBusinessModelEntry(int index)
{
    if (!hasStudy())
        return;
    EntryBox *box = m_txtBM[index];
    // Takes only the number at the start of the text, with no rounding; the box then shows the
    // effective value.
    const std::optional<double> value = UserNumber::leading(box->text());
    if (!value && refuseEntry(box, [&] { return businessModelInput(index); }))
        return;
    if (!value)
        box->clear();
    if (!write([&] {
            switch (index) {
            case 0:
                m_company->setBMProfitMargin(Variant(value));
                break;
            case 1:
                m_company->setBMTaxes(Variant(value));
                break;
            case 2:
                m_company->setBMAdjustments(Variant(value));
                break;
            default:
                m_company->setBMShares(Variant(value));
                break;
            }
        }))
        return;
    box->setText(shown(businessModelInput(index), kBoxPattern));
    showFiveYearForecast();
}

bool frmJudgment::refuseEntry(EntryBox *box, const std::function<Variant()> &applies)
{
    // An empty box is the user's way back to the program's default.
    const QString typed = box->text().trimmed();
    if (typed.isEmpty())
        return false;
    Msg::box(QStringLiteral("\"") + typed +
                 QStringLiteral("\" is not a number this study can take, so nothing was changed. Please type "
                                "numbers with \".\" for the decimals, as in 14.5."),
             MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Invalid Data"));
    // Selected, so that the next try replaces it.
    if (hasStudy()) {
        box->setText(shown(applies(), kBoxPattern));
        box->selectAll();
    }
    return true;
}

// Indexes match the boxes and the setters in commitBusinessModelEntry: margin, taxes, adjustments,
// shares.
Variant frmJudgment::businessModelInput(int index) const
{
    switch (index) {
    case 0:
        return m_company->effectiveBMProfitMargin();
    case 1:
        return m_company->bmTaxRate();
    case 2:
        return m_company->effectiveBMAdjustments();
    default:
        return m_company->effectiveBMShares();
    }
}

void frmJudgment::selectModelChoice(int index)
{
    // Both options are blocked, since the group unchecking the other one would also emit toggled
    // and run OptUseModel_Click.
    const QSignalBlocker quiet(m_optUseModel[index]);
    const QSignalBlocker quietOther(m_optUseModel[1 - index]);
    m_optUseModel[index]->setChecked(true);
}

void frmJudgment::OptUseModel_Click(int index)
{
    if (!hasStudy())
        return;
    if (index == 1) {
        write([&] { m_company->setUseBusinessModel(false); });
        return;
    }
    // The growth rate is derived from the business model's five-year EPS and year 10's EPS.
    const std::optional<Variant> rate =
        JudgmentRules::businessModelGrowth(m_worksheet->fcst5YrBMEPS, m_company->annualData(10, AnnualItem::EPS));
    if (!rate) {
        // No rate carries year 10's EPS there: the choice stays as it was.
        selectModelChoice(m_company->useBusinessModel() ? 0 : 1);
        return;
    }
    // The flag is set only if the rate was written and the study still stands.
    if (write([&] { m_company->setEstimateEPSGrowthRate(*rate); }))
        write([&] { m_company->setUseBusinessModel(true); });
}

void frmJudgment::showPEAverages()
{
    m_lblHVRVal->setText(shown(Variant(m_company->hvr()), kBoxPattern));
    const Variant figures[4] = {m_worksheet->AvgHighPe, m_worksheet->AvgLowPe, m_worksheet->SigPe,
                                m_worksheet->CurrentPE};
    for (int i = 0; i < 4; ++i)
        m_lblAvgPE[i]->setText(shown(figures[i], kBoxPattern));
}

void frmJudgment::showFiveYearForecast()
{
    const double figures[6] = {m_worksheet->fcst5YrSales,         m_worksheet->fcst5YrPTP,
                               m_worksheet->fcst5YrNetAfterTaxes, m_worksheet->fcst5YrNetToShareHolders,
                               m_worksheet->fcst5YrBMEPS,         m_worksheet->fcst5YrEPS};
    // The first four figures show one decimal with thousands separators; the two EPS figures show
    // two decimals.
    for (int i = 0; i < 6; ++i)
        m_lbl5YR[i]->setText(Vb::format(figures[i], QLatin1String(i < 4 ? "#,##0.0" : "##0.00")));
}

void frmJudgment::showMarginTrend()
{
    int width = NarrowPanelTwips;
    // The trend compares year 10's pretax margin with the five-year average.
    const JudgmentRules::MarginTrend trend = JudgmentRules::marginTrend(
        m_company->annualData(10, AnnualItem::PreTaxMargin).toOptional(), m_company->pretaxprofit5yravg());
    switch (trend) {
    case JudgmentRules::MarginTrend::Up:
        showTrendPicture(QStringLiteral("UPARROW"));
        break;
    case JudgmentRules::MarginTrend::Down:
        width = WidePanelTwips;
        // The stored flag sets the box only on a falling trend, the only case in which the box is
        // in view.
        m_chkIgnoreTrend->setChecked(m_company->IgnoreProfitTrend().toDouble() != 0);
        showTrendPicture(m_chkIgnoreTrend->isChecked() ? QStringLiteral("downarrow") : QStringLiteral("reddownarrow"));
        break;
    case JudgmentRules::MarginTrend::Even:
        showTrendPicture(QStringLiteral("EVENYELLOW"));
        break;
    }
    // Centred in twips on the page: 745 × 15 / 2 = 5587. The narrow panel's left is then 5587 −
    // 2167 = 3420, and the wide one's is 5587 − 4177 = 1410.
    const int left = PageWidth * 15 / 2 - width / 2;
    m_picMarginTrends->setGeometry(PictureWindow::px(left), MarginPanelTop, PictureWindow::px(width),
                                   MarginPanelHeight);
}

void frmJudgment::chkIgnoreTrend_Click()
{
    const bool checked = m_chkIgnoreTrend->isChecked();
    // The arrow changes only if the write left the study standing.
    if (!hasStudy() || !write([&] { m_company->setIgnoreProfitTrend(Variant(checked ? 1 : 0)); }))
        return;
    showTrendPicture(checked ? QStringLiteral("downarrow") : QStringLiteral("reddownarrow"));
}

void frmJudgment::showTrendPicture(const QString &name)
{
    m_picTrend->setPixmap(PictureWindow::picture(name));
}

void frmJudgment::redrawTabChart()
{
    // The business model page has no chart.
    switch (m_currentTab) {
    case 0:
        JudgmentScreenCharts::logChart(m_picLogGraph->surface(), *m_worksheet);
        m_picLogGraph->update();
        break;
    case 1:
        drawPEChart(0);
        break;
    case 2:
        drawPEChart(1);
        break;
    case 4:
        drawMarginChart();
        break;
    default:
        break;
    }
}

void frmJudgment::drawPEChart(int which)
{
    JudgmentScreenCharts::peChart(m_picPEGraph[which]->surface(), *m_worksheet, which);
    m_picPEGraph[which]->update();
}

void frmJudgment::drawMarginChart()
{
    JudgmentScreenCharts::marginChart(m_picPTPGraph->surface(), *m_worksheet);
    m_picPTPGraph->update();
}

void frmJudgment::fillYearLabels()
{
    if (!hasStudy())
        return;
    const int last = m_company->lastFiscalYearNumber();
    // Labels 0 to 9 read the last fiscal year less 9 up to the last year; label 10, at the chart's
    // right edge, reads five years past it.
    for (int i = 0; i <= 9; ++i)
        m_lblYear[i]->setText(QString::number(last + i - 9));
    m_lblYear[10]->setText(QString::number(last + 5));
}

void frmJudgment::mouseExit(const QString &key, QWidget *)
{
    // The key is the one eventFilter registered with the tracker, "0" or "1", naming the option to
    // turn back to black text.
    const int index = key == QLatin1String("0") ? 0 : key == QLatin1String("1") ? 1 : -1;
    if (index < 0)
        return;
    QPalette pal = m_optUseModel[index]->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    m_optUseModel[index]->setPalette(pal);
}

bool frmJudgment::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad Enter counts, but any other modifier or a held-down key does not click.
        const bool click =
            (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !key->isAutoRepeat();
        for (int16_t p = 0; p < Pages && click; ++p) {
            // Needs a framed cell; with none, the key goes on to the grid.
            if (watched != m_grid[p] || !m_grid[p]->currentIndex().isValid())
                continue;
            grid_Click(p, m_grid[p]->currentIndex().row(), m_grid[p]->currentIndex().column());
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 2; ++i) {
            if (watched != m_optUseModel[i])
                continue;
            clsMouseTracker *tracker = clsMouseTracker::shared();
            if (!tracker)
                break;
            QPalette pal = m_optUseModel[i]->palette();
            pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
            m_optUseModel[i]->setPalette(pal);
            // The option's index, as text, is the key that mouseExit reads back.
            tracker->Register(this, m_optUseModel[i], QString::number(i));
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmJudgment::hasStudy() const
{
    return m_worksheet && m_company;
}

bool frmJudgment::write(const std::function<void()> &change)
{
    // The change itself can destroy the study, for example by closing the worksheet; the destroyed
    // connections from Register clear the pointers. That is why the result is read after the
    // change, and callers stop on false.
    change();
    return hasStudy();
}
