#include "clsViewMgr.h"

#include "SettingsKeys.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsQNSW.h"
#include "frmPrice.h"
#include "frmView.h"
#include "frmWebLinks.h"

#include <QApplication>

clsViewMgr *theViewMgr = nullptr;

namespace
{

std::function<void()> &maintenanceWindow()
{
    static std::function<void()> show;
    return show;
}

} // namespace

clsViewMgr::clsViewMgr(clsCompanies *companies, QObject *parent) : QObject(parent), m_companies(companies)
{
    if (m_companies) {
        connect(m_companies, &clsCompanies::companyLoaded, this, &clsViewMgr::companies_companyLoaded);
        m_companies->hooks.setTooYoungOrSmall = [this](bool on) { setTooYoungOrSmall(on); };
        m_companies->hooks.showView = [](const QString &viewKey, clsQNSW &worksheet) { showView(viewKey, worksheet); };
    }
    // A click on a worksheet's price cell; the judgment screen is not there yet.
    clsQNSW::setRegionActions({nullptr, [this](clsCompany &company) { showUpdatePrice(&company); }});
    setAdvancedMode(SettingsKeys::flag(SettingsKeys::UserMode));
    theViewMgr = this;
}

clsViewMgr::~clsViewMgr()
{
    clsQNSW::setRegionActions({});
    if (m_companies) {
        m_companies->hooks.setTooYoungOrSmall = nullptr;
        m_companies->hooks.showView = nullptr;
    }
    if (theViewMgr == this)
        theViewMgr = nullptr;
}

void clsViewMgr::setAdvancedMode(bool on)
{
    m_advanced = on;
    SettingsKeys::write(SettingsKeys::UserMode, on ? QStringLiteral("ADVANCED") : QStringLiteral("NOVICE"));
    emit UserModeChange(on);
}

void clsViewMgr::companies_companyLoaded(clsCompany *aCompany)
{
    m_companyLoaded = true;
    m_ticker = aCompany ? aCompany->Ticker() : QString();
}

void clsViewMgr::showUpdatePrice(clsCompany *company)
{
    // Held loosely: the window it belongs to may close while it is open.
    QPointer<frmPrice> dialog = new frmPrice(QApplication::activeWindow());
    dialog->Register(company);
    dialog->exec();
    delete dialog;
}

void clsViewMgr::showView(const QString &viewKey, clsQNSW &worksheet)
{
    QPointer<frmView> window = new frmView(QApplication::activeWindow());
    window->initialize(viewKey, &worksheet);
    window->exec();
    delete window;
}

void clsViewMgr::showWebLinks(const QString &companyName, const QString &companyURL, bool companyIsLoaded,
                              const QString &ticker)
{
    QPointer<frmWebLinks> dialog = new frmWebLinks(QApplication::activeWindow());
    if (companyIsLoaded)
        dialog->initCompanyWebInfo(companyName, companyURL, companyIsLoaded, ticker);
    dialog->exec();
    delete dialog;
}

void clsViewMgr::setMaintenanceWindow(std::function<void()> showModal)
{
    maintenanceWindow() = std::move(showModal);
}

void clsViewMgr::showMaintenance()
{
    if (maintenanceWindow())
        maintenanceWindow()();
    if (m_companies)
        emit m_companies->dbChanged();
}
