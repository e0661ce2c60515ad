#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// A file written anew. The bytes go to a temporary file beside the target,
// which commit() renames over the target: a reader sees the old file or the
// new one, never half of one; a link planted at the target is replaced, never
// followed; the new file is the owner's only unless told otherwise. Until
// commit() has succeeded the target is left as it was, and the temporary file
// goes away with the object. Every file the program writes into the data
// folder is written so.
class AtomicFile
{
  public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open();
    bool write(const QByteArray &bytes);
    // The mode the file takes at commit, for a file meant for other readers
    // too (a document the user saves).
    void setPermissions(QFileDevice::Permissions permissions);
    // `durable`: the bytes are on the disk before the rename, and the rename
    // after it. A file that is made again from memory whenever it is needed
    // (the view-data script, the meter pictures) does without.
    bool commit(bool durable = true);

    // The system's error number of the step that failed; 0 while none has.
    int error() const { return m_error; }
    // "<path> could not be written: <cause>" once a step has failed.
    QString problem() const;

    // open(), write() and commit() in one.
    static bool writeAll(const QString &path, const QByteArray &bytes, bool durable = true);

    // The same road for a file that another writer fills (a database engine's
    // copy): a new, empty, owner-only file under a temporary name, and once it
    // is whole, that file put in place as commit() puts its own. Each gives 0
    // or the system's error number.
    static int makeEmpty(const QString &path);
    static int putInPlace(const QString &whole, const QString &target);

  private:
    static bool rename(const QByteArray &from, const QString &to, bool durable);
    bool fail();
    void discard();

    QString m_path;
    QByteArray m_temp; // the temporary file's name, encoded
    int m_fd = -1;
    int m_error = 0;
    bool m_modeSet = false;
    QFileDevice::Permissions m_permissions;
};
