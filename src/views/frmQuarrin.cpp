/*
 * Runs the program's main window. The constructor builds the controls, wires the company library,
 * the view manager, the browser pane and the two text boxes, then lays everything out around the
 * width of the map picture. Loading a company makes a worksheet (clsQNSW) for it. A data change in
 * that worksheet rebuilds the current view's page and refreshes the browser. A view change points
 * the browser at that view's HTML file. Closing or destroying the window runs unload once: it cuts
 * every connection, saves the list's sort order and the window's place, and releases the globals.
 */
#include "frmQuarrin.h"

#include "AppPaths.h"
#include "BlockingWork.h"
#include "ClockTimer.h"
#include "CompanyIcons.h"
#include "ConceptPanel.h"
#include "ControlArea.h"
#include "Module1Main.h"
#include "NameCompletion.h"
#include "Notifier.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "SettingsKeys.h"
#include "TextBrowserPane.h"
#include "WindowPictures.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsFinder.h"
#include "clsHighLightCtrl.h"
#include "clsListHandler.h"
#include "clsPicSplitter.h"
#include "clsQNSW.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "clsWebResourceMgr.h"
#include "frmAbout.h"
#include "frmDisclaimer.h"
#include "frmPrint.h"
#include "frmSummary.h"
#include "frmZAVOPreferences.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace
{

// The window's back colour, RGB(194, 181, 165).
const QColor kBackColour(194, 181, 165);
// Held at 12000 x 8600 twips unless maximised.
constexpr int kMinWidth = 12000;
constexpr int kMinHeight = 8600;

} // namespace

