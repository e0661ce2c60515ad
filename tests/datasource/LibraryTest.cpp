/*
 * Gives each test a fresh library, opened from the application path in a new data folder and
 * installed as theLibMgr. It also gives SQL helpers on the manager's own connection. TearDown
 * clears the global before closing the manager, so nothing reaches a closed library through it.
 */
#include "LibraryTest.h"

#include <QSqlQuery>
#include <QSqlRecord>

void LibraryTest::SetUp()
{
    DataDirTest::SetUp();
    // The notifier lives only while the library opens and takes the message the first start shows.
    RecordingNotifier quiet; // the first start's upgrade message
    ASSERT_TRUE(m_mgr.LibOpenInitialDBFromAppPath());
    theLibMgr = &m_mgr;
}

void LibraryTest::TearDown()
{
    theLibMgr = nullptr;
    m_mgr.close();
    DataDirTest::TearDown();
}

bool LibraryTest::exec(const QString &sql)
{
    QSqlQuery q(db());
    const bool ok = q.exec(sql);
    // A failing statement is reported with its text and SQLite's error, but the test goes on.
    EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
    return ok;
}

QVariant LibraryTest::value(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    // Binds are positional, in list order; a failed statement or no row gives an invalid QVariant.
    if (q.exec() && q.next())
        return q.value(0);
    return {};
}

QString LibraryTest::dump()
{
    QString out;
    for (const char *sql : {"SELECT * FROM company ORDER BY CompanyID",
                            "SELECT * FROM annualData ORDER BY CompanyID, yearIndex, itemIndex",
                            "SELECT * FROM quarterlyData ORDER BY CompanyID, quarterIndex, itemIndex",
                            "SELECT * FROM extraData ORDER BY rowid"}) {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QLatin1String(sql)));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString()) + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}
