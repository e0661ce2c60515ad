#pragma once

#include "TestSupport.h"

#include <QRegularExpression>
#include <QString>

// A PDF file read back with poppler's tools: its page count and each page's text.
namespace PdfReader
{

// 0 when the file is no PDF.
inline int pageCount(const QString &file)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)\\n"));
    const auto m = pages.match(runProgram(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The text of page n (from 1), its words joined by single blanks.
inline QString pageText(const QString &file, int page)
{
    const QString n = QString::number(page);
    return runProgram(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), n, QStringLiteral("-l"), n, file, QStringLiteral("-")})
        .simplified();
}

} // namespace PdfReader