// The order matters. createControls must make every widget before createMenus and loadWindow use
// them. m_building stays true until loadWindow ends, so all artwork decoded during the build goes
// through one cache. That cache is then cleared so the decoded images are not kept.
frmQuarrin::frmQuarrin(QWidget *parent, HtmlPane *pane)
    : QMainWindow(parent), m_browser(pane ? pane : new TextBrowserPane)
{
    setWindowTitle(QStringLiteral("Quarrin 4"));
    Module1::setFormIcon(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Its close during a download ends the download, then the program.
    BlockingWork::setEndsProgram(this);
    // The minimum is held in twips and turned into pixels here, as every twip geometry in this
    // window is.
    setMinimumSize(PictureWindow::px(kMinWidth), PictureWindow::px(kMinHeight));
    createControls();
    createMenus();
    loadWindow();
    m_building = false;
    m_buildArtwork.clear();
}

// After the build, each call decodes the picture afresh. During the build the key is lower-cased,
// so "Advanced.jpg" and "advanced.jpg" share one entry. The first request decodes and stores the
// picture, and later requests return the stored copy.
QImage frmQuarrin::artwork(const QString &name)
{
    if (!m_building)
        return Module1::loadResourcePicture(name);
    const QString key = name.toLower();
    auto found = m_buildArtwork.constFind(key);
    if (found == m_buildArtwork.cend())
        found = m_buildArtwork.insert(key, Module1::loadResourcePicture(name));
    return *found;
}

frmQuarrin::~frmQuarrin()
{
    unload();
}

// A function-local static, so one hook is shared by every instance. It stays empty until
// setTickerUpdate installs one.
std::function<void(QWidget *owner)> &frmQuarrin::tickerUpdateHook()
{
    static std::function<void(QWidget *)> run;
    return run;
}

void frmQuarrin::setTickerUpdate(std::function<void(QWidget *owner)> run)
{
    tickerUpdateHook() = std::move(run);
}

// Each key is read as twips, and its fallback is used when the stored value is not a number. An
// infinite or NaN value becomes 0. Finite values are clamped to ±1e7 before the int cast so the
// conversion cannot overflow.
QRect frmQuarrin::placeFromSettings(const QRect &available)
{
    using namespace SettingsKeys;
    auto px = [](const Key &k) {
        const double twips = number(k).value_or(*k.fallback);
        return PictureWindow::px(static_cast<int>(std::isfinite(twips) ? std::clamp(twips, -1e7, 1e7) : 0.0));
    };
    QRect r(px(FormLeft), px(FormTop), px(FormWidth), px(FormHeight));
    // Never below the window's minimum, never beyond the screen, and a place
    // saved on a screen that is gone comes back onto this one.
    r.setWidth(std::clamp(r.width(), PictureWindow::px(kMinWidth), std::max(available.width(), 1)));
    r.setHeight(std::clamp(r.height(), PictureWindow::px(kMinHeight), std::max(available.height(), 1)));
    // A rectangle that already fits is left where it is. Otherwise each edge is pulled inside.
    // Example: available 0..1919 wide, width 1000, left 2500: the highest allowed left is 1919 −
    // 1000 + 1 = 920, so the window moves to 920. The std::max keeps that bound no lower than
    // available.left().
    if (!available.contains(r)) {
        r.moveLeft(
            std::clamp(r.left(), available.left(), std::max(available.left(), available.right() - r.width() + 1)));
        r.moveTop(std::clamp(r.top(), available.top(), std::max(available.top(), available.bottom() - r.height() + 1)));
    }
    return r;
}

// ---------------------------------------------------------------------------
// Loading, placing, unloading

void frmQuarrin::createControls()
{
    // The client widget parents every control, and its resize events drive formResize through the
    // event filter installed at the end.
    m_client = new QWidget(this);
    QPalette back = m_client->palette();
    back.setColor(QPalette::Window, kBackColour);
    m_client->setPalette(back);
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);

    // The browser stays hidden until a view is navigated to. m_bg covers the same place and is
    // hidden once a real document completes.
    m_browser->widget()->setParent(m_client);
    m_browser->widget()->hide();
    m_bg = new QWidget(m_client);
    m_bg->setAutoFillBackground(true);

    m_controlArea = new ControlArea(m_client);
    m_controlArea->setPalette(back);
    m_controlArea->setObjectName(QStringLiteral("picControlArea"));
    // The picture it is laid out by; each mode puts its own of the same size.
    m_controlArea->setPicture(artwork(QStringLiteral("Advanced.jpg")));
    createRegions();
    m_navActiveArea = new QLabel(m_controlArea);
    m_navActiveArea->setObjectName(QStringLiteral("picNavActiveArea"));
    m_navActiveArea->hide();
    PictureWindow::onClick(m_navActiveArea, [this] { navActiveArea_Click(); });

    using PictureWindow::px;
    m_ticker = new QLineEdit(m_controlArea);
    m_ticker->setObjectName(QStringLiteral("txtTicker"));
    // Positions and sizes given in twips and converted, unlike the concept button below, which
    // uses raw pixels.
    m_ticker->setGeometry(px(45), px(675), px(750), px(330));
    m_companyName = new QLineEdit(m_controlArea);
    m_companyName->setObjectName(QStringLiteral("txtCompanyName"));
    m_companyName->setGeometry(px(45), px(1200), px(2580), px(345));

    m_companyPanel = new QWidget(m_controlArea);
    m_companyPanel->setObjectName(QStringLiteral("PicCompanyGrid"));
    m_concepts = new ConceptPanel(m_companyPanel);
    m_concepts->setPalette(back);
    m_concepts->setTile(Module1::loadResourcePicture(QStringLiteral("concept_tile.jpg")));
    m_conceptButton = new QLabel(m_concepts);
    m_conceptButton->setObjectName(QStringLiteral("picConceptButton"));
    // The concept pictures' title strip.
    m_conceptButton->setGeometry(0, 0, 184, 30);
    PictureWindow::onClick(m_conceptButton, [this] { showConceptHelp(); });
    m_grid = new QTableView(m_companyPanel);
    m_grid->setObjectName(QStringLiteral("gridCompanies"));

    m_menuBar = new QWidget(m_client);
    m_menuBar->setObjectName(QStringLiteral("picMenuBar"));
    m_barRight = new QLabel(m_menuBar);
    m_barRight->setAutoFillBackground(true);
    m_barRight->setPalette(back);
    m_barArrow = new QLabel(m_menuBar);
    m_barArrow->setObjectName(QStringLiteral("iButtonBarArrow"));

    m_open = new QLabel(m_client);
    m_open->setObjectName(QStringLiteral("picOpen"));
    m_dontShow = new QCheckBox(m_open);
    m_dontShow->setObjectName(QStringLiteral("ckDontShow"));
    m_dontShowText = new QLabel(m_open);
    m_dontShowText->setObjectName(QStringLiteral("picDontShow"));
    m_timer = new ClockTimer(this);

    // Only the client is filtered here. loadWindow adds the tab-order controls so their key
    // presses reach keyPreview.
    m_client->installEventFilter(this);
}

