/*
 * Owns one view per key and the page renderer, and keeps the user mode and the loaded company's
 * ticker. The constructor connects to companyLoaded, reads the mode from the settings, creates the
 * nine views and then the renderer. bind points the companies facade's hooks and the worksheet's
 * region actions and mode source at this manager. It saves what they held before, once, so the
 * destructor can put it back. The judgment, maintenance and wizard windows are held in
 * function-local statics that every manager shares; each stays empty until its setter runs.
 */
#include "clsViewMgr.h"

#include "ModalWindow.h"
#include "Notifier.h"
#include "PagePictures.h"
#include "SettingsKeys.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsParcePage.h"
#include "clsQNSW.h"
#include "clsView.h"
#include "frmPrice.h"
#include "frmView.h"
#include "frmWebLinks.h"

#include <QApplication>

// Set by bind; the destructor clears it only while it still points at this manager.
clsViewMgr *theViewMgr = nullptr;

namespace
{

// A function-local static exists on first use, whatever the order of start-up. It holds no
// function until setJudgmentWindow runs; the two holders below work the same way.
std::function<void(clsQNSW &, int16_t)> &judgmentWindow()
{
    static std::function<void(clsQNSW &, int16_t)> show;
    return show;
}

std::function<void()> &maintenanceWindow()
{
    static std::function<void()> show;
    return show;
}

std::function<void(clsQNSW &, clsCollector &)> &wizardWindow()
{
    static std::function<void(clsQNSW &, clsCollector &)> show;
    return show;
}

// The judgment wizard's pages: they speak for a too young or too small
// company themselves, and during a retrieval the flag still describes the
// company loaded before.
bool isWizardPage(const QString &key)
{
    // Matched case-insensitively on the prefix, so "wizGrowth" and "WIZGROWTH" both count.
    return key.startsWith(QLatin1String("WIZ"), Qt::CaseInsensitive);
}

} // namespace

struct clsViewMgr::Replaced {
    clsCompanies::Hooks hooks;
    clsQNSW::RegionActions regionActions;
    std::function<bool()> modeSource;
};

// No connection can exist while the constructor runs, so the UserModeChange raised by
// setAdvancedMode reaches no one. The setting is written back as ADVANCED or NOVICE.
clsViewMgr::clsViewMgr(clsCompanies *companies, QObject *parent) : QObject(parent), m_companies(companies)
{
    if (m_companies)
        connect(m_companies, &clsCompanies::companyLoaded, this, &clsViewMgr::companies_companyLoaded);
    setAdvancedMode(SettingsKeys::flag(SettingsKeys::UserMode));
    for (const char *key :
         {"RISK", "REWARD", "GROWTH", "EFFICIENCY", "BUY_PRICE", "MOOD", "QUALITY", "MAIN", "SUMMARY"})
        addView(QLatin1String(key));
    m_pageRenderer = std::make_unique<clsParcePage>();
}

clsViewMgr::~clsViewMgr()
{
    // Restores only what bind saved. The hooks go back only while the facade still exists, since
    // m_companies is a QPointer that becomes null once the facade is destroyed.
    if (m_replaced) {
        clsQNSW::setRegionActions(m_replaced->regionActions);
        clsQNSW::setAdvancedModeSource(m_replaced->modeSource);
        if (m_companies)
            m_companies->hooks = m_replaced->hooks;
    }
    if (theViewMgr == this)
        theViewMgr = nullptr;
}

void clsViewMgr::bind()
{
    // Saved only on the first bind, so a second bind keeps the original hooks and does not save
    // this manager's own lambdas.
    if (!m_replaced)
        m_replaced =
            std::make_unique<Replaced>(Replaced{m_companies ? m_companies->hooks : clsCompanies::Hooks{},
                                                clsQNSW::currentRegionActions(), clsQNSW::currentAdvancedModeSource()});
    if (m_companies) {
        m_companies->hooks.setTooYoungOrSmall = [this](bool on) { setTooYoungOrSmall(on); };
        m_companies->hooks.showView = [](const QString &viewKey, clsQNSW &worksheet) { showView(viewKey, worksheet); };
        // The wizard window is looked up at each call, so a window installed after bind is still
        // used.
        m_companies->hooks.runWizard = [](clsQNSW &worksheet, clsCollector &parms) {
            if (wizardWindow())
                wizardWindow()(worksheet, parms);
        };
    }
    // The worksheet writes the pages' mode and opens the judgment screen and
    // the price dialog from its regions through here.
    clsQNSW::setAdvancedModeSource([this] { return m_advanced; });
    clsQNSW::setRegionActions({[this](clsQNSW &sheet, int16_t tab) { showJudgment(sheet, tab); },
                               [this](clsCompany &company) { showUpdatePrice(&company); }});
    PagePictures::install();
    theViewMgr = this;
}

