#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryFile;

// A file of the data folder written anew. The bytes go to a temporary file
// beside the target, which commit() renames over the target: a reader sees the
// old file or the new one, never half of one; a link planted at the target is
// replaced, never followed; the new file is the owner's only. Until commit()
// has succeeded the target is left as it was, and the temporary file goes away
// with the object. Every file the program writes into the data folder is
// written so.
class AtomicFile
{
  public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open();
    bool write(const QByteArray &bytes);
    // `durable`: the bytes are on the disk before the rename, and the rename
    // after it. A file that is made again from memory whenever it is needed
    // (the view-data script, the meter pictures) does without.
    bool commit(bool durable = true);

    // open(), write() and commit() in one.
    static bool writeAll(const QString &path, const QByteArray &bytes, bool durable = true);

  private:
    QString m_path;
    std::unique_ptr<QTemporaryFile> m_temp;
    bool m_failed = false;
};