void frmQuarrin::loadWindow()
{
    // 1. MOOD and FORM_MOOD never act.
    for (const char *tag : {"MOOD", "FORM_MOOD"})
        if (const int i = findRegionLabel(QLatin1String(tag)); i >= 0)
            lblNavRegion(i).enabled = false;
    Module1::setHandCursor(m_navActiveArea);

    // 3. The concept button and the company facade.
    m_conceptCtrl = std::make_unique<clsHighLightCtrl>();
    m_conceptCtrl->setMouseTracker(theMouseTracker);
    // The company library and the view manager come from globals and may be null, so every
    // connection and every later use is guarded. Both are held by QPointer, so a deleted object
    // reads as null.
    m_companies = theCompanies;
    if (m_companies) {
        connect(m_companies, &clsCompanies::companyLoaded, this, &frmQuarrin::companies_companyLoaded);
        connect(m_companies, &clsCompanies::dbChanged, this, &frmQuarrin::reloadCompanyList);
    }

    // 4. The disabled looks of JUDGMENT and Retrieve, whatever the mode.
    clsPicSplitter disabled;
    // The you-are-here picture is registered at index 0. The JUDGMENT and Retrieve pieces are cut
    // from it once and reused whenever those regions are shown disabled.
    disabled.registerImage(artwork(QStringLiteral("Advanced_URhere.jpg")), 0);
    m_judgmentDisabled = regionPiece(disabled, QStringLiteral("JUDGMENT"));
    m_retrieveDisabled = regionPiece(disabled, QStringLiteral("Retrieve"));

    // 5. The company list, 6. the button bar, 7. the completion timer.
    setupCompanyList();
    buildButtonBar();
    // The completion timer fires every 700 ms once started, but it stays stopped here. Its timeout
    // completes the company name.
    m_timer->setInterval(700);
    m_timer->stop();
    connect(m_timer, &ClockTimer::timeout, this, &frmQuarrin::completeCompanyName);
    m_completion = std::make_unique<NameCompletion>();

    // 8. The view manager and the map's three cutters.
    m_viewMgr = theViewMgr;
    if (m_viewMgr) {
        connect(m_viewMgr, &clsViewMgr::Viewchanged, this, &frmQuarrin::myViewMgr_Viewchanged);
        connect(m_viewMgr, &clsViewMgr::UserModeChange, this, &frmQuarrin::myViewMgr_UserModeChange);
    }
    m_plainCutter = std::make_unique<clsPicSplitter>();
    m_hereCutter = std::make_unique<clsPicSplitter>();
    m_rolloverCutter = std::make_unique<clsPicSplitter>();

    connect(m_browser, &HtmlPane::beforeNavigate, this, &frmQuarrin::browser_beforeNavigate);
    connect(m_browser, &HtmlPane::documentComplete, this, &frmQuarrin::browser_documentComplete);
    connect(m_browser, &HtmlPane::downloadComplete, this, &frmQuarrin::browser_downloadComplete);
    connect(m_ticker, &QLineEdit::textChanged, this, &frmQuarrin::txtTicker_Change);
    connect(m_companyName, &QLineEdit::textChanged, this, &frmQuarrin::txtCompanyName_Change);

    // 9. Places, 10. the mode, 11. the opening picture, 12. keys seen first.
    layoutControls();
    applyMode();
    chooseOpeningPicture();
    // The tab order is set first, then every control in it gets this window's event filter, so
    // keys are previewed wherever the focus is.
    orderTabs();
    for (QWidget *w : tabOrder())
        w->installEventFilter(this);
    m_ticker->setFocus();
}

