#include "DataSourceStore.h"
#include "LibFixtures.h"
#include "LibraryStore.h"
#include "TestSupport.h"
#include "clsLibMgr.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <iostream>

using CrashTest = DataDirTest;

// The kill point is random; a failure names its seed, and QUARRIN_TEST_SEED
// set to it replays the same run.
quint32 crashSeed()
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("QUARRIN_TEST_SEED").toUInt(&given);
    return given ? seed : QRandomGenerator::system()->generate();
}

// A program killed in the middle of its saves leaves a library that opens,
// is whole, and holds every save that had returned; the save that was cut
// off is there entirely or not at all.
TEST_F(CrashTest, KilledWhileSavingLosesNothingThatWasSaved)
{
    const quint32 seed = crashSeed();
    SCOPED_TRACE(testing::Message() << "QUARRIN_TEST_SEED=" << seed);
    std::cout << "QUARRIN_TEST_SEED=" << seed << std::endl; // also when the run dies
    QRandomGenerator random(seed);
    const DataSourceStore::Installed store;
    const QString lib = path(QStringLiteral("QN.MDB"));
    {
        RecordingNotifier quiet;
        clsLibMgr mgr;
        ASSERT_TRUE(mgr.openLibrary(lib));
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QMap<int, int> returned; // loop company -> value of its last save that returned
        QProcess saver;
        saver.start(QStringLiteral(QUARRIN_LIBHELPER),
                    {QStringLiteral("saveloop"), lib, QString::number(1000 * (round + 1))});
        ASSERT_TRUE(saver.waitForStarted(20000));
        // Let it run a while, then kill it wherever it is.
        const int saves = 25 + random.bounded(40);
        int seen = 0;
        QElapsedTimer clock;
        clock.start();
        while (seen < saves && clock.elapsed() < 60000) {
            if (!saver.canReadLine())
                saver.waitForReadyRead(1000);
            while (saver.canReadLine()) {
                const QList<QByteArray> parts = saver.readLine().trimmed().split(' ');
                ASSERT_EQ(parts.value(0), QByteArray("saved"));
                returned[parts.value(1).toInt()] = parts.value(2).toInt();
                ++seen;
            }
        }
        // A line comes just after a save returned: wait a random part of a
        // save's time or two so that the kill falls anywhere inside one.
        QThread::msleep(random.bounded(static_cast<quint32>(2 * clock.elapsed() / std::max(seen, 1) + 1)));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(20000));
        for (const QByteArray &line : saver.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.value(0) == "saved")
                returned[parts.value(1).toInt()] = parts.value(2).toInt();
        }
        ASSERT_GT(returned.size(), 0);

        RecordingNotifier n;
        clsLibMgr mgr;
        ASSERT_TRUE(mgr.openLibrary(lib));
        EXPECT_TRUE(n.shown.isEmpty());
        theLibMgr = &mgr;
        QSqlQuery q(mgr.theDatabase());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
        q.finish();
        for (auto it = returned.cbegin(); it != returned.cend(); ++it) {
            auto loaded = LibraryStore::getCompanyFromDBByTicker(QStringLiteral("L%1").arg(it.key()));
            ASSERT_TRUE(loaded) << it.key();
            const int stored = LibFixtures::loopValue(*loaded);
            // Each loop company's saves are 20 apart; only the one cut off may be newer.
            EXPECT_TRUE(stored == it.value() || stored == it.value() + 20) << it.key() << ": " << stored;
            const QStringList diff = LibFixtures::differences(*LibFixtures::loopCompany(it.key(), stored), *loaded);
            EXPECT_TRUE(diff.isEmpty()) << qPrintable(diff.join(QLatin1Char('\n')));
        }
        ASSERT_TRUE(
            q.exec(QStringLiteral("SELECT count(*) FROM company c WHERE "
                                  "(SELECT count(*) FROM annualData a WHERE a.CompanyID = c.CompanyID) <> 100 OR "
                                  "(SELECT count(*) FROM quarterlyData r WHERE r.CompanyID = c.CompanyID) <> 16")) &&
            q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << "a company with part of its rows";
        q.finish();
        theLibMgr = nullptr;
    }
}
