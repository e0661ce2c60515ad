#include "PrivateProfileString.h"

#include "AtomicFile.h"

#include <QFile>
#include <QStringDecoder>

namespace PrivateProfileString
{

namespace
{

// One line as it stands in the file, its end of line apart ("\r\n", "\n",
// "\r", or nothing for a last line without one). A line is rewritten only
// when its key is written; every other line goes back byte for byte.
struct Line {
    QByteArray bytes;
    QByteArray eol;
};

struct IniText {
    QList<Line> lines;
    QByteArray eol = "\n"; // for new lines: the file's own
    bool readable = true;
};

IniText load(const QString &file)
{
    IniText t;
    QFile f(file);
    if (!f.exists())
        return t;
    if (!f.open(QIODevice::ReadOnly)) {
        t.readable = false;
        return t;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        t.readable = false;
        return t;
    }
    bool eolFound = false;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        Line line{bytes.mid(at, end - at), {}};
        if (end < bytes.size())
            line.eol = bytes.mid(end, bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        if (!eolFound && !line.eol.isEmpty()) {
            t.eol = line.eol;
            eolFound = true;
        }
        at = end + line.eol.size();
        t.lines << line;
    }
    return t;
}

bool save(const QString &file, const IniText &t)
{
    QByteArray bytes;
    for (const Line &line : t.lines)
        bytes += line.bytes + line.eol;
    return AtomicFile::writeAll(file, bytes);
}

// A line's text: UTF-8 when it is valid UTF-8, else the single-byte text of
// older files; lines of both kinds can stand in one file.
QString text(const Line &line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(line.bytes);
    if (utf8.hasError())
        s = QString::fromLatin1(line.bytes);
    if (s.startsWith(QChar::ByteOrderMark))
        s.remove(0, 1);
    return s;
}

Line newLine(const QString &s, const IniText &t)
{
    return Line{s.toUtf8(), t.eol};
}

// The section name of a "[name]" line, or a null string.
QString sectionOf(const QString &line)
{
    const QString s = line.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.contains(QLatin1Char(']')))
        return s.mid(1, s.indexOf(QLatin1Char(']')) - 1).trimmed();
    return QString();
}

// The key of a "key=value" line, or a null string.
QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return QString();
    return line.left(eq).trimmed();
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index range [begin, end) of the section's body lines, begin being the header.
bool findSection(const QList<Line> &lines, const QString &section, qsizetype &header, qsizetype &end)
{
    header = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(text(lines[i]));
        if (name.isNull())
            continue;
        if (header >= 0) {
            end = i;
            return true;
        }
        if (same(name, section))
            header = i;
    }
    if (header < 0)
        return false;
    end = lines.size();
    return true;
}

// The line of the key inside the section, or -1.
qsizetype findKey(const IniText &t, const QString &section, const QString &key)
{
    qsizetype header, end;
    if (!findSection(t.lines, section, header, end))
        return -1;
    for (qsizetype i = header + 1; i < end; ++i)
        if (same(keyOf(text(t.lines[i])), key))
            return i;
    return -1;
}

// Lines inserted at `at` must not run on from a last line that had no end.
void insertLines(IniText &t, qsizetype at, const QList<Line> &lines)
{
    if (at > 0 && t.lines[at - 1].eol.isEmpty())
        t.lines[at - 1].eol = t.eol;
    for (qsizetype i = 0; i < lines.size(); ++i)
        t.lines.insert(at + i, lines[i]);
}

bool refused(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                          (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

QString readProfileString(const QString &section, const QString &key, const QString &file)
{
    const IniText t = load(file);
    const qsizetype i = findKey(t, section, key);
    if (i < 0)
        return QStringLiteral("Empty");
    const QString line = text(t.lines[i]);
    return unquote(line.mid(line.indexOf(QLatin1Char('=')) + 1)).left(kMaxValueLength);
}

QString readProfileRaw(const QString &section, const QString &key, const QString &file)
{
    return readProfileString(section, key, file);
}

bool writeProfileString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || refused(section) || refused(key) || refused(value) ||
        key.contains(QLatin1Char('=')))
        return false;
    IniText t = load(file);
    // A file that is there but cannot be read is never replaced by one key.
    if (!t.readable)
        return false;
    const Line line = newLine(key + QLatin1Char('=') + value, t);
    if (const qsizetype i = findKey(t, section, key); i >= 0) {
        t.lines[i].bytes = line.bytes;
        return save(file, t);
    }
    qsizetype header, end;
    if (!findSection(t.lines, section, header, end)) {
        QList<Line> added;
        if (!t.lines.isEmpty() && !text(t.lines.last()).trimmed().isEmpty())
            added << newLine(QString(), t);
        added << newLine(QLatin1Char('[') + section + QLatin1Char(']'), t) << line;
        insertLines(t, t.lines.size(), added);
        return save(file, t);
    }
    // After the section's last non-blank line.
    qsizetype at = end;
    while (at > header + 1 && text(t.lines[at - 1]).trimmed().isEmpty())
        --at;
    insertLines(t, at, {line});
    return save(file, t);
}

bool deleteProfileKey(const QString &section, const QString &key, const QString &file)
{
    IniText t = load(file);
    if (!t.readable)
        return false;
    const qsizetype i = findKey(t, section, key);
    if (i < 0)
        return true;
    t.lines.removeAt(i);
    return save(file, t);
}

bool deleteProfileSection(const QString &section, const QString &file)
{
    IniText t = load(file);
    if (!t.readable)
        return false;
    qsizetype header, end;
    if (!findSection(t.lines, section, header, end))
        return true;
    t.lines.remove(header, end - header);
    return save(file, t);
}

} // namespace PrivateProfileString
