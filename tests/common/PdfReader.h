#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A PDF file read back with poppler's tools: its page count and each page's text.
namespace PdfReader
{

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// 0 when the file is no PDF.
inline int pageCount(const QString &file)
{
    const auto m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The text of page n (from 1), its words joined by single blanks.
inline QString pageText(const QString &file, int page)
{
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), file, QStringLiteral("-")});
    return text.simplified();
}

} // namespace PdfReader
