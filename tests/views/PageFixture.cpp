/*
 * Writes a golden study's Company.txt into its own data folder with chosen property values swapped
 * in, then renders pages from it and reads them back as files or as plain text.
 */
#include "PageFixture.h"

#include "clsParcePage.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

void PageFixture::SetUp()
{
    DataDirTest::SetUp();
    QDir().mkpath(path(QStringLiteral("companyviews/images")));
}

void PageFixture::useCompany(const QString &golden, const Values &values) const
{
    QFile source(fixturePath(QStringLiteral("study/%1/Company.txt").arg(golden)));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << golden.toStdString();
    QStringList lines = QString::fromUtf8(source.readAll()).split(QStringLiteral("\r\n"));
    for (const auto &[name, value] : values) {
        bool found = false;
        for (QString &line : lines) {
            const qsizetype eq = line.indexOf(QStringLiteral(" = "));
            // A property line is a tab, the name, then " = ". Names match case-insensitively and
            // every matching line is changed, e.g. with value 12, "\tbuyPrice = 10" becomes
            // "\tbuyPrice = 12".
            if (line.startsWith(QLatin1Char('\t')) && eq > 0 &&
                line.mid(1, eq - 1).compare(name, Qt::CaseInsensitive) == 0) {
                line = line.left(eq + 3) + value;
                found = true;
            }
        }
        ASSERT_TRUE(found) << name.toStdString();
    }
    QFile target(path(QStringLiteral("companyviews/Company.txt")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Lines are joined back with CRLF, the separator they were split on.
    target.write(lines.join(QStringLiteral("\r\n")).toUtf8());
}

QString PageFixture::render(const QString &key) const
{
    clsParcePage pages;
    pages.loadPage(key);
    // The SUMMARY key is read back from summary.html; every other key is read from temp.html.
    return pageFile(key == QLatin1String("SUMMARY") ? QStringLiteral("summary.html") : QStringLiteral("temp.html"));
}

QString PageFixture::pageFile(const QString &name) const
{
    QFile f(path(QStringLiteral("companyviews/") + name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

QString visibleText(const QString &page)
{
    QTextDocument doc;
    doc.setHtml(page);
    // Pictures stand in the text as object characters.
    return doc.toPlainText().replace(QChar::ObjectReplacementCharacter, QLatin1Char(' ')).simplified();
}
