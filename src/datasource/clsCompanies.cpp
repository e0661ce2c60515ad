/*
 * Routes every company load, save, update and delete through one facade. The load methods fetch a
 * company from the library through LibraryStore or from the web, and pass it to loadCompany, which
 * may run the wizard through hooks and announces it with companyLoaded while keeping ownership in
 * m_loaded. Each load entry point raises m_loading through a scoped rollback, so a second load
 * during a wait returns at once. Saves and deletes report through message boxes or dbChanged.
 */
#include "clsCompanies.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "BlockingWork.h"
#include "CollectorKeys.h"
#include "DataSourceWindows.h"
#include "LibraryStore.h"
#include "Module1.h"
#include "Notifier.h"
#include "SettingsKeys.h"
#include "WaitCursor.h"
#include "clsCollector.h"
#include "clsLibMgr.h"
#include "clsQNSW.h"
#include "clsWebResourceMgr.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QScopedValueRollback>

clsCompanies *theCompanies = nullptr;

namespace
{

QString viewFile(const QString &name)
{
    return AppPaths::file(QStringLiteral("companyviews/") + name);
}

} // namespace

clsCompanies::clsCompanies(QObject *parent) : QObject(parent)
{
}

// Clears the global only when it still points here, so destroying a facade that was never bound
// leaves the bound one in place.
clsCompanies::~clsCompanies()
{
    if (theCompanies == this)
        theCompanies = nullptr;
}

void clsCompanies::bind()
{
    theCompanies = this;
}

void clsCompanies::ShowForm(const QString &viewKey, clsQNSW &worksheet)
{
    if (hooks.showView)
        hooks.showView(viewKey, worksheet);
}

void clsCompanies::savecompany(clsCompany &company)
{
    // A failed save shows no confirmation and emits no dbChanged.
    if (!company.Save())
        return;
    showSaveConfirmation(company.name());
    emit dbChanged();
}

void clsCompanies::showSaveConfirmation(const QString &companyName)
{
    if (DataSourceWindows *windows = DataSourceWindows::installed()) {
        const BlockingWork busy;
        windows->confirmSave(companyName);
    }
}

qint64 clsCompanies::getCompanyIDFromTicker(const QString &ticker)
{
    return LibraryStore::getCompanyIDFromTicker(ticker);
}

std::unique_ptr<clsCompany> clsCompanies::getCompanyFromWebByTicker(const QString &ticker)
{
    auto company = std::make_unique<clsCompany>();
    bool ok;
    {
        // The wait cursor lives only for the download and parse, and is gone before the caller
        // sees the result.
        WaitCursor wait;
        ok = company->initByTickerFromWeb(ticker);
    }
    return ok ? std::move(company) : nullptr;
}

void clsCompanies::loadCompanyFromDBById(qint64 id)
{
    if (m_loading)
        return;
    // QScopedValueRollback puts m_loading back to false however loadCompany returns; this entry
    // always passes "NoWizard".
    const QScopedValueRollback loading(m_loading, true);
    loadCompany(getCompanyFromDBByID(id), QStringLiteral("NoWizard"));
}

void clsCompanies::loadCompanyFromDBByTicker(const QString &ticker)
{
    if (m_loading)
        return;
    const QScopedValueRollback loading(m_loading, true);
    // Unlike the id form, this one leaves the wizard to the ShowWiz setting.
    loadCompany(getCompanyFromDBByTicker(ticker));
}

void clsCompanies::loadCompanyFromWebByTicker(const QString &ticker)
{
    if (m_loading)
        return;
    const QScopedValueRollback loading(m_loading, true);
    auto company = getCompanyFromWebByTicker(ticker);
    if (company)
        loadCompany(std::move(company));
}

void clsCompanies::loadCompanyFromWebByTickerNoWait(const QString &ticker)
{
    if (m_loading)
        return;
    const QScopedValueRollback loading(m_loading, true);
    // Same as loadCompanyFromWebByTicker but without the wizard; a null result is dropped inside
    // loadCompany.
    loadCompany(getCompanyFromWebByTicker(ticker), QStringLiteral("NoWizard"));
}

