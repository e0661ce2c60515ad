#include "clsSvsExportCompanies.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "BlockingWork.h"
#include "Globals.h"
#include "MarkedCompanies.h"
#include "Notifier.h"
#include "VbMath.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QList>
#include <memory>

clsSvsExportCompanies::clsSvsExportCompanies() : ServiceJob(QStringLiteral("ExportCompanies"))
{
}

clsSvsExportCompanies::~clsSvsExportCompanies() = default;

void clsSvsExportCompanies::body(Service &job)
{
    if (m_list)
        exportMarked(*m_list, job);
}

void clsSvsExportCompanies::exportMarked(MarkedCompanies &list, Service &job)
{
    const QString path = AppPaths::file(QStringLiteral("QNOut.txt"));
    // A close of the main window that came after the last checkpoint, while
    // the file was opened or finished, is still waiting: one more look lets it
    // through, so that it ends the export without a box as during the walk.
    const auto programEnds = [&job] { return job.canceled() && BlockingWork::programEnding(); };
    const auto cannotWrite = [&path, &programEnds] {
        if (programEnds())
            return;
        Msg::box(QStringLiteral("The export file \"%1\" could not be written. No company was exported.").arg(path),
                 MsgButtons::Ok, MsgIcon::Exclamation);
    };
    // Written beside the old file and put in its place at the end.
    AtomicFile file(path);
    if (!file.open()) {
        cannotWrite();
        return;
    }
    QList<int32_t> exported;
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        if (!list.takeUpRow(row))
            continue;
        job.setStatusText(QStringLiteral("Updating: \r\n") + list.companyName(row));
        std::unique_ptr<clsCompany> company =
            theCompanies ? theCompanies->getCompanyFromDBByID(list.companyId(row)) : nullptr;
        if (company) {
            // A worksheet of its own, which writes no view data for the shown pages.
            clsQNSW sheet;
            sheet.setCompany(company.get());
            const QString sigPe = sheet.SigPe.isNumber() ? Vb::numberToText(sheet.SigPe.toDouble()) : QString();
            // A TAB, CR or LF inside a field would break its line apart, a NUL
            // or another control character cut it short where it is read.
            const QString line = Globals::blankControls(company->Ticker()) + QLatin1Char('\t') +
                                 Globals::blankControls(company->name()) + QLatin1Char('\t') + sigPe +
                                 QLatin1Char('\t') + Vb::singleToText(sheet.QualityIndex) + QStringLiteral("\r\n");
            file.write(line.toUtf8());
            list.rowExported(row, true);
            exported << row;
        }
        if (job.canceled())
            break;
    }
    if (file.commit()) {
        // Ended by a close of the main window as by Cancel, without a word.
        if (programEnds())
            return;
        const qsizetype n = exported.size();
        const QString count = n == 1 ? QStringLiteral("1 company was") : QStringLiteral("%1 companies were").arg(n);
        Msg::box(QStringLiteral("%1 exported to \"%2\".").arg(count, path), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // Nothing reached the file: the exported rows are marked again, as they were.
    for (int32_t row : exported)
        list.rowExported(row, false);
    cannotWrite();
}
