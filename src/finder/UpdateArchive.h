#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The finder update's archive. Only the update log leaves it: the one entry
// whose base name is company.log (any letter case), inflated into a temporary
// file beside the target and renamed in once whole. Every other entry is
// named and passed over, so an archive can never write anywhere else.
class UpdateArchive
{
  public:
    static constexpr qint64 kLogCap = 64LL * 1024 * 1024;

    struct Result {
        bool ok = false;
        // Log lines: the entries passed over, then on failure why.
        QStringList lines;
    };

    // `tail`, an archive's last bytes, holds the end of its directory: an
    // archive cut short does not.
    static bool endsWhole(QByteArrayView tail);

    // `cap`: the most bytes the log may inflate to.
    static Result extractLog(const QString &archivePath, const QString &logPath, qint64 cap = kLogCap);
};
