#pragma once

#include "clsCompany.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class clsCollector;
class clsQNSW;

// The one object through which windows and jobs get a company into memory and
// back to the library: retrieve, open, save, update, delete, the judgment
// wizard and the worksheet view window. companyLoaded reaches its listeners in
// the order they connected (the view manager connects before the main window).
//
// One load at a time: a load asked for while another one waits (for the
// network, the wizard) is refused without a word, so that it can neither say
// the company was not found nor replace the screen under the first one.
//
// Ownership: a company announced by companyLoaded is kept alive by the facade
// until the next one has been announced, so listeners may hold the pointer
// until then.
class clsCompanies : public QObject
{
    Q_OBJECT
  public:
    // Stand-ins for windows of later subsystems; an unset hook does nothing
    // (a wizard that does not run counts as not discarded).
    struct Hooks {
        // Shows the judgment wizard modally; a discarded wizard puts "Discard"
        // = True into parms.
        std::function<void(clsQNSW &worksheet, clsCollector &parms)> runWizard;
        // Shows the worksheet view window modally.
        std::function<void(const QString &viewKey, clsQNSW &worksheet)> showView;
        // The view manager's TooYoungOrSmall.
        std::function<void(bool)> setTooYoungOrSmall;
    };

    explicit clsCompanies(QObject *parent = nullptr);
    ~clsCompanies() override;

    // Makes this facade the program's (theCompanies), which windows and jobs
    // reach from anywhere. The start-up wiring binds the one the start made.
    void bind();

    Hooks hooks;

    void ShowForm(const QString &viewKey, clsQNSW &worksheet);
    void savecompany(clsCompany &company);
    qint64 getCompanyIDFromTicker(const QString &ticker);
    std::unique_ptr<clsCompany> getCompanyFromWebByTicker(const QString &ticker);
    void loadCompanyFromDBById(qint64 id);
    void loadCompanyFromDBByTicker(const QString &ticker);
    void loadCompanyFromWebByTicker(const QString &ticker);
    void loadCompanyFromWebByTickerNoWait(const QString &ticker);
    // noWizard: any value, even an empty text, suppresses the wizard.
    void loadCompany(std::unique_ptr<clsCompany> company, std::optional<QString> noWizard = std::nullopt);
    bool showWiz(clsCompany &company);
    std::unique_ptr<clsCompany> getCompanyFromDBByID(qint64 id);
    std::unique_ptr<clsCompany> getCompanyFromDBByTicker(const QString &ticker);
    bool UpdateCompanyFromDBByID(qint64 companyIdToUpdate);
    bool DeleteCompanyFromDBByID(qint64 CompanyIDToDelete);

    // The company last announced by companyLoaded, or nullptr.
    clsCompany *loadedCompany() const { return m_loaded.get(); }

  signals:
    void companyLoaded(clsCompany *aCompany);
    void dbChanged();

  private:
    void showSaveConfirmation(const QString &companyName);

    std::unique_ptr<clsCompany> m_loaded;
    bool m_loading = false;
};

// The one instance, once bound; none again when it goes.
extern clsCompanies *theCompanies;
