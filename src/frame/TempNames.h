#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The names under which the program writes a file before it is whole. Every
// writer takes its name from here, and the start's clean-up removes only what
// matches here: the data folder may be any folder the user names, and a file
// of the user's that merely looks alike is never touched.
namespace TempNames
{

// A file written anew, beside its target: ".<name>.quarrin-" and six random
// letters or digits.
QString atomic(const QString &target);
// A database built beside its target and renamed into place once whole.
QString seed(const QString &target);
// The finder database copied in beside its target.
QString restore(const QString &target);
// A dated database copy while the engine writes it.
QString part(const QString &target);
// What the database engine keeps beside a file while it writes it.
QString journal(const QString &database);

// The dated copies' names, whose part() is temporary:
// "<stem>yyyyMMdd-HHmmss<ending>", with "-<n>" before the ending for the n-th
// name of one second (n > 1);
QString dated(const QString &stem, const QDateTime &when, int n, const QString &ending);
// and as a pattern, `stem` and `ending` being plain text.
QString datedPattern(const QString &stem, const QString &ending);
// The pattern of part() of a name that `pattern` matches, or of its journal.
QString partPattern(const QString &pattern);

// The folders of the data folder that the program writes in ("" for the
// folder itself).
const QStringList &folders();
// Whether a plain file `name` in `folder` is a temporary file of the
// program's own that a run ended half way left behind; never outside folders().
bool isLeftBehind(const QString &folder, const QString &name);

} // namespace TempNames
