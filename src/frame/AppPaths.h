#pragma once

#include <QString>

// The data folder holds every file the program keeps (settings, databases,
// generated pages): $QUARRIN_HOME when set, else "quarrin" in the per-user
// data location ($XDG_DATA_HOME, by default ~/.local/share). It is read on
// every call, so that tests can point each case at a folder of its own, and
// made only by prepareDataDir(), once, at the start.
namespace AppPaths
{

QString dataDir();
// A file or folder inside the data folder; "/" separates parts of `name`.
QString file(const QString &name);

// Makes the data folder when it is missing (owner-only, like every folder made
// on the way) and checks that files can be made in it. An empty text when the
// folder can be used, else a message that names it and says what is wrong.
QString prepareDataDir();

// Every file and folder the program makes in the data folder is its owner's
// alone, whatever the mode of a folder that was there before:
// a folder and every missing one on the way, made owner-only; true when it is
// there.
bool makeFolder(const QString &dir);
// A file that another writer keeps (a database engine, a lock), and that an
// earlier version may have made readable by all, made the owner's alone,
// without opening it. A link there is left alone, and so is a file this user
// does not own.
void makeOwnerOnly(const QString &file);

// Removes the temporary files that a run ended half way through a write (a
// kill, a power cut) left in the data folder and the folders under it that
// the program writes: only names of the program's own making, only plain
// files of this user, never through a link. Only for the program's one
// instance, while it holds the folder's lock.
void removeLeftTemporaries();

} // namespace AppPaths
