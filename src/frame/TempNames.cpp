/*
 * Builds the names under which writers put files before they are whole, and recognises such files
 * when they are found later. The name builders add fixed suffixes (seed, restore, part, journal)
 * or a dot-prefixed random name to a target. The pattern builders turn the same pieces into
 * regular expressions, so a writer and the clean-up that scans for leftovers share one definition.
 * isLeftBehind first checks the folder against folders(), then tries the random-name form, then
 * the forms particular to that folder.
 */
#include "TempNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace TempNames
{

namespace
{

// The program's mark in the name of a file written anew: "quarrin-" and
// the random part.
const QString kMark = QStringLiteral("quarrin-");
constexpr int kRandomLength = 6;
// The 62 letters and digits the random part is drawn from; sizeof also counts the closing NUL,
// which atomic() leaves out by subtracting 1.
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const QString kRandomPattern = QStringLiteral("[A-Za-z0-9]{%1}").arg(kRandomLength);

// Patterns are built from plain text pieces through this, so a "." in a stem or ending matches
// only a dot.
QString escaped(const QString &text)
{
    return QRegularExpression::escape(text);
}

QRegularExpression anchored(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// The names that earlier versions wrote anew as ".<name>.XXXXXX", without
// the mark, per folder: a name of that form is the program's own only where
// <name> is one of these.
bool writtenByEarlierVersions(const QString &folder, const QString &name)
{
    // These lists decide only names whose random part lacks the mark; in the images folder the
    // meter bitmaps of any number count, and so does any file of the same name in the resource
    // folder.
    if (folder.isEmpty())
        return QStringList{QStringLiteral("qn.ini"),       QStringLiteral("qninfo.ini"),  QStringLiteral("service.ini"),
                           QStringLiteral("HTTPCtrl.ini"), QStringLiteral("Company.ini"), QStringLiteral("Company.zip"),
                           QStringLiteral("company.log"),  QStringLiteral("QNOut.txt")}
            .contains(name);
    if (folder == QLatin1String("companyviews"))
        return QStringList{QStringLiteral("Company.txt"), QStringLiteral("summary.html"), QStringLiteral("temp.html")}
            .contains(name);
    if (folder == QLatin1String("companyviews/images"))
        return anchored(QStringLiteral("(?:quality|growth)Meter[0-9]+\\.bmp")).match(name).hasMatch() ||
               QDir(QStringLiteral(":/companyviews/images")).entryList(QDir::Files).contains(name);
    return false;
}

} // namespace

QString atomic(const QString &target)
{
    const QFileInfo info(target);
    QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + kMark;
    for (int i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))]);
    return name;
}

QString seed(const QString &target)
{
    return target + QStringLiteral(".seed");
}

QString restore(const QString &target)
{
    return target + QStringLiteral(".restore");
}

QString part(const QString &target)
{
    return target + QStringLiteral(".part");
}

QString journal(const QString &database)
{
    return database + QStringLiteral("-journal");
}

QString dated(const QString &stem, const QDateTime &when, int n, const QString &ending)
{
    // An n of 1 or less adds nothing: the first name of a second has no counter and the second one
    // gets "-2".
    const QString counter = n > 1 ? QStringLiteral("-%1").arg(n) : QString();
    return stem + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + counter + ending;
}

QString datedPattern(const QString &stem, const QString &ending)
{
    return escaped(stem) + QStringLiteral("[0-9]{8}-[0-9]{6}(?:-[0-9]+)?") + escaped(ending);
}

QString partPattern(const QString &pattern)
{
    // A name matching `pattern`, then ".part", then optionally "-journal":
    // "QN-<stamp>.MDB.part-journal" matches when `pattern` matches "QN-<stamp>.MDB".
    return QStringLiteral("(?:%1)%2(?:%3)?").arg(pattern, escaped(part(QString())), escaped(journal(QString())));
}

const QStringList &folders()
{
    static const QStringList all = {QString(), QStringLiteral("CompDB"), QStringLiteral("companyviews"),
                                    QStringLiteral("companyviews/images")};
    return all;
}

bool isLeftBehind(const QString &folder, const QString &name)
{
    // Made once: the data folder may be one the user named, of many files.
    static const QRegularExpression anew =
        anchored(QStringLiteral("\\.(.+)\\.(%1)?%2").arg(escaped(kMark), kRandomPattern));
    // An earlier version's check that files can be made in the data folder.
    static const QRegularExpression probe = anchored(QStringLiteral("\\.") + escaped(kMark) + kRandomPattern);
    static const QRegularExpression libraryCopy =
        anchored(partPattern(datedPattern(QStringLiteral("QN-"), QStringLiteral(".MDB"))));
    static const QRegularExpression finderBackup =
        anchored(partPattern(datedPattern(QString(), QStringLiteral("db.mdb"))));

    if (!folders().contains(folder))
        return false;
    // Capture 1 is the target's name and capture 2 the mark. With the mark the file is always the
    // program's; without it, only a name that writtenByEarlierVersions lists for this folder
    // counts. So ".qn.ini.Ab12Cd" in the data folder is a leftover and ".notes.txt.Ab12Cd" is not.
    if (const QRegularExpressionMatch m = anew.match(name); m.hasMatch())
        return m.hasCaptured(2) || writtenByEarlierVersions(folder, m.captured(1));

    // In CompDB only dated database backups in their part form count, as "<stamp>db.mdb.part" or
    // its "-journal".
    if (folder == QLatin1String("CompDB"))
        return finderBackup.match(name).hasMatch();
    // The two remaining subfolders have no temporary form other than the random one.
    if (!folder.isEmpty())
        return false;
    if (probe.match(name).hasMatch() || libraryCopy.match(name).hasMatch())
        return true;
    const QString library = QStringLiteral("QN.MDB");
    const QString finder = QStringLiteral("Company.mdb");
    // The seeds of both databases, the finder's restore copy and the seed of that restore copy,
    // each also with "-journal" added.
    for (const QString &copy : {seed(library), seed(finder), restore(finder), seed(restore(finder))})
        if (name == copy || name == journal(copy))
            return true;
    return false;
}

} // namespace TempNames