QList<QWidget *> frmQuarrin::tabOrder() const
{
    // Down the map as it reads, then the list under it, the bar from left to
    // right, the page and the opening picture's box.
    QList<QWidget *> order{m_ticker, m_controlArea->focusStop(0), m_controlArea->focusStop(1), m_companyName};
    for (int i = 2; i < m_controlArea->regions.size(); ++i)
        order.append(m_controlArea->focusStop(i));
    order.append({m_grid, m_conceptButton});
    for (QLabel *item : m_barItems)
        order.append(item);
    order.append({m_browser->widget(), m_dontShow, m_dontShowText});
    return order;
}

void frmQuarrin::orderTabs()
{
    // Qt orders only controls that take the focus now: those that do not yet
    // (a button of the bar until a company comes) are given their place
    // while the order is set.
    const QList<QWidget *> order = tabOrder();
    QList<QWidget *> none;
    // Controls with NoFocus are switched to TabFocus only long enough to be chained, then switched
    // back. They keep their place for when they are enabled.
    for (QWidget *w : order)
        if (w->focusPolicy() == Qt::NoFocus) {
            none.append(w);
            w->setFocusPolicy(Qt::TabFocus);
        }
    // setTabOrder links each control to the next. N controls give N − 1 links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget *w : none)
        w->setFocusPolicy(Qt::NoFocus);
}

