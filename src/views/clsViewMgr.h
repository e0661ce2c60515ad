#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class clsCompanies;
class clsCollector;
class clsCompany;
class clsParcePage;
class clsQNSW;
class clsView;

// The registry of the HTML views and the user mode. It listens to the
// companies facade from its construction on, so that it learns of a loaded
// company before the main window does. It owns one view per view key and the
// one page renderer, and it is the door to the dialogs that the windows, the
// worksheet and the judgment screen open (the worksheet's and the facade's
// once it is bound).
class clsViewMgr : public QObject
{
    Q_OBJECT
  public:
    explicit clsViewMgr(clsCompanies *companies, QObject *parent = nullptr);
    ~clsViewMgr() override;

    // Makes this manager the program's (theViewMgr), the door that its
    // companies facade (its hooks) and the worksheet (its region actions) open
    // their windows through and the source of the pages' mode, and puts the
    // pages' pictures in place. The start-up wiring binds the manager the
    // start made; the hooks, actions and mode bound before come back when
    // this one goes.
    void bind();

    QString currentCompanyTicker() const { return m_ticker; }
    bool isCompanyLoaded() const { return m_companyLoaded; }

    // Doors to the dialogs: each shows its dialog modally and returns when it
    // has closed.
    void showUpdatePrice(clsCompany *company);
    // The worksheet window on a view key of the worksheet; the companies
    // facade's ShowForm opens it.
    static void showView(const QString &viewKey, clsQNSW &worksheet);
    // The judgment screen on the worksheet at a tab: 0 growth, 1 historical
    // P/Es, 2 forecast P/Es, 3 business model, 4 margins.
    void showJudgment(clsQNSW &worksheet, int16_t firstTab);
    // The maintenance list, then dbChanged, so that the company list reloads.
    void showMaintenance();
    // The company's information only when `companyIsLoaded`; its links take
    // `ticker` (the shown company's), else the ticker of the company loaded last.
    void showWebLinks(const QString &companyName, const QString &companyURL, bool companyIsLoaded,
                      const QString &ticker = QString());
    // The windows of the judgment screen and the maintenance list live above
    // this library, which installs them once; until then their doors open nothing.
    static void setJudgmentWindow(std::function<void(clsQNSW &worksheet, int16_t firstTab)> showModal);
    static void setMaintenanceWindow(std::function<void()> showModal);
    // The judgment wizard the companies facade runs on a new company's
    // worksheet; a discarded one puts "Discard" = True into parms.
    static void setWizardWindow(std::function<void(clsQNSW &worksheet, clsCollector &parms)> showModal);

    // Renders the page of a key into companyviews: summary.html for
    // "SUMMARY", temp.html for any other key. While the loaded company is too
    // young or too small every study page but the summary is TOOYOUNGORSMALL.
    void buildPage(const QString &key);

    bool AdvancedMode() const { return m_advanced; }
    // Stores the mode, writes [Setup] UserMode and raises UserModeChange.
    void setAdvancedMode(bool on);

    // The view of a key in any letter case; none for a key that names no view.
    clsView *getViewFromKey(const QString &key) const;
    // Raises Viewchanged with the view of the key; nothing for a key that
    // names no view.
    void RequestView(const QString &key);

    bool TooYoungOrSmall() const { return m_tooYoungOrSmall; }
    void setTooYoungOrSmall(bool on) { m_tooYoungOrSmall = on; }

  signals:
    void Viewchanged(clsView *view);
    void UserModeChange(bool advanced);

  private:
    void companies_companyLoaded(clsCompany *aCompany);
    void addView(const QString &key);

    QPointer<clsCompanies> m_companies;
    // What bind() replaced, put back when the manager goes; none while unbound.
    struct Replaced;
    std::unique_ptr<Replaced> m_replaced;
    std::vector<std::unique_ptr<clsView>> m_views;
    std::unique_ptr<clsParcePage> m_pageRenderer;
    bool m_advanced = false;
    bool m_tooYoungOrSmall = false;
    bool m_companyLoaded = false;
    QString m_ticker;
};

// The one instance, once bound; none again when it goes.
extern clsViewMgr *theViewMgr;
