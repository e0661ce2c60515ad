#pragma once

#include "DownloadBounds.h"
#include "UpdateArchive.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class CompanyDatabase;
class CompanyLogRecord;
class LibTransaction;
class QSqlError;
class UpdateLogWindow;

// The finder database's online update: when the data service announces a
// newer version than the database holds, downloads the archive, takes the
// update log out of it and applies the log's sections, each in a transaction
// of its own, after a backup copy of the database. The log window shows the
// run; it is modal once the run completed and stays open modeless after an
// aborted run.
class clsUpdateCompDB
{
  public:
    clsUpdateCompDB();
    ~clsUpdateCompDB();
    clsUpdateCompDB(const clsUpdateCompDB &) = delete;
    clsUpdateCompDB &operator=(const clsUpdateCompDB &) = delete;

    // The whole run. Returns after the user closed the log of a completed
    // run, and at once when nothing is announced or the run was aborted; a
    // close of the main window stops the run at its next step and closes
    // the log of a completed run without waiting (the program ends). A
    // download that came but could not be written is said, naming the file
    // and the cause: in the log, or before the log opens in a message.
    // True when the database is as announced afterwards: nothing newer was
    // announced, or the run completed; false when the announcement could not
    // be read or the run did not complete, so that it is tried again.
    bool UpdateCompanyDB();
    // True while a run is under way: no second run starts, and the finder
    // must not search the database meanwhile.
    static bool isRunning();

    // What the update's downloads may take. The announcement is a settings
    // line or two. The archive holds one short line per listed company,
    // zipped: a few megabytes at most, so 64 MiB is far past any, and a
    // quarter of an hour carries a few megabytes over a slow line.
    static constexpr DownloadBounds kAnnouncementBounds{64 * 1024, 30 * 1000, &BodyEnd::lineEnded};
    static constexpr DownloadBounds kArchiveBounds{64 * 1024 * 1024, 15 * 60 * 1000, &UpdateArchive::endsWhole};

    // The service announces a version newer than the database's.
    bool isUpdateAvailable();
    // The last check could not open the database: the user refused its
    // restore, or the data folder cannot hold it (and the user was told).
    bool databaseUnusable() const { return m_databaseUnusable; }
    bool downloadUpdate();
    bool unzipUpdate();
    // Applies company.log of the data folder; false when a record or the
    // database stopped it (the section in work is undone, earlier ones stay).
    bool applyUpdateLog();

    // The log as the window shows it, lines ended by CR LF.
    QString logText() const { return m_log; }
    // The log window of the last run while it is open.
    UpdateLogWindow *form() const { return m_shown ? m_shownForm : nullptr; }

  private:
    struct Statements;

    void appendLog(const QString &line);
    void appendText(const QString &text);
    void letMessagesThrough(bool onlyNowAndThen = false);
    void endAborted();
    QString updateUrl(const QString &file) const;
    static void removeUpdateFiles(const QStringList &lowerNames);

    // Whether the record's section applies; nullopt when the database failed.
    std::optional<bool> applyVersionRecord(const CompanyLogRecord &r);
    bool applyDeletionRecord(const CompanyLogRecord &r);
    bool applyAdditionRecord(const CompanyLogRecord &r);
    std::optional<qint64> getIndustryId(const QString &industry);
    std::optional<qint64> lookUpIndustry(const QString &key);
    bool addLineWords(qint64 companyId, const QString &name);
    bool addNameWords(qint64 companyId, const QString &name);
    bool addLineWord(qint64 companyId, const QString &word);
    bool endSection();
    bool fail(const QSqlError &error);
    double databaseVersion() const;
    bool stopAt(int lineNo, const QString &why);
    void reportVersionShortfall();

    std::unique_ptr<UpdateLogWindow> m_form;
    UpdateLogWindow *m_shownForm = nullptr;
    QPointer<QObject> m_shown; // the same window, gone once it was closed
    QString m_log;
    std::optional<double> m_announced;
    // The announcement, or the version it is compared with, could not be read.
    bool m_checkFailed = false;
    bool m_databaseUnusable = false;
    // The last download came but could not be written: "<file> could not be
    // written: <cause>".
    QString m_fileProblem;
    QElapsedTimer m_sincePump;

    // While the log is applied.
    std::shared_ptr<CompanyDatabase> m_db;
    std::unique_ptr<Statements> m_sql;
    std::unique_ptr<LibTransaction> m_section;
    QString m_sectionVersion;
    QString m_engineError;
    QHash<QString, qint64> m_industries; // folded industry -> id, for this run
};