void clsCompanies::loadCompany(std::unique_ptr<clsCompany> company, std::optional<QString> noWizard)
{
    // A company that came while the program ends is dropped with the study.
    if (!company || BlockingWork::programEnding())
        return;
    // The wizard runs only when no noWizard value was given and the ShowWiz flag is on; a
    // discarded wizard ends the load, and the company is destroyed on return.
    if (!noWizard) {
        if (SettingsKeys::flag(SettingsKeys::ShowWiz) && !showWiz(*company))
            return;
    }
    if (hooks.setTooYoungOrSmall)
        hooks.setTooYoungOrSmall(!(company->BigEnough() && company->OldEnough()));
    // The previous company lives until every listener has moved to the new one.
    std::unique_ptr<clsCompany> previous = std::move(m_loaded);
    m_loaded = std::move(company);
    emit companyLoaded(m_loaded.get());
}

bool clsCompanies::showWiz(clsCompany &company)
{
    const QString current = viewFile(QStringLiteral("Company.txt"));
    const QString old = viewFile(QStringLiteral("OldCompany.txt"));
    // Only a copy made here is put back: an OldCompany.txt left by an earlier
    // run belongs to no one.
    bool copied = false;
    // Any OldCompany.txt is removed first because QFile::copy does not overwrite an existing file,
    // so the copy could not succeed otherwise.
    if (Module1::fileExists(current)) {
        QFile::remove(old);
        copied = QFile::copy(current, old);
    }
    // The meter pictures the kept script names go back with it: the wizard's
    // worksheet writes its own into the same slots.
    QList<QPair<QString, QByteArray>> meters;
    if (copied) {
        for (const QString &picture : clsQNSW::meterPictureFiles()) {
            QFile file(picture);
            if (file.open(QIODevice::ReadOnly))
                meters.append({picture, file.readAll()});
        }
    }

    bool discarded = false;
    {
        // Scoped so the worksheet and collector are gone before the saved files are put back; only
        // Discard is read from the collector.
        clsCollector parms;
        clsQNSW worksheet;
        worksheet.setWritesViewData(true);
        worksheet.setCompany(&company);
        if (hooks.runWizard)
            hooks.runWizard(worksheet, parms);
        discarded = parms.itemIsTrue(CollectorKeys::Discard);
    }

    // Company.txt is replaced only when the backup still exists, and OldCompany.txt is removed
    // only after the copy back succeeded, so a failed copy keeps the backup on disk.
    if (copied && Module1::fileExists(old)) {
        QFile::remove(current);
        if (QFile::copy(old, current))
            QFile::remove(old);
        for (const auto &[picture, bytes] : std::as_const(meters))
            AtomicFile::writeAll(picture, bytes, false);
    }
    return !discarded;
}

std::unique_ptr<clsCompany> clsCompanies::getCompanyFromDBByID(qint64 id)
{
    return LibraryStore::getCompanyFromDBByID(id);
}

std::unique_ptr<clsCompany> clsCompanies::getCompanyFromDBByTicker(const QString &ticker)
{
    return LibraryStore::getCompanyFromDBByTicker(ticker);
}

bool clsCompanies::UpdateCompanyFromDBByID(qint64 companyIdToUpdate)
{
    auto company = getCompanyFromDBByID(companyIdToUpdate);
    if (!company)
        return false;
    // The price-failure counter is read before the update so that a failure during it shows as a
    // changed count.
    const quint64 priceFailures = theWebResourceMgr ? theWebResourceMgr->priceFailures() : 0;
    if (!company->updateFromWeb())
        return false;
    // Without its current price the update is not done: the company keeps
    // its saved copy and is tried again.
    if (theWebResourceMgr && theWebResourceMgr->priceFailures() != priceFailures)
        return false;
    // Its downloads may have been cut short by the program's end.
    if (BlockingWork::programEnding())
        return false;
    {
        // A throw-away worksheet: the study is computed and written back into
        // the company, the shown pages stay the main window's.
        clsQNSW worksheet;
        worksheet.setCompany(company.get());
    }
    return company->Save();
}

bool clsCompanies::DeleteCompanyFromDBByID(qint64 CompanyIDToDelete)
{
    // A read-only library is reported with its reason, and no delete is tried.
    if (theLibMgr && theLibMgr->readOnly()) {
        Msg::box(QStringLiteral("The company could not be deleted: ") + theLibMgr->cannotBeWrittenText() +
                     QLatin1Char('.'),
                 MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // LibraryStore runs the four deletes in one transaction, so on failure the message can say the
    // database was left as it was.
    if (LibraryStore::DeleteCompanyFromDBByID(CompanyIDToDelete))
        return true;
    Msg::box(QStringLiteral("The company could not be deleted. Your Quarrin database was left as it was."),
             MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}