void frmQuarrin::layoutControls()
{
    const int mapWidth = m_controlArea->pictureSize().width();
    m_companyPanel->setGeometry(0, m_controlArea->pictureSize().height(), mapWidth, m_companyPanel->height());
    m_grid->move(0, 0);
    m_concepts->setGeometry(0, 0, mapWidth, m_concepts->height());
    m_grid->resize(mapWidth, m_grid->height());
    m_menuBar->move(mapWidth, 0);
    m_menuBar->resize(m_client->width() - mapWidth, m_menuBar->height());
    m_barRight->move(0, 0);
    m_browser->widget()->move(mapWidth, m_menuBar->height());
    m_bg->move(mapWidth, m_menuBar->height());

    // Falls back to the primary screen, and to a 1024×768 area if there is no screen at all.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The stored place is the outer corner, so the title bar stays reachable.
    const QRect place = placeFromSettings(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    resize(place.size());
    move(place.topLeft());
    // formResize sizes the children to the client area the new window size gives.
    formResize();
}

void frmQuarrin::formResize()
{
    // While minimized the client size is meaningless, so the last layout is kept.
    if (isMinimized())
        return;
    const int width = m_client->width();
    const int height = m_client->height();
    const int mapWidth = m_controlArea->pictureSize().width();
    m_controlArea->setGeometry(0, 0, mapWidth, height);

    const int barHeight = m_menuBar->height();
    // std::max keeps sizes at zero rather than negative when the client is narrower than the map
    // or shorter than the bar.
    m_browser->widget()->setGeometry(mapWidth, barHeight, std::max(width - mapWidth, 0),
                                     std::max(height - barHeight, 0));
    m_bg->setGeometry(m_browser->widget()->geometry());

    m_menuBar->resize(std::max(width - mapWidth, 0), barHeight);
    layoutButtonBar();
    m_barRight->resize(m_menuBar->width(), barHeight);

    // The panel runs from its top, which sits at the map picture's height, down to the bottom of
    // the client. The grid and the concept panel fill the same height.
    const int panelHeight = std::max(height - m_companyPanel->y(), 0);
    m_companyPanel->resize(mapWidth, panelHeight);
    m_grid->resize(m_grid->width(), panelHeight);
    m_concepts->resize(mapWidth, panelHeight);
    tileConceptPanel();
    sizeGrid();

    // Centres the opening picture in the area right of the map and below the bar. Example: width
    // 1600, map 400, picture 600: (1600 − 600 − 400) / 2 + 400 = 700.
    m_open->move((width - m_open->width() - mapWidth) / 2 + mapWidth,
                 (height - m_open->height() - barHeight) / 2 + barHeight);
}

bool frmQuarrin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        formResize();
    else if (event->type() == QEvent::KeyPress && watched != m_client) {
        // Seen once, at the control that has the focus: a key the control
        // leaves travels on to the client area, which must not see it again.
        // Enter that retrieves goes no further.
        const auto *key = static_cast<QKeyEvent *>(event);
        // A picture button or a region of the map takes Enter as its own click.
        const bool ownEnter = watched->inherits("QLabel") || watched->inherits("FocusStop");
        // When keyPreview takes the key, returning true stops it here, so it never reaches the
        // control.
        if (keyPreview(key, !ownEnter))
            return true;
        // Space on the list is the keyboard's click on its current row.
        if (watched == m_grid && key->key() == Qt::Key_Space && m_grid->currentIndex().row() >= 0) {
            gridCompanies_Click(m_grid->currentIndex().row(), 0);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmQuarrin::closeEvent(QCloseEvent *event)
{
    // unload also runs from the destructor. The m_unloaded guard makes the second call do nothing.
    unload();
    event->accept();
}

void frmQuarrin::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Cuts every signal from the library to this window before the pointer is cleared, so no late
    // companyLoaded or dbChanged arrives during teardown.
    if (m_companies)
        disconnect(m_companies, nullptr, this, nullptr);
    m_companies = nullptr;
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = nullptr;
    m_company = nullptr;
    dropWorksheet();
    if (m_viewMgr)
        disconnect(m_viewMgr, nullptr, this, nullptr);
    m_viewMgr = nullptr;

    // The sort order is stored as a number and the direction as "True" or "False". These are only
    // written when the list handler exists.
    if (m_lstctrl) {
        SettingsKeys::write(SettingsKeys::CompaniesSortorder, QString::number(m_lstctrl->sortOrder()));
        SettingsKeys::write(SettingsKeys::CompaniesSortacsending,
                            m_lstctrl->getSortAscending() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    m_lstctrl.reset();
    m_completion.reset();

    for (auto &button : m_barButtons)
        button.reset();
    m_conceptCtrl.reset();
    m_plainCutter.reset();
    m_hereCutter.reset();
    m_rolloverCutter.reset();
    m_dontShowCtrl.reset();
    if (theMouseTracker)
        theMouseTracker->unregister(this, m_navActiveArea);

    // A minimized window's size and place are not saved. The pixel values are multiplied by 15
    // before they are written.
    if (!isMinimized()) {
        SettingsKeys::write(SettingsKeys::FormHeight, QString::number(height() * 15));
        SettingsKeys::write(SettingsKeys::FormWidth, QString::number(width() * 15));
        SettingsKeys::write(SettingsKeys::FormTop, QString::number(pos().y() * 15));
        SettingsKeys::write(SettingsKeys::FormLeft, QString::number(pos().x() * 15));
    }
    Module1::releaseGlobals();
}

// ---------------------------------------------------------------------------
// The road of a company

clsCompany *frmQuarrin::loadedCompany() const
{
    return m_company;
}

bool frmQuarrin::hasCompany() const
{
    return m_company != nullptr;
}

void frmQuarrin::retrieveCompany()
{
    // The download holds the windows itself; the wizard that may follow must
    // take input.
    if (m_companies)
        m_companies->loadCompanyFromWebByTicker(m_ticker->text());
}

void frmQuarrin::findCompany()
{
    // setText fires txtTicker_Change before retrieveCompany runs. m_finderRun goes to the finder
    // with each call.
    clsFinder::findCompany(
        m_finderRun,
        [this](const QString &ticker) {
            m_ticker->setText(ticker);
            retrieveCompany();
        },
        this);
}

void frmQuarrin::companies_companyLoaded(clsCompany *company)
{
    if (company)
        setLoadedCompany(company);
}

void frmQuarrin::setLoadedCompany(clsCompany *company)
{
    // The company is stored first so that newWorksheet binds the worksheet to it. Then the boxes
    // are cleared, the MAIN view is requested, and bar buttons 0 to 4 are enabled; buttons 5 to 7
    // are left alone.
    m_company = company;
    newWorksheet();
    m_companyName->clear();
    m_ticker->clear();
    if (m_viewMgr)
        m_viewMgr->RequestView(QStringLiteral("MAIN"));
    for (const int item : {0, 1, 2, 4, 3})
        m_barButtons[item]->setEnabled(true);
    paintJudgmentRegion(true);
    updateRegionFocus();
    updateMenus();
    showLoadedCompanyRow();
}

void frmQuarrin::newWorksheet()
{
    // The old worksheet is dropped first, so at most one worksheet is ever connected to this
    // window.
    dropWorksheet();
    m_qnsw = std::make_unique<clsQNSW>();
    m_qnsw->setWritesViewData(true);
    connect(m_qnsw.get(), &clsQNSW::dataChanged, this, &frmQuarrin::qnsw_dataChanged);
    m_qnsw->setCompany(m_company);
}

void frmQuarrin::dropWorksheet()
{
    if (!m_qnsw)
        return;
    // Let go of at once: it hears neither the company nor reaches this
    // window again; whoever still reads its figures has it until the events
    // run.
    disconnect(m_qnsw.get(), nullptr, this, nullptr);
    m_qnsw->setWritesViewData(false);
    m_qnsw->setCompany(nullptr);
    // release() empties the pointer at once, so m_qnsw reads null immediately. The object itself
    // is deleted when the event loop next runs.
    m_qnsw.release()->deleteLater();
}

void frmQuarrin::myViewMgr_Viewchanged(clsView *view)
{
    // The summary has a window of its own.
    if (!view || view->viewKey() == QLatin1String("SUMMARY"))
        return;
    setCurrentView(view);
    m_browser->navigate(AppPaths::file(QStringLiteral("companyviews/")) + view->HTMLFilename());
    m_browser->widget()->show();
}

void frmQuarrin::browser_beforeNavigate()
{
    // A document counts as ready only after documentComplete, so a refresh during navigation does
    // not bind half a page.
    m_documentReady = false;
}

void frmQuarrin::browser_documentComplete(const QUrl &url)
{
    // An empty URL or about:blank neither binds the view nor hides the opening picture. The text
    // size is reset after every completion.
    if (!url.isEmpty() && url != QUrl(QStringLiteral("about:blank"))) {
        bindViewDocument();
        m_documentReady = true;
        m_open->hide();
        m_bg->hide();
    }
    m_browser->setTextSize(1);
}

void frmQuarrin::browser_downloadComplete()
{
    // A refresh raises no document-complete: the refreshed page's elements
    // are bound here.
    if (m_documentReady)
        bindViewDocument();
}

void frmQuarrin::bindViewDocument()
{
    if (m_view)
        m_view->setHTMLDocument(m_browser);
}

void frmQuarrin::qnsw_dataChanged()
{
    // The current view's page is rebuilt, and the browser refresh then brings
    // browser_downloadComplete, which binds the refreshed page.
    if (m_view && m_viewMgr)
        m_viewMgr->buildPage(m_view->viewKey());
    m_browser->refresh();
}

void frmQuarrin::myView_ShowForm(const QString &formKey)
{
    // CURRENTPRICE acts only in advanced mode. Every other key opens that worksheet form.
    if (formKey == QLatin1String("CURRENTPRICE")) {
        if (m_advanced)
            showUpdatePrice();
        return;
    }
    showWorksheet(formKey);
}

void frmQuarrin::showWorksheet(const QString &formKey)
{
    if (m_companies && m_qnsw)
        m_companies->ShowForm(formKey, *m_qnsw);
}

void frmQuarrin::myViewMgr_UserModeChange(bool)
{
    // Firing the company's data change makes its worksheet raise dataChanged, which rebuilds the
    // page in the new mode.
    applyMode();
    if (m_company)
        m_company->FireDataChanged();
}

// ---------------------------------------------------------------------------
// The commands

void frmQuarrin::runWizard()
{
    if (!m_company || !m_companies)
        return;
    // The wizard is modal, which holds this window. It shows its pages from a
    // worksheet of its own; this one neither rebuilds the page nor writes the
    // view data until it is given back.
    clsQNSW *sheet = m_qnsw.get();
    // The worksheet pointer is kept so it can be compared after the wizard returns.
    if (sheet) {
        disconnect(sheet, &clsQNSW::dataChanged, this, &frmQuarrin::qnsw_dataChanged);
        sheet->setWritesViewData(false);
    }
    m_companies->showWiz(*m_company);
    // The sheet is reconnected only if the wizard did not replace it. A replacement is already
    // connected by newWorksheet.
    if (sheet && m_qnsw.get() == sheet) {
        sheet->setWritesViewData(true);
        connect(sheet, &clsQNSW::dataChanged, this, &frmQuarrin::qnsw_dataChanged);
        // The company's data change rebuilds the page with whatever the wizard changed.
        if (clsCompany *own = sheet->company())
            own->FireDataChanged();
    }
}

bool frmQuarrin::updateCompanyFromWeb()
{
    if (!m_company)
        return false;
    // The worksheet is dropped for the length of the update and a new one is made afterwards,
    // whether or not the update succeeded.
    dropWorksheet();
    const BlockingWork busy;
    const bool updated = m_company->updateFromWeb();
    newWorksheet();
    return updated;
}

void frmQuarrin::resetCompany()
{
    // m_busy blocks re-entry and is restored to false on every return by the rollback.
    if (m_busy || !m_company)
        return;
    const QScopedValueRollback busyFlag(m_busy, true);
    const BlockingWork busy;
    // When connected, the company is reloaded from the web without waiting, and the worksheet is
    // left as it is. Offline, the judgment is reset locally and a new worksheet is made for it.
    if (theWebResourceMgr && theWebResourceMgr->isConnected()) {
        if (m_companies)
            m_companies->loadCompanyFromWebByTickerNoWait(m_company->Ticker());
        return;
    }
    dropWorksheet();
    m_company->resetJudgment();
    newWorksheet();
}

void frmQuarrin::saveCompany()
{
    if (m_company && m_companies)
        m_companies->savecompany(*m_company);
}

void frmQuarrin::showJudgmentScreen()
{
    // Does nothing while a reset is running or when there is no worksheet or view manager.
    if (m_busy || !m_qnsw || !m_viewMgr)
        return;
    m_viewMgr->showJudgment(*m_qnsw, 0);
}

void frmQuarrin::printWorksheet()
{
    if (!m_company || !m_qnsw) {
        Msg::box(QStringLiteral("Please load a company first"), MsgButtons::Ok);
        return;
    }
    // Each of these dialogs lives on the stack and runs modally; it is destroyed when exec
    // returns.
    frmPrint window(this);
    window.qnsw = m_qnsw.get();
    window.exec();
}

void frmQuarrin::showSummary()
{
    frmSummary window(this);
    window.exec();
}

void frmQuarrin::showPreferences()
{
    frmZAVOPreferences window(this);
    window.exec();
}

void frmQuarrin::showAbout()
{
    frmAbout window(this);
    window.exec();
}

void frmQuarrin::showDisclaimer()
{
    frmDisclaimer window(this);
    window.exec();
}

void frmQuarrin::showWebLinks()
{
    if (!m_viewMgr)
        return;
    // A loaded company gives its trimmed name and URL and its ticker. Otherwise empty strings and
    // false are passed.
    if (m_viewMgr->isCompanyLoaded() && m_company)
        m_viewMgr->showWebLinks(m_company->name().trimmed(), m_company->URL().trimmed(), true, m_company->Ticker());
    else
        m_viewMgr->showWebLinks(QString(), QString(), false);
}

void frmQuarrin::showMaintenance()
{
    if (m_viewMgr)
        m_viewMgr->showMaintenance();
}

void frmQuarrin::showUpdatePrice()
{
    // Does nothing without both a view manager and a loaded company.
    if (m_viewMgr && m_company)
        m_viewMgr->showUpdatePrice(m_company);
}
