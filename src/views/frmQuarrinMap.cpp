// The main window's navigation map, button bar, concept panel, opening
// picture, menus and user modes.
#include "frmQuarrin.h"

#include "ConceptPanel.h"
#include "ControlArea.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "SettingsKeys.h"
#include "WindowPictures.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"
#include "clsPicSplitter.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "modHelp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTableView>
#include <cmath>

namespace
{

// One map region as listed: its tag, its rectangle in twips of the control-area picture, its tool
// tip, and one flag that sets both the region's visible and enabled states when it is created. The
// FORM_ rows with a zero rectangle and no flag have no place on the map, but their tags can still
// be found.
struct RegionRow {
    const char *tag;
    int left, top, width, height;
    const char *toolTip;
    bool visible;
};

// The twenty regions of the map, in twips of the control-area picture.
constexpr RegionRow kRegions[] = {
    {"Retrieve", 870, 480, 1185, 570, "Download company data from the internet for the ticker selected", true},
    {"Find", 2175, 600, 570, 300, "Locate a company by name or industry", true},
    {"MAIN", 1005, 2400, 720, 570, "View main company display", true},
    {"QUALITY", 195, 2920, 795, 450, "View Quality Index", true},
    {"MOOD", 945, 2920, 795, 450, "Mood Indicator", true},
    {"BUY_PRICE", 1695, 2920, 795, 450, "View Buy Price Details", true},
    {"GROWTH", 30, 3360, 525, 450, "View Growth components", true},
    {"EFFICIENCY", 645, 3375, 525, 450, "View Efficiency screen", true},
    {"REWARD", 1545, 3390, 525, 450, "View Reward details", true},
    {"RISK", 2160, 3375, 525, 450, "View Risk Details", true},
    {"FORM_FRONT", 735, 3855, 1155, 315, "View the front of the Corvalis", true},
    {"FORM_GROWTH", 0, 0, 0, 0, "", false},
    {"FORM_EFFICIENCY", 0, 0, 0, 0, "", false},
    {"FORM_BACK", 735, 4185, 1140, 315, "View the back of the Corvalis", true},
    {"FORM_MOOD", 0, 0, 0, 0, "", false},
    {"FORM_REWARD", 0, 0, 0, 0, "", false},
    {"FORM_RISK", 0, 0, 0, 0, "", false},
    {"MAINTENANCE", 0, 4800, 1305, 315, "Open the maintenance screen", true},
    {"JUDGMENT", 1320, 4800, 1380, 300, "Open the judgment screen", true},
    {"UNDERSTAND", 0, 5160, 2700, 300, "Read about the risks involved in using this software to select stocks", true},
};

// One button-bar item. Its place in kBarItems is the button's index, the piece of each bar picture
// it shows and the case it takes in buttonBarItem_Click.
struct BarItem {
    const char *key;
    const char *toolTip;
};

// In order from left to right. Help, the eighth, reaches the default case of buttonBarItem_Click.
constexpr BarItem kBarItems[] = {
    {"Wizard", "Open the judgement wizard"},
    {"UpdateCompany", "Update company data from the web"},
    {"Reset", "Refresh company data and set all judgment to defaults"},
    {"Save", "Save data and current judgments to database"},
    {"Summary", "Show company summary - Reasons to buy/Items to check"},
    {"Web", "Show research web links"},
    {"Preferences", "Open preferences screen"},
    {"Help", "Show basic screen help reference"},
};

// Regions that show no hover look before a company is loaded (besides every
// FORM_ region).
const QStringList kCompanyRegions = {
    QStringLiteral("MAIN"),      QStringLiteral("QUALITY"), QStringLiteral("MOOD"),
    QStringLiteral("BUY_PRICE"), QStringLiteral("GROWTH"),  QStringLiteral("EFFICIENCY"),
    QStringLiteral("RISK"),      QStringLiteral("REWARD"),  QStringLiteral("JUDGMENT")};

QPixmap pixmap(const QImage &image)
{
    return QPixmap::fromImage(image);
}

} // namespace

