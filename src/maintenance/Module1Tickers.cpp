#include "Module1Tickers.h"

#include "AppPaths.h"
#include "BlockingWork.h"
#include "LibraryStore.h"
#include "Notifier.h"
#include "Service.h"
#include "clsCompanies.h"
#include "clsQNSW.h"

#include <QFile>
#include <QStringList>

namespace Module1
{

namespace
{

// Tickers as the file holds them; a line no ticker could be is cut short and
// its control characters blanked, so that the message stays readable.
QString shownTicker(const QString &ticker)
{
    constexpr qsizetype kLongest = 40;
    QString shown = ticker.left(kLongest);
    for (QChar &ch : shown)
        if (!ch.isPrint())
            ch = QLatin1Char(' ');
    return ticker.size() > kLongest ? shown + QStringLiteral("...") : shown;
}

QStringList tickerLines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList tickers;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString ticker = tab >= 0 ? line.left(tab) : line.trimmed();
        if (!ticker.trimmed().isEmpty())
            tickers << ticker;
    }
    return tickers;
}

void tell(const QString &text)
{
    // A ticker cut short by a close of the main window is not told: the
    // program ends.
    if (!BlockingWork::programEnding())
        Msg::box(text, MsgButtons::Ok, MsgIcon::None);
}

void addCompany(Service &job, const QString &ticker)
{
    std::unique_ptr<clsCompany> company = theCompanies->getCompanyFromWebByTicker(ticker.trimmed());
    job.setStatusText(QStringLiteral("Adding ... \r\n") + ticker);
    bool saved = false;
    if (company) {
        // Computes the study and writes its results into the company before the save.
        clsQNSW sheet;
        sheet.setCompany(company.get());
        saved = company->Save();
    }
    if (!saved)
        tell(shownTicker(ticker) + QStringLiteral(" was not added."));
}

} // namespace

void updateTickersFromFile(Service &job)
{
    const QString path = AppPaths::file(QStringLiteral("export.csv"));
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        Msg::box(QStringLiteral("The ticker list \"%1\" could not be read (%2). No company was updated.")
                     .arg(path, file.errorString()),
                 MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    file.close();
    if (!theCompanies)
        return;

    const QStringList tickers = tickerLines(bytes);
    for (const QString &ticker : tickers) {
        if (job.canceled())
            break;
        // Only a ticker the facade takes and the library can hold goes to the
        // service: anything else in the file reaches no path or address.
        if (!LibraryStore::holdsTicker(ticker.trimmed())) {
            tell(shownTicker(ticker) + QStringLiteral(" was not added."));
            continue;
        }
        const qint64 id = theCompanies->getCompanyIDFromTicker(ticker);
        if (id <= 0) {
            addCompany(job, ticker);
            continue;
        }
        job.setStatusText(QStringLiteral("Updating ... \r\n") + ticker);
        if (!theCompanies->UpdateCompanyFromDBByID(id))
            tell(shownTicker(ticker) + QStringLiteral(" was not updated."));
    }
}

} // namespace Module1
