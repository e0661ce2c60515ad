/*
 * Keeps pictures only when QUARRIN_SHOTS names a folder; otherwise files go to a temporary folder
 * removed along with the object. PDFs are read back through pdfinfo and pdftotext.
 */
#include "PageShots.h"

#include "TestSupport.h"

#include <QDir>
#include <QRegularExpression>

PageShots::PageShots() : m_folder(qEnvironmentVariable("QUARRIN_SHOTS")), m_kept(!m_folder.isEmpty())
{
    if (!m_kept)
        m_folder = m_temp.path();
}

void PageShots::keep(const QImage &image, const QString &name) const
{
    if (m_kept)
        image.save(QDir(m_folder).filePath(name + QStringLiteral(".png")));
}

int PageShots::pages(const QString &pdf)
{
    const auto match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(runProgram(QStringLiteral("pdfinfo"), {pdf}));
    // -1 when the tool's output has no pages line.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PageShots::layoutText(const QString &pdf)
{
    return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}
