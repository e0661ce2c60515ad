#include "clsCollector.h"
#include "clsEventMgr.h"
#include "frmTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records what a status window would see.
class Listener : public QObject
{
public:
    explicit Listener(clsEvent &e)
    {
        connect(&e, &clsEvent::notification, this,
                [this](const QString &tag, const Variant &p) { heard << tag + "|" + p.toText(); });
    }
    QStringList heard;
};

TEST(EventMgrTest, UsageCountsDecideWhenTheEventLeaves)
{
    clsEventMgr mgr;
    auto first = mgr.GetEventHandleFromId("UpdateTickers");
    auto second = mgr.GetEventHandleFromId("updatetickers");
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->EventName, "UpdateTickers");
    EXPECT_EQ(first->usageCount(), 2);

    mgr.Release("UpdateTickers");
    EXPECT_TRUE(mgr.isRegistered("UPDATETICKERS"));
    EXPECT_EQ(first->usageCount(), 1);
    EXPECT_TRUE(first->Inuse());

    mgr.Release("UpdateTickers");
    EXPECT_FALSE(mgr.isRegistered("UpdateTickers"));
    EXPECT_FALSE(first->Inuse());

    mgr.Release("UpdateTickers"); // no longer held: ignored
    mgr.Release("NeverSeen");
    auto fresh = mgr.GetEventHandleFromId("UpdateTickers");
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->usageCount(), 1);
}

TEST(EventMgrTest, HoldersOfOneNameHearEachOtherSynchronously)
{
    clsEventMgr mgr;
    auto jobSide = mgr.GetEventHandleFromId("ExportCompanies");
    auto windowSide = mgr.GetEventHandleFromId("ExportCompanies");
    Listener job(*jobSide), window(*windowSide);

    jobSide->FireEvent("UpdateText", "Exporting IBM");
    windowSide->FireEvent("CANCEL");
    // Both listeners ran before FireEvent returned.
    const QStringList expected{"UpdateText|Exporting IBM", "CANCEL|"};
    EXPECT_EQ(job.heard, expected);
    EXPECT_EQ(window.heard, expected);
}

TEST(EventMgrTest, AGoneListenerReceivesNothing)
{
    clsEventMgr mgr;
    auto e = mgr.GetEventHandleFromId("UpdateCompanies");
    Listener stays(*e);
    {
        Listener gone(*e);
        e->FireEvent("UpdateText", "one");
        EXPECT_EQ(gone.heard.size(), 1);
    }
    e->FireEvent("DONE"); // would crash if the gone listener were still called
    EXPECT_EQ(stays.heard, (QStringList{"UpdateText|one", "DONE|"}));
    e->FireEvent("DONE");
    clsEvent lonely;
    lonely.FireEvent("DONE"); // no listener: nothing happens
}

TEST(EventMgrTest, HoldersKeepTheirEventWhenTheRegistryEnds)
{
    std::shared_ptr<clsEvent> held;
    {
        clsEventMgr mgr;
        held = mgr.GetEventHandleFromId("UpdateTickers");
    }
    Listener l(*held);
    held->FireEvent("DONE");
    EXPECT_EQ(l.heard, QStringList{"DONE|"});
}

TEST(CollectorTest, KeysIgnoreLetterCaseAndMissingReadsNull)
{
    clsCollector bag;
    bag.setItem("result", 1);
    EXPECT_EQ(bag.item("RESULT"), Variant(1));
    EXPECT_EQ(bag.item("Result"), Variant(1));
    bag.setItem("RESULT", 2); // same entry, replaced
    EXPECT_EQ(bag.item("result"), Variant(2));

    EXPECT_TRUE(bag.item("Ticker").isNull());
    EXPECT_TRUE(bag.keyIsMissing("Ticker"));
    bag.setItem("Ticker", Variant::null());
    EXPECT_TRUE(bag.item("ticker").isNull());
    EXPECT_FALSE(bag.keyIsMissing("TICKER"));

    bag.setItem("Ticker", "IBM");
    EXPECT_EQ(bag.item("ticker").toText(), "IBM");
}

TEST(CollectorTest, BooleansAreVbTruthValues)
{
    clsCollector bag;
    bag.setItem("Connection", true);
    bag.setItem("PriceDNSOnly", false);
    EXPECT_EQ(bag.item("connection"), Variant(-1));
    EXPECT_TRUE(bag.itemIsTrue("CONNECTION"));
    EXPECT_FALSE(bag.itemIsTrue("PriceDNSOnly"));
    EXPECT_FALSE(bag.itemIsTrue("Discard")); // missing
}

TEST(CollectorTest, ObjectsAreHeldByReference)
{
    struct Db { QString name; };
    clsCollector bag;
    auto db = std::make_shared<Db>(Db{"first"});
    bag.setObject("Database", db);
    db->name = "changed";
    auto back = bag.object<Db>("DATABASE");
    ASSERT_EQ(back, db);
    EXPECT_EQ(back->name, "changed");
    EXPECT_FALSE(bag.keyIsMissing("database"));
    EXPECT_TRUE(bag.item("Database").isNull());
    EXPECT_EQ(bag.object<QString>("Database"), nullptr); // other type
    EXPECT_EQ(bag.object<Db>("Ticker"), nullptr);        // missing
}

// Runs the event loop for `ms`, or until `done` holds.
template <typename Pred>
void pump(int ms, Pred done)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(TimerTest, OneElapsePerEnabling)
{
    frmTimer t;
    int fired = 0, raw = 0;
    bool offWhenHeard = false;
    QObject::connect(&t, &frmTimer::timer, [&] { ++fired; offWhenHeard = !t.isEnabled(); });
    QObject::connect(&t.Timer1, &QTimer::timeout, [&] { ++raw; });

    t.setInterval(200);
    QElapsedTimer clock;
    clock.start();
    t.setEnabled(true);
    pump(2000, [&] { return fired > 0; });
    ASSERT_EQ(fired, 1);
    EXPECT_EQ(t.Timer1.interval(), 200);
    EXPECT_GE(clock.elapsed(), 150); // not at once (Qt allows coarse timers some slack)
    EXPECT_TRUE(offWhenHeard);
    pump(500, [] { return false; });
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(raw, 1);

    t.setEnabled(true); // again: one more
    pump(2000, [&] { return fired > 1; });
    EXPECT_EQ(fired, 2);
}

TEST(TimerTest, DisablingCancelsThePendingElapse)
{
    frmTimer t;
    int fired = 0;
    QObject::connect(&t, &frmTimer::timer, [&] { ++fired; });
    t.setInterval(100);
    t.setEnabled(true);
    t.setEnabled(false);
    pump(300, [] { return false; });
    EXPECT_EQ(fired, 0);
}

} // namespace