void clsViewMgr::addView(const QString &key)
{
    auto view = std::make_unique<clsView>(this);
    view->initialize(key);
    // The manager owns the views; the raw pointers from getViewFromKey stay valid for as long as
    // it lives.
    m_views.push_back(std::move(view));
}

void clsViewMgr::setAdvancedMode(bool on)
{
    m_advanced = on;
    SettingsKeys::write(SettingsKeys::UserMode, on ? QStringLiteral("ADVANCED") : QStringLiteral("NOVICE"));
    emit UserModeChange(on);
}

clsView *clsViewMgr::getViewFromKey(const QString &key) const
{
    // Upper-casing gives lookup in any letter case, because initialize stored each key
    // upper-cased.
    const QString upper = key.toUpper();
    for (const auto &view : m_views)
        if (view->viewKey() == upper)
            return view.get();
    return nullptr;
}

void clsViewMgr::RequestView(const QString &key)
{
    if (clsView *view = getViewFromKey(key))
        emit Viewchanged(view);
}

void clsViewMgr::buildPage(const QString &key)
{
    // For example, with the flag on, "GROWTH" renders TOOYOUNGORSMALL into temp.html, while
    // "SUMMARY" and any "WIZ…" key render themselves. The test against "SUMMARY" is
    // case-sensitive; the views pass keys that are already upper-cased.
    const bool substitute = key != QLatin1String("SUMMARY") && m_tooYoungOrSmall && !isWizardPage(key);
    m_pageRenderer->loadPage(substitute ? QStringLiteral("TOOYOUNGORSMALL") : key);
}

void clsViewMgr::companies_companyLoaded(clsCompany *aCompany)
{
    m_companyLoaded = true;
    // A null company still marks a company as loaded but clears the ticker.
    m_ticker = aCompany ? aCompany->Ticker() : QString();
}

void clsViewMgr::showUpdatePrice(clsCompany *company)
{
    ModalWindow::exec<frmPrice>(QApplication::activeWindow(),
                                [company](frmPrice &dialog) { dialog.Register(company); });
}

void clsViewMgr::showView(const QString &viewKey, clsQNSW &worksheet)
{
    ModalWindow::exec<frmView>(QApplication::activeWindow(),
                               [&](frmView &window) { window.initialize(viewKey, &worksheet); });
}

void clsViewMgr::showJudgment(clsQNSW &worksheet, int16_t firstTab)
{
    // With no window installed, the user gets a message instead.
    if (judgmentWindow())
        judgmentWindow()(worksheet, firstTab);
    else
        Msg::box(QStringLiteral("The judgment screen is not available yet."), MsgButtons::Ok, MsgIcon::Information);
}

void clsViewMgr::showMaintenance()
{
    if (maintenanceWindow())
        maintenanceWindow()();
    // dbChanged is raised even when no maintenance window is installed.
    if (m_companies)
        emit m_companies->dbChanged();
}

void clsViewMgr::setJudgmentWindow(std::function<void(clsQNSW &, int16_t)> showModal)
{
    judgmentWindow() = std::move(showModal);
}

void clsViewMgr::setMaintenanceWindow(std::function<void()> showModal)
{
    maintenanceWindow() = std::move(showModal);
}

void clsViewMgr::setWizardWindow(std::function<void(clsQNSW &, clsCollector &)> showModal)
{
    wizardWindow() = std::move(showModal);
}

void clsViewMgr::showWebLinks(const QString &companyName, const QString &companyURL, bool companyIsLoaded,
                              const QString &ticker)
{
    ModalWindow::exec<frmWebLinks>(QApplication::activeWindow(), [&](frmWebLinks &dialog) {
        // When no company is loaded, the dialog opens without company information.
        if (companyIsLoaded)
            dialog.initCompanyWebInfo(companyName, companyURL, companyIsLoaded, ticker);
    });
}
