/*
 * Turns one line of the log into a record. parse takes the first byte as the kind (V, D or A in
 * either case, anything else is Other) and decodes the rest byte by byte from Windows-1252.
 * Versions go through versionNumber and deletion lists through tickerList, a small parser of
 * quoted values. An addition is split at three separator bytes before it is decoded. A line that
 * cannot be read sets problem instead of failing.
 */
#include "CompanyLogRecord.h"

#include <QRegularExpression>

namespace
{

// The separator is found among the raw bytes, because once decoded this byte is a character like
// any other.
constexpr char kSeparator = '\x80';

// 0x80 to 0x9F; the five codes Windows leaves undefined map to themselves.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString CompanyLogRecord::fromWindows1252(QByteArrayView bytes)
{
    // Every byte maps to exactly one UTF-16 unit, so the string is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return text;
}

std::optional<double> CompanyLogRecord::versionNumber(const QString &text)
{
    // This accepts "4", "4.", "4.25" and ".5" with blanks around them, and rejects "4.2.1", "-1"
    // and "1e3".
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d+\.?\d*|\.\d+)\s*$)"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The text is trimmed because the pattern allows blanks around the number.
    const double v = text.trimmed().toDouble(&ok); // QString::toDouble reads "." whatever the locale
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<QStringList> CompanyLogRecord::tickerList(const QString &list)
{
    QString rest = list.trimmed();
    // Parentheses are removed only as a pair; "('A'" keeps its "(" and fails at the first
    // character.
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')')))
        rest = rest.mid(1, rest.size() - 2).trimmed();
    QStringList values;
    qsizetype i = 0;
    const qsizetype n = rest.size();
    while (i < n) {
        // A value opens with ' or " and closes at the same character, so 'BB''B' reads BB'B and
        // "it's" keeps its '.
        const QChar quote = rest[i];
        if (quote != QLatin1Char('\'') && quote != QLatin1Char('"'))
            return std::nullopt;
        QString value;
        bool closed = false;
        for (++i; i < n; ++i) {
            if (rest[i] != quote) {
                value += rest[i];
            } else if (i + 1 < n && rest[i + 1] == quote) {
                value += quote; // a doubled quote is one quote of the value
                ++i;
            } else {
                closed = true;
                ++i;
                break;
            }
        }
        if (!closed)
            return std::nullopt;
        values << value;
        // Only spaces may stand around a comma; a tab there makes the list unreadable.
        while (i < n && rest[i] == QLatin1Char(' '))
            ++i;
        if (i == n)
            break;
        if (rest[i] != QLatin1Char(','))
            return std::nullopt;
        ++i;
        while (i < n && rest[i] == QLatin1Char(' '))
            ++i;
        if (i == n) // a list may not end in a comma
            return std::nullopt;
    }
    // A list with no values, such as "()", fails here.
    if (values.isEmpty())
        return std::nullopt;
    return values;
}

CompanyLogRecord CompanyLogRecord::parse(QByteArrayView line)
{
    CompanyLogRecord r;
    if (line.isEmpty())
        return r;
    const QByteArrayView rest = line.sliced(1);
    switch (line.front()) {
    case 'V':
    case 'v':
        r.kind = Kind::Version;
        // Taking the minimum keeps a short line such as "V4" from reading past its end.
        r.versionText = fromWindows1252(rest.first(std::min<qsizetype>(3, rest.size())));
        r.version = versionNumber(r.versionText);
        if (!r.version)
            r.problem = QStringLiteral("the version \"%1\" is not a number").arg(r.versionText);
        break;
    case 'D':
    case 'd':
        r.kind = Kind::Deletion;
        if (const auto list = tickerList(fromWindows1252(rest)))
            r.tickers = *list;
        else
            r.problem = QStringLiteral("the list of tickers to delete cannot be read");
        break;
    case 'A':
    case 'a': {
        r.kind = Kind::Addition;
        qsizetype cut[3];
        qsizetype from = 0;
        // Each search starts after the previous separator, and any fourth separator stays inside
        // the industry. With | standing for the separator, "AAA|Name|NYSE|Tech" gives cuts at 3, 8
        // and 13, so the fields are AAA, Name, NYSE and Tech.
        for (qsizetype &c : cut) {
            c = rest.indexOf(kSeparator, from);
            if (c < 0) {
                r.problem = QStringLiteral("an addition needs a ticker, a name, an exchange and an industry");
                return r;
            }
            from = c + 1;
        }
        r.ticker = fromWindows1252(rest.first(cut[0]));
        r.name = fromWindows1252(rest.sliced(cut[0] + 1, cut[1] - cut[0] - 1));
        r.exchange = fromWindows1252(rest.sliced(cut[1] + 1, cut[2] - cut[1] - 1));
        r.industry = fromWindows1252(rest.sliced(cut[2] + 1));
        break;
    }
    // An Other record keeps problem empty.
    default:
        break;
    }
    return r;
}
