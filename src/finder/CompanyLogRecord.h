#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// One line of the update log company.log, taken apart. The line's first
// character gives the kind; an addition's fields are split at the byte 0x80
// before the text is decoded from Windows-1252, where that byte is a letter.
class CompanyLogRecord
{
  public:
    enum class Kind { Version, Deletion, Addition, Other };

    // `line` without its line end.
    static CompanyLogRecord parse(QByteArrayView line);

    // The text of Windows-1252 bytes.
    static QString fromWindows1252(QByteArrayView bytes);
    // A version as the update writes it: digits with at most one "." (never a
    // locale's comma); nullopt for anything else.
    static std::optional<double> versionNumber(const QString &text);
    // The values of an SQL IN list of quoted texts ('AAA','BB''B'), with or
    // without its parentheses; nullopt when it is empty or not such a list.
    static std::optional<QStringList> tickerList(const QString &list);

    Kind kind = Kind::Other;
    // Version: at most three characters after the letter ("V4.25" reads 4.2).
    QString versionText;
    std::optional<double> version;
    QStringList tickers;                      // deletion
    QString ticker, name, exchange, industry; // addition, untrimmed
    // Why the record cannot be applied; empty when it can.
    QString problem;
};
