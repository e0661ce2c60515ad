/*
 * Fixture for maintenance jobs over the sample web service. SetUp opens the globals and sets
 * Startup/ShowWiz to False before any retrieval. saveSamples fetches each ticker, puts it on a
 * worksheet and saves it as the main window would, skipping tickers that were not retrieved, then
 * clears notes and recorded requests so a test sees only what its own job does. stored reads one
 * field of a ticker's row; writeTickerList writes export.csv in the test folder.
 */
#pragma once

#include "APIDeclares.h"
#include "JobSupport.h"
#include "RetrieveSupport.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>

// The library and the facade over the sample service, with companies saved
// as the main window would.
class JobsTest : public WebFixture
{
  protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        ASSERT_TRUE(globals.open());
        APIDeclares::writeSetting(QStringLiteral("Startup"), QStringLiteral("ShowWiz"), QStringLiteral("False"));
    }

    // Retrieved and saved as the main window would; their names, in order.
    QStringList saveSamples(const QStringList &tickers)
    {
        QStringList names;
        for (const QString &t : tickers) {
            std::unique_ptr<clsCompany> c = globals.companies->getCompanyFromWebByTicker(t);
            EXPECT_TRUE(c) << t.toStdString();
            if (!c)
                continue;
            clsQNSW sheet;
            sheet.setCompany(c.get());
            EXPECT_GT(globals.save(*c), 0);
            names << c->name();
        }
        notes.shown.clear();
        service->clearRequests();
        return names;
    }
    void sql(const QString &statement)
    {
        QSqlQuery q(globals.lib.theDatabase());
        ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
    }
    QVariant stored(const QString &ticker, const char *field)
    {
        QSqlQuery q(globals.lib.theDatabase());
        q.prepare(QStringLiteral("SELECT %1 FROM company WHERE Ticker = ?").arg(QLatin1String(field)));
        q.addBindValue(ticker);
        // A failed query and a missing row both give the text <no row>, which no stored number
        // equals.
        return q.exec() && q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    void writeTickerList(const QByteArray &bytes)
    {
        QFile f(path(QStringLiteral("export.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    JobGlobals globals;
};