// Regions are appended in kRegions order, so a region's index here is its row in the table. The
// focus stops are made only once every region is in the list.
void frmQuarrin::createRegions()
{
    for (const RegionRow &r : kRegions)
        m_controlArea->regions.append(NavRegion{QLatin1String(r.tag), QRect(r.left, r.top, r.width, r.height),
                                                QLatin1String(r.toolTip), r.visible, r.visible});
    connect(m_controlArea, &ControlArea::regionMouseMove, this, &frmQuarrin::region_MouseMove);
    m_controlArea->makeFocusStops();
    connect(m_controlArea, &ControlArea::regionActivated, this, &frmQuarrin::region_Activate);
}

// The index must lie within the regions list; the reference it returns can be changed even through
// this const method.
NavRegion &frmQuarrin::lblNavRegion(int index) const
{
    return m_controlArea->regions[index];
}

// Linear search for the first exact, case-sensitive match, so "Retrieve" and "Find" must be passed
// in that mixed case. Returns -1 for an unknown tag.
int frmQuarrin::findRegionLabel(const QString &tag) const
{
    for (int i = 0; i < m_controlArea->regions.size(); ++i)
        if (m_controlArea->regions[i].tag == tag)
            return i;
    return -1;
}

// The cutter takes left, top, right and bottom in twips, with right as left plus width: MAIN's
// (1005, 2400, 720, 570) becomes (1005, 2400, 1725, 2970). An unknown tag gives a null image.
QImage frmQuarrin::regionPiece(const clsPicSplitter &cutter, const QString &tag) const
{
    const int i = findRegionLabel(tag);
    if (i < 0)
        return QImage();
    const QRect r = lblNavRegion(i).twips;
    return cutter.getImageFromRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// Draws the piece at the region's top-left in twips; an unknown tag paints nothing.
void frmQuarrin::paintRegion(const QImage &piece, const QString &tag)
{
    const int i = findRegionLabel(tag);
    if (i >= 0)
        m_controlArea->paintPiece(piece, lblNavRegion(i).twips.topLeft());
}

// ---------------------------------------------------------------------------
// Regions

void frmQuarrin::region_MouseMove(int index)
{
    // The region is registered with the mouse tracker, so that mouseExit later hides the hover
    // overlay.
    const NavRegion &region = lblNavRegion(index);
    if (theMouseTracker)
        theMouseTracker->Register(this, m_navActiveArea, region.tag);
    // The region of the view already shown gets no hover look, and the overlay is left as it was.
    if (m_view && region.tag == m_view->viewKey())
        return;
    m_navActiveArea->hide();
    // The tag is stored even when the region does not act, so that a later click on the overlay
    // runs the command of the last region reached.
    m_navActiveArea->setProperty("tag", region.tag);
    if (!regionActs(region))
        return;
    m_navActiveArea->setGeometry(region.pixels());
    m_navActiveArea->setPixmap(pixmap(regionPiece(*m_rolloverCutter, region.tag)));
    m_navActiveArea->setToolTip(region.toolTip);
    m_navActiveArea->show();
    m_navActiveArea->raise();
    // Raising the overlay would cover the focus stops, so they are raised again above it.
    m_controlArea->raiseFocusStops();
}

// Before a company is loaded, the company regions and every FORM_ region do nothing. Retrieve acts
// only while it is enabled. Every other region, such as Find, Understand or Maintenance, acts at
// any time.
bool frmQuarrin::regionActs(const NavRegion &region) const
{
    if (!hasCompany() && (kCompanyRegions.contains(region.tag) || region.tag.startsWith(QLatin1String("FORM_"))))
        return false;
    return region.tag != QLatin1String("Retrieve") || m_retrieveEnabled;
}

// A region takes keyboard focus only if it is visible, enabled and acting. The callers run this
// after Retrieve's state or the current view changes.
void frmQuarrin::updateRegionFocus()
{
    for (int i = 0; i < m_controlArea->regions.size(); ++i) {
        const NavRegion &region = lblNavRegion(i);
        m_controlArea->setFocusable(i, region.visible && region.enabled && regionActs(region));
    }
}

void frmQuarrin::region_Activate(int index)
{
    // The keyboard path also requires the region's enabled flag, which the hover path does not
    // check.
    const NavRegion &region = lblNavRegion(index);
    // As for the mouse: the view shown has nothing to open.
    if (!region.enabled || !regionActs(region) || (m_view && region.tag == m_view->viewKey()))
        return;
    m_navActiveArea->hide();
    // Upper-cased because runRegionCommand compares against upper-case tags; "Retrieve" becomes
    // "RETRIEVE".
    runRegionCommand(region.tag.toUpper());
}

// Both arguments are ignored: any exit hides the overlay.
void frmQuarrin::mouseExit(const QString &, QWidget *)
{
    m_navActiveArea->hide();
}

void frmQuarrin::navActiveArea_Click()
{
    m_navActiveArea->hide();
    // The tag comes from the property that region_MouseMove set on the overlay.
    runRegionCommand(m_navActiveArea->property("tag").toString().toUpper());
    hoverUnderMouse();
}

// The tags run through the named commands first. FORM_FRONT passes "FRONT" (the text after
// "FORM_") to showWorksheet. Any other tag, such as MAIN or QUALITY, is requested as a view, and
// does nothing without a view manager.
void frmQuarrin::runRegionCommand(const QString &tag)
{
    if (tag == QLatin1String("RETRIEVE"))
        retrieveCompany();
    else if (tag == QLatin1String("FIND"))
        findCompany();
    else if (tag == QLatin1String("UNDERSTAND"))
        showDisclaimer();
    else if (tag == QLatin1String("MAINTENANCE"))
        showMaintenance();
    else if (tag == QLatin1String("JUDGMENT"))
        showJudgmentScreen();
    else if (tag.startsWith(QLatin1String("FORM")))
        showWorksheet(tag.mid(5));
    else if (m_viewMgr)
        m_viewMgr->RequestView(tag);
}

void frmQuarrin::hoverUnderMouse()
{
    // A window the command opened took the mouse's moves, and none comes when
    // it goes: the region still under the mouse shows its hover look again,
    // so that a click there without a move is not lost.
    const QPoint cursor = QCursor::pos();
    // navActiveArea_Click hides the overlay just before this runs, so the control area itself lies
    // under the cursor if the mouse is still on the map.
    if (QApplication::widgetAt(cursor) != m_controlArea)
        return;
    if (const int i = m_controlArea->regionAt(m_controlArea->mapFromGlobal(cursor)); i >= 0)
        region_MouseMove(i);
}

void frmQuarrin::enableRegion(const QString &tag)
{
    const int i = findRegionLabel(tag);
    // An unknown tag changes nothing.
    if (i < 0)
        return;
    // Maintenance and Judgment are enabled only in advanced mode. Every other tag is enabled, and
    // this never disables one.
    const bool advancedOnly = tag == QLatin1String("MAINTENANCE") || tag == QLatin1String("JUDGMENT");
    lblNavRegion(i).enabled = advancedOnly ? m_advanced : true;
}

void frmQuarrin::setCurrentView(clsView *view)
{
    // On the first view, the listed regions are enabled, which also resets Judgment to the mode. A
    // null view leaves m_view empty, so the next view does this again.
    if (!m_view) {
        for (const char *tag : {"MAIN", "QUALITY", "BUY_PRICE", "GROWTH", "EFFICIENCY", "REWARD", "RISK", "FORM_FRONT",
                                "FORM_BACK", "JUDGMENT"})
            enableRegion(QLatin1String(tag));
    } else {
        // The previous view's region is repainted with the plain picture, and its ShowForm is
        // disconnected, so only the current view's signal reaches myView_ShowForm.
        paintRegion(regionPiece(*m_plainCutter, m_view->viewKey()), m_view->viewKey());
        disconnect(m_view, &clsView::ShowForm, this, &frmQuarrin::myView_ShowForm);
    }
    m_view = view;
    if (m_view)
        connect(m_view, &clsView::ShowForm, this, &frmQuarrin::myView_ShowForm);
    paintYouAreHere();
}

void frmQuarrin::paintYouAreHere()
{
    // Marks the current view's region with the you-are-here piece. The concept button and region
    // focus are refreshed after it, because both depend on the view and on whether a company is
    // loaded.
    if (m_view)
        paintRegion(regionPiece(*m_hereCutter, m_view->viewKey()), m_view->viewKey());
    if (!hasCompany())
        paintJudgmentRegion(false);
    setConceptButton();
    updateRegionFocus();
}

void frmQuarrin::paintJudgmentRegion(bool enabled)
{
    // In novice mode the judgment region is never painted.
    if (!m_advanced)
        return;
    paintRegion(enabled ? regionPiece(*m_plainCutter, QStringLiteral("JUDGMENT")) : m_judgmentDisabled,
                QStringLiteral("JUDGMENT"));
}

void frmQuarrin::setRetrieveRegionEnabled(bool enabled, bool force)
{
    // A repeated state is skipped unless forced. applyMode forces it after installing a new map
    // picture, so the Retrieve look is painted on that picture too.
    if (!force && enabled == m_retrieveEnabled)
        return;
    paintRegion(enabled ? regionPiece(*m_plainCutter, QStringLiteral("Retrieve")) : m_retrieveDisabled,
                QStringLiteral("Retrieve"));
    m_retrieveEnabled = enabled;
    updateRegionFocus();
}

// ---------------------------------------------------------------------------
// The button bar

void frmQuarrin::buildButtonBar()
{
    // Each of the three bar pictures is cut into eight equal pieces; the pieces are numbered from
    // 1, hence i + 1 below.
    const QImage bar = Module1::loadResourcePicture(QStringLiteral("buttonbar.jpg"));
    clsPicSplitter normal, hover, disabled;
    normal.registerImage(bar, 8);
    hover.registerImage(Module1::loadResourcePicture(QStringLiteral("buttonbaron.jpg")), 8);
    disabled.registerImage(Module1::loadResourcePicture(QStringLiteral("buttonbar_Disabled.jpg")), 8);
    // A missing bar picture falls back to 36 pixels high and 576 wide, or 72 pixels per item.
    const int height = bar.isNull() ? 36 : bar.height();
    const int width = (bar.isNull() ? 576 : bar.width()) / 8;
    m_menuBar->resize(m_menuBar->width(), height);
    for (int i = 0; i < 8; ++i) {
        auto *item = new QLabel(m_menuBar);
        item->setObjectName(QStringLiteral("PicButtonBarItem%1").arg(i));
        item->setGeometry(i * width, 0, width, height);
        item->setPixmap(pixmap(normal.getImage(static_cast<int16_t>(i + 1))));
        item->show();
        auto button = std::make_unique<clsHighLightCtrl>();
        button->Register(QLatin1String(kBarItems[i].key), item, pixmap(hover.getImage(static_cast<int16_t>(i + 1))));
        button->setMouseTracker(theMouseTracker);
        button->setDisabledPicture(pixmap(disabled.getImage(static_cast<int16_t>(i + 1))));
        item->setToolTip(QLatin1String(kBarItems[i].toolTip));
        // The click handler is given the item's index, which then selects its case.
        PictureWindow::onClick(item, [this, i] { buttonBarItem_Click(i); });
        m_barItems[i] = item;
        m_barButtons[i] = std::move(button);
    }
    m_barArrow->setPixmap(pixmap(Module1::loadResourcePicture(QStringLiteral("type_co_name.jpg"))));
    m_barArrow->adjustSize();
    m_barArrow->move(0, 0);
    m_barRight->lower();
    // Wizard, Update Company, Reset, Summary and Save start disabled; Web, Preferences and Help
    // are left as the controls made them.
    for (const int item : {0, 1, 2, 4, 3})
        m_barButtons[item]->setEnabled(false);
}

void frmQuarrin::layoutButtonBar()
{
    // Items are right-aligned by the width of item 1; all items share one width. With W = 800 and
    // w = 72, item 0 sits at 224 and item 7 at 728.
    const int w = m_barItems[1]->width();
    const int W = m_menuBar->width();
    for (int i = 0; i < 8; ++i)
        m_barItems[i]->move(W - (8 - i) * w, 0);
    // In novice mode items 1 to 3 are hidden, so the Wizard moves into item 3's slot, next to
    // Summary.
    if (!m_advanced)
        m_barItems[0]->move(W - 5 * w, 0);
}

void frmQuarrin::buttonBarItem_Click(int index)
{
    // Disabled buttons ignore clicks.
    if (!m_barButtons[index] || !m_barButtons[index]->enabled())
        return;
    switch (index) {
    case 0:
        runWizard();
        break;
    case 1: {
        // The label is held by a QPointer, so it is re-enabled only if it still exists once the
        // update returns.
        const QPointer<QLabel> box = m_barItems[1];
        box->setEnabled(false);
        updateCompanyFromWeb();
        if (box)
            box->setEnabled(true);
        break;
    }
    case 2:
        resetCompany();
        break;
    case 3:
        saveCompany();
        break;
    case 4:
        showSummary();
        break;
    case 5:
        showWebLinks();
        break;
    case 6:
        showPreferences();
        break;
    default:
        // Help, at index 7: the concept help in advanced mode, otherwise the mode's help topic.
        if (m_advanced)
            showConceptHelp();
        else
            modHelp::showHelpTopic(nullptr, m_helpTopic);
        break;
    }
}

// ---------------------------------------------------------------------------
// The user mode

void frmQuarrin::applyMode()
{
    // Without a view manager, the window is in novice mode.
    m_advanced = m_viewMgr ? m_viewMgr->AdvancedMode() : false;

    // The list only once it is set up: a reload while in novice mode keeps it hidden.
    m_grid->setVisible(m_advanced);
    m_conceptButton->setVisible(!m_advanced);
    // Under the list only the tiles show.
    m_concepts->setPictureShown(!m_advanced);
    m_barArrow->setVisible(!m_advanced);
    // Update Company, Reset and Save show only in advanced mode.
    for (const int item : {1, 2, 3})
        m_barItems[item]->setVisible(m_advanced);
    // The right-hand filler stretches from its own left edge to the bar's right edge, but only if
    // the bar reaches past that left edge.
    if (m_menuBar->width() > m_barRight->x())
        m_barRight->resize(m_menuBar->width() - m_barRight->x(), m_barRight->height());

    const QString mode = m_advanced ? QStringLiteral("Advanced") : QStringLiteral("Novice");
    // The artwork is named by the mode, e.g. "Novice_URhere.jpg", "Advanced_rollover.jpg",
    // "Novice.jpg". Each picture is registered with 0 pieces and cut by rectangle.
    m_hereCutter->registerImage(artwork(mode + QStringLiteral("_URhere.jpg")), 0);
    m_rolloverCutter->registerImage(artwork(mode + QStringLiteral("_rollover.jpg")), 0);
    const QImage picture = artwork(mode + QStringLiteral(".jpg"));
    m_controlArea->setPicture(picture);
    m_plainCutter->registerImage(picture, 0);

    // Used by F1 and by the novice Help button.
    m_helpTopic = m_advanced ? 2 : 5;
    // The order matters. The mode-dependent regions are enabled first, then Retrieve is repainted
    // on the new picture, then paintYouAreHere refreshes focus. The bar is laid out last, once the
    // item visibility above is set.
    enableRegion(QStringLiteral("MAINTENANCE"));
    enableRegion(QStringLiteral("JUDGMENT"));
    setRetrieveRegionEnabled(!m_ticker->text().isEmpty(), true);
    paintYouAreHere();
    updateMenus();
    layoutButtonBar();
}

// ---------------------------------------------------------------------------
// The concept panel

QString frmQuarrin::conceptPictureName(bool on) const
{
    // Off and on pictures for the eight views that have their own concept picture.
    static const QHash<QString, QPair<const char *, const char *>> pictures = {
        {QStringLiteral("MAIN"), {"QN_off.JPG", "QN_on.JPG"}},
        {QStringLiteral("QUALITY"), {"Quality_off.jpg", "Quality_on.jpg"}},
        {QStringLiteral("GROWTH"), {"Growth_off.jpg", "Growth_on.jpg"}},
        {QStringLiteral("EFFICIENCY"), {"Efficiency_off.jpg", "Efficiency_on.jpg"}},
        {QStringLiteral("BUY_PRICE"), {"Buy_Price_off.jpg", "Buy_Price_on.jpg"}},
        {QStringLiteral("REWARD"), {"Reward_off.jpg", "Reward_on.jpg"}},
        {QStringLiteral("RISK"), {"Risk_off.jpg", "Risk_on.jpg"}},
        {QStringLiteral("MOOD"), {"Mood_off.jpg", "Mood_on.jpg"}},
    };
    // With no view, or a view key not in the table (Judgment, a FORM_ key), the generic concept
    // icon is used.
    const auto found = m_view ? pictures.constFind(m_view->viewKey()) : pictures.constEnd();
    if (found == pictures.constEnd())
        return on ? QStringLiteral("concepts_icon_on.jpg") : QStringLiteral("concepts_icon.jpg");
    return QLatin1String(on ? found->second : found->first);
}

// The concept pictures are carried with the program: each is decoded, and
// its title strip cut, once.
frmQuarrin::ConceptPicture frmQuarrin::conceptPicture(bool on) const
{
    // Shared by every window and kept for the program's life, keyed by picture name. An entry is
    // cut again when the button's geometry differs from the one it was cut for.
    static QHash<QString, ConceptPicture> made;
    const QString name = conceptPictureName(on);
    const QRect b = m_conceptButton->geometry();
    auto found = made.find(name);
    if (found == made.end() || found->strip != b) {
        ConceptPicture picture{Module1::loadResourcePicture(name), QImage(), b};
        clsPicSplitter cutter;
        cutter.registerImage(picture.whole, 0);
        // Pixels are turned into twips at 15 per pixel: a button at (10, 20) sized 40 by 30
        // becomes the rectangle (150, 300, 750, 750).
        picture.piece = cutter.getImageFromRect(b.left() * 15, b.top() * 15, (b.left() + b.width()) * 15,
                                                (b.top() + b.height()) * 15);
        found = made.insert(name, picture);
    }
    return *found;
}

void frmQuarrin::setConceptButton()
{
    const ConceptPicture normal = conceptPicture(false);
    m_concepts->setPicture(normal.whole);
    const QPixmap piece = pixmap(normal.piece);
    m_conceptCtrl->setNormalPicture(piece);
    m_conceptButton->setPixmap(piece);
    // Registered again on each call, so that the hover picture follows the current view.
    m_conceptCtrl->Register(QStringLiteral("Concept"), m_conceptButton, pixmap(conceptPicture(true).piece));
    m_conceptCtrl->setMouseTracker(theMouseTracker);
    m_conceptCtrl->refresh();
}

void frmQuarrin::tileConceptPanel()
{
    const int tileHeight = m_concepts->tile().height();
    // A tile of zero height would divide by zero, so nothing is tiled.
    if (tileHeight <= 0)
        return;
    const int top = -1;
    // The tiles start one pixel above the panel. With a 300-high panel and 100-high tiles, 301 /
    // 100 rounds up to 4. The count only grows, so shrinking the panel keeps the tiles made.
    const int needed = static_cast<int>(std::ceil(static_cast<double>(m_concepts->height() - top) / tileHeight));
    m_tilesMade = std::max(m_tilesMade, needed);
    m_concepts->setTiles(m_tilesMade, top);
}

void frmQuarrin::showConceptHelp()
{
    static const QHash<QString, int> topics = {
        {QStringLiteral("MAIN"), 100},   {QStringLiteral("MOOD"), 200},       {QStringLiteral("BUY_PRICE"), 300},
        {QStringLiteral("GROWTH"), 400}, {QStringLiteral("EFFICIENCY"), 500}, {QStringLiteral("REWARD"), 600},
        {QStringLiteral("RISK"), 700},   {QStringLiteral("QUALITY"), 800},
    };
    // With no company loaded the topic is 1000. With a company, it is the view's topic, or 0 for
    // no view or a view not in the table. Advanced mode adds 5000: QUALITY gives 5800, and no
    // company gives 6000.
    int topic = 1000;
    if (hasCompany())
        topic = m_view ? topics.value(m_view->viewKey(), 0) : 0;
    if (m_advanced)
        topic += 5000;
    modHelp::showHelpTopic(nullptr, topic);
}

// ---------------------------------------------------------------------------
// The opening picture

void frmQuarrin::chooseOpeningPicture()
{
    QString name = QStringLiteral("openingscreen_generic_.jpg");
    // With instructions on, the mode's instruction picture is shown along with the don't-show box
    // and its picture caption. Otherwise the generic picture is shown with the box hidden.
    if (SettingsKeys::flag(SettingsKeys::ShowInstruction)) {
        name =
            m_advanced ? QStringLiteral("openingscreen_Advanced_2.jpg") : QStringLiteral("novice_opening_screen.jpg");
        m_dontShowText->setPixmap(PictureWindow::picture(QStringLiteral("dont_show_again_off.jpg")));
        m_dontShowText->adjustSize();
        m_dontShowCtrl = std::make_unique<clsHighLightCtrl>();
        m_dontShowCtrl->Register(QStringLiteral("DontShow"), m_dontShowText,
                                 PictureWindow::picture(QStringLiteral("Dont_show_again_on.jpg")));
        m_dontShowCtrl->setMouseTracker(theMouseTracker);
        PictureWindow::onClick(m_dontShowText, [this] { m_dontShow->click(); });
        connect(m_dontShow, &QCheckBox::clicked, this, &frmQuarrin::ckDontShow_Click);
        m_dontShow->setChecked(false);
    } else {
        m_dontShow->hide();
        m_dontShowText->hide();
    }
    const QPixmap picture = PictureWindow::picture(name);
    m_open->setPixmap(picture);
    // A missing picture falls back to 600 by 480.
    m_open->resize(picture.isNull() ? QSize(600, 480) : picture.deviceIndependentSize().toSize());
    // Along the picture's bottom edge, the box with its picture caption beside it.
    const int boxWidth = m_dontShow->sizeHint().width();
    // Centres the box, a 4-pixel gap and the caption together. With a 600-wide picture, a 16-wide
    // box and a 200-wide caption, the box sits at 190 and the caption at 210. Both sit 6 pixels
    // above the bottom, with the box centred on the caption's height.
    const int left = (m_open->width() - boxWidth - 4 - m_dontShowText->width()) / 2;
    const int bottom = m_open->height() - 6;
    m_dontShow->move(left, bottom - (m_dontShowText->height() + m_dontShow->sizeHint().height()) / 2);
    m_dontShowText->move(left + boxWidth + 4, bottom - m_dontShowText->height());
    formResize();
}

void frmQuarrin::ckDontShow_Click()
{
    // The setting is written as text; a checked box stores "False", so the next opening shows the
    // generic picture.
    SettingsKeys::write(SettingsKeys::ShowInstruction,
                        m_dontShow->isChecked() ? QStringLiteral("False") : QStringLiteral("True"));
}

// ---------------------------------------------------------------------------
// The menus

void frmQuarrin::createMenus()
{
    // An item's menu name and index form its action's object name, e.g. "mnuFile15", and the key
    // that menuItem finds it by.
    struct Item {
        const char *menu;
        int index;
        const char *caption;
        QKeySequence shortcut;
        // A null command is connected separately after the table is built.
        void (frmQuarrin::*command)();
    };
    struct Menu {
        const char *name;
        const char *caption;
        std::vector<Item> items;
    };
    // The indices go up in steps of five, apart from Concepts at 7, and are fixed keys for
    // menuItem and updateMenus.
    const Menu menus[] = {
        {"mnuFileBar",
         "&File",
         {{"mnuFile", 0, "&Search", {}, &frmQuarrin::findCompany},
          {"mnuFile", 5, "Sa&ve", QKeySequence(Qt::CTRL | Qt::Key_S), &frmQuarrin::saveCompany},
          {"mnuFile", 10, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), &frmQuarrin::printWorksheet},
          {"mnuFile", 15, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr}}},
        {"mnuCompanyBar",
         "&Company",
         {{"companyMenu", 0, "Update &Price", {}, &frmQuarrin::showUpdatePrice},
          {"companyMenu", 5, "&Update Company", {}, nullptr},
          {"companyMenu", 10, "&Judgment...", QKeySequence(Qt::CTRL | Qt::Key_J), &frmQuarrin::showJudgmentScreen},
          {"companyMenu", 15, "&Reset Judgment", {}, &frmQuarrin::resetCompany},
          {"companyMenu", 20, "&Summary", QKeySequence(Qt::Key_F4), &frmQuarrin::showSummary}}},
        {"mnuOptionsBar",
         "&Options",
         {{"OptionsMenu", 0, "&Maintenance", QKeySequence(Qt::CTRL | Qt::Key_M), &frmQuarrin::showMaintenance},
          {"OptionsMenu", 5, "&Preferences", QKeySequence(Qt::CTRL | Qt::Key_O), &frmQuarrin::showPreferences},
          {"OptionsMenu", 10, "&Web", QKeySequence(Qt::CTRL | Qt::Key_W), &frmQuarrin::showWebLinks}}},
        {"mnuHelpBar",
         "&Help",
         {{"mnuhelp", 0, "&Quarrin Help", {}, nullptr},
          {"mnuhelp", 5, "&Understand the risks...", {}, &frmQuarrin::showDisclaimer},
          {"mnuhelp", 7, "&Concepts", {}, &frmQuarrin::showConceptHelp},
          {"mnuhelp", 10, "&About", {}, &frmQuarrin::showAbout}}},
    };
    // Each menu and item is recorded under its name so that updateMenus can reach it later.
    for (const Menu &m : menus) {
        QMenu *menu = menuBar()->addMenu(QLatin1String(m.caption));
        menu->setObjectName(QLatin1String(m.name));
        m_menus.append({QLatin1String(m.name), menu});
        for (const Item &item : m.items) {
            QAction *action = menu->addAction(QLatin1String(item.caption));
            action->setObjectName(QLatin1String(item.menu) + QString::number(item.index));
            action->setShortcut(item.shortcut);
            // Only the items with a member-function command are connected here.
            if (item.command)
                connect(action, &QAction::triggered, this, item.command);
            m_menuItems.append({QLatin1String(item.menu), item.index, action});
        }
    }
    // Exit, Update Company and Quarrin Help have no command in the table and are connected here;
    // Quarrin Help opens topic 1.
    connect(menuItem(QStringLiteral("mnuFile"), 15), &QAction::triggered, this, &QWidget::close);
    connect(menuItem(QStringLiteral("companyMenu"), 5), &QAction::triggered, this, [this] { updateCompanyFromWeb(); });
    connect(menuItem(QStringLiteral("mnuhelp"), 0), &QAction::triggered, this,
            [] { modHelp::showHelpTopic(nullptr, 1); });
    // The window's help topic follows the mode.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // The topic is read when F1 is pressed, not when the shortcut is made.
    connect(help, &QShortcut::activated, this, [this] { modHelp::showHelpTopic(nullptr, m_helpTopic); });
}

