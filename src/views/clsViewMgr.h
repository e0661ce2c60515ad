#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class clsCompanies;
class clsCompany;
class clsQNSW;

// The registry of the HTML views and the user mode. It listens to the
// companies facade from its construction on, so that it learns of a loaded
// company before the main window does.
class clsViewMgr : public QObject
{
    Q_OBJECT
public:
    explicit clsViewMgr(clsCompanies *companies, QObject *parent = nullptr);
    ~clsViewMgr() override;

    bool AdvancedMode() const { return m_advanced; }
    // Stores the mode, writes [Setup] UserMode and raises UserModeChange.
    void setAdvancedMode(bool on);

    bool TooYoungOrSmall() const { return m_tooYoungOrSmall; }
    void setTooYoungOrSmall(bool on) { m_tooYoungOrSmall = on; }

    bool isCompanyLoaded() const { return m_companyLoaded; }
    QString currentCompanyTicker() const { return m_ticker; }

    // Doors to the dialogs: each shows its dialog modally and returns when it
    // has closed.
    void showUpdatePrice(clsCompany *company);
    // The worksheet window on a view key of the worksheet; the companies
    // facade's ShowForm opens it.
    static void showView(const QString &viewKey, clsQNSW &worksheet);
    // The company's information only when `companyIsLoaded`; its links take
    // `ticker` (the shown company's), else the ticker of the company loaded last.
    void showWebLinks(const QString &companyName, const QString &companyURL, bool companyIsLoaded,
                      const QString &ticker = QString());
    // The maintenance list, then dbChanged, so that the company list reloads.
    void showMaintenance();
    // The maintenance list lives above this library, which installs it once.
    static void setMaintenanceWindow(std::function<void()> showModal);

signals:
    void UserModeChange(bool advanced);

private:
    void companies_companyLoaded(clsCompany *aCompany);

    QPointer<clsCompanies> m_companies;
    bool m_advanced = false;
    bool m_tooYoungOrSmall = false;
    bool m_companyLoaded = false;
    QString m_ticker;
};

extern clsViewMgr *theViewMgr;
