#include "PrivateProfileString.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace PrivateProfileString {

namespace {

struct IniText
{
    QStringList lines;
    QString eol = QStringLiteral("\n");
};

IniText load(const QString &file)
{
    IniText t;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QByteArray bytes = f.readAll();
    if (bytes.contains("\r\n"))
        t.eol = QStringLiteral("\r\n");
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.lines = text.split(QLatin1Char('\n'));
    if (!t.lines.isEmpty() && t.lines.last().isEmpty())
        t.lines.removeLast();
    return t;
}

bool save(const QString &file, const IniText &t)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString &line : t.lines)
        text += line + t.eol;
    if (f.write(text.toUtf8()) < 0)
        return false;
    return f.commit();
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
bool findSection(const QStringList &lines, const QString &section, qsizetype &header, qsizetype &end)
{
    header = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i]);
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

bool refused(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                          || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

QString readProfileString(const QString &section, const QString &key, const QString &file)
{
    const IniText t = load(file);
    qsizetype header, end;
    if (!findSection(t.lines, section, header, end))
        return QStringLiteral("Empty");
    for (qsizetype i = header + 1; i < end; ++i) {
        if (same(keyOf(t.lines[i]), key)) {
            const QString &line = t.lines[i];
            return unquote(line.mid(line.indexOf(QLatin1Char('=')) + 1)).left(kMaxValueLength);
        }
    }
    return QStringLiteral("Empty");
}

QString readProfileRaw(const QString &section, const QString &key, const QString &file)
{
    return readProfileString(section, key, file);
}

bool writeProfileString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || refused(section) || refused(key)
        || refused(value) || key.contains(QLatin1Char('=')))
        return false;
    IniText t = load(file);
    const QString line = key + QLatin1Char('=') + value;
    qsizetype header, end;
    if (!findSection(t.lines, section, header, end)) {
        if (!t.lines.isEmpty() && !t.lines.last().trimmed().isEmpty())
            t.lines << QString();
        t.lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
        return save(file, t);
    }
    for (qsizetype i = header + 1; i < end; ++i) {
        if (same(keyOf(t.lines[i]), key)) {
            t.lines[i] = line;
            return save(file, t);
        }
    }
    // After the section's last non-blank line.
    qsizetype at = end;
    while (at > header + 1 && t.lines[at - 1].trimmed().isEmpty())
        --at;
    t.lines.insert(at, line);
    return save(file, t);
}

bool deleteProfileKey(const QString &section, const QString &key, const QString &file)
{
    IniText t = load(file);
    qsizetype header, end;
    if (!findSection(t.lines, section, header, end))
        return true;
    for (qsizetype i = header + 1; i < end; ++i) {
        if (same(keyOf(t.lines[i]), key)) {
            t.lines.removeAt(i);
            return save(file, t);
        }
    }
    return true;
}

bool deleteProfileSection(const QString &section, const QString &file)
{
    IniText t = load(file);
    qsizetype header, end;
    if (!findSection(t.lines, section, header, end))
        return true;
    t.lines.remove(header, end - header);
    return save(file, t);
}

} // namespace PrivateProfileString