// Linear search by menu name and index; returns null when no item matches.
QAction *frmQuarrin::menuItem(const QString &name, int index) const
{
    for (const MenuItem &item : m_menuItems)
        if (item.name == name && item.index == index)
            return item.action;
    return nullptr;
}

// Returns null for an unknown menu name.
QMenu *frmQuarrin::menuBarMenu(const QString &name) const
{
    for (const auto &[menuName, menu] : m_menus)
        if (menuName == name)
            return menu;
    return nullptr;
}

void frmQuarrin::updateMenus()
{
    // No view manager counts as no company loaded.
    const bool loaded = m_viewMgr && m_viewMgr->isCompanyLoaded();
    // An item shows by the mode; while its menu is hidden its shortcut does
    // nothing either.
    auto set = [this](const char *name, int index, bool visible, bool enabled) {
        if (QAction *action = menuItem(QLatin1String(name), index)) {
            action->setVisible(visible);
            action->setEnabled(visible && enabled);
        }
    };
    set("mnuFile", 5, m_advanced && loaded, true);
    // The Company menu itself is hidden without a company. The result is used without a check, so
    // createMenus must run before this.
    menuBarMenu(QStringLiteral("mnuCompanyBar"))->menuAction()->setVisible(loaded);
    // Update Price, Update Company, Judgment and Reset show only in advanced mode and work only
    // with a company. Summary shows in both modes.
    for (const int index : {0, 5, 10, 15})
        set("companyMenu", index, m_advanced, loaded);
    set("companyMenu", 20, true, loaded);
    set("OptionsMenu", 0, m_advanced, true);
}
