/*
 * Tests for clsEventMgr, which hands out one shared clsEvent per name, ignoring letter case, and
 * counts how many hold it. They also cover clsEvent, whose FireEvent reaches every live listener
 * before it returns. clsCollector is tested as a key bag that ignores letter case and keeps values
 * and shared objects. frmTimer and ClockTimer are driven by ManualClock, whose advance fires
 * timers in due order without real waiting. Listener records each notification as one "tag|text"
 * string.
 */
#include "Clock.h"
#include "ClockTimer.h"
#include "clsCollector.h"
#include "clsEventMgr.h"
#include "frmTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace
{

// Records what a status window would see.
class Listener : public QObject
{
  public:
    // this is passed as the context object, so Qt drops the connection when the Listener is
    // destroyed; AGoneListenerReceivesNothing relies on that.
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
    // A name that differs only in letter case gives the same pointer. The first spelling is kept
    // as EventName, and each lookup adds one use.
    auto second = mgr.GetEventHandleFromId("updatetickers");
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->EventName, "UpdateTickers");
    EXPECT_EQ(first->usageCount(), 2);

    // Each Release takes one use away; the name stays registered until the count reaches zero.
    mgr.Release("UpdateTickers");
    EXPECT_TRUE(mgr.isRegistered("UPDATETICKERS"));
    EXPECT_EQ(first->usageCount(), 1);
    EXPECT_TRUE(first->Inuse());

    mgr.Release("UpdateTickers");
    EXPECT_FALSE(mgr.isRegistered("UpdateTickers"));
    EXPECT_FALSE(first->Inuse());

    mgr.Release("UpdateTickers"); // no longer held: ignored
    mgr.Release("NeverSeen");
    // After the last release a lookup builds a new event. The old pointer still works but is no
    // longer the one handed out.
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
    // CANCEL has no parameter, which the listener records as empty text after the bar.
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
    // A clsEvent can also be made on its own, outside any manager.
    clsEvent lonely;
    lonely.FireEvent("DONE"); // no listener: nothing happens
}

TEST(EventMgrTest, HoldersKeepTheirEventWhenTheRegistryEnds)
{
    // held shares ownership, so the event outlives the manager that made it.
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
    // Storing null makes the key present. keyIsMissing tells an explicit null from an absent key,
    // while item reads null for both.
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
    // A stored true reads back as the number -1. itemIsTrue is false for a stored false and for a
    // missing key.
    EXPECT_EQ(bag.item("connection"), Variant(-1));
    EXPECT_TRUE(bag.itemIsTrue("CONNECTION"));
    EXPECT_FALSE(bag.itemIsTrue("PriceDNSOnly"));
    EXPECT_FALSE(bag.itemIsTrue("Discard")); // missing
}

TEST(CollectorTest, ObjectsAreHeldByReference)
{
    struct Db {
        QString name;
    };
    clsCollector bag;
    auto db = std::make_shared<Db>(Db{"first"});
    // The shared pointer itself is kept, so a change made through db after storing shows in what
    // object returns.
    bag.setObject("Database", db);
    db->name = "changed";
    auto back = bag.object<Db>("DATABASE");
    ASSERT_EQ(back, db);
    EXPECT_EQ(back->name, "changed");
    EXPECT_FALSE(bag.keyIsMissing("database"));
    // An object entry is not a value: item reads null even though the key is present.
    EXPECT_TRUE(bag.item("Database").isNull());
    EXPECT_EQ(bag.object<QString>("Database"), nullptr); // other type
    EXPECT_EQ(bag.object<Db>("Ticker"), nullptr);        // missing
}

TEST(TimerTest, OneElapsePerEnabling)
{
    // While clock lives, advance moves time at once and fires the ClockTimers that fall due, with
    // no real waiting.
    ManualClock clock;
    frmTimer t;
    int fired = 0, raw = 0;
    bool offWhenHeard = false;
    QObject::connect(&t, &frmTimer::timer, [&] {
        ++fired;
        // Records whether frmTimer already reads disabled inside its own handler.
        offWhenHeard = !t.isEnabled();
    });
    // raw counts Timer1's own timeouts, to show the underlying timer stops as well, not only
    // frmTimer's signal.
    QObject::connect(&t.Timer1, &ClockTimer::timeout, [&] { ++raw; });

    t.setInterval(200);
    t.setEnabled(true);
    EXPECT_EQ(t.Timer1.remainingTime(), 200);
    clock.advance(199);
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    ASSERT_EQ(fired, 1);
    // At 200 ms the single elapse happens. Timer1 keeps its interval, and the longer advance that
    // follows brings no second timeout.
    EXPECT_EQ(t.Timer1.interval(), 200);
    EXPECT_TRUE(offWhenHeard);
    clock.advance(1000);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(raw, 1);

    t.setEnabled(true); // again: one more
    clock.advance(200);
    EXPECT_EQ(fired, 2);
}

TEST(TimerTest, DisablingCancelsThePendingElapse)
{
    ManualClock clock;
    frmTimer t;
    int fired = 0;
    QObject::connect(&t, &frmTimer::timer, [&] { ++fired; });
    t.setInterval(100);
    t.setEnabled(true);
    clock.advance(50);
    t.setEnabled(false);
    // remainingTime gives -1 for a stopped timer, as QTimer does.
    EXPECT_EQ(t.Timer1.remainingTime(), -1);
    clock.advance(300);
    EXPECT_EQ(fired, 0);
    // Enabling starts a full new interval.
    t.setEnabled(true);
    clock.advance(99);
    // The second enabling at 99 ms restarts the count. Nothing fires at 198 ms, and the elapse
    // comes at 199 ms, a full 100 ms after that enabling.
    t.setEnabled(true);
    clock.advance(99);
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    EXPECT_EQ(fired, 1);
}

// Timers fire in the order they fall due, each seeing its own time; one that
// a fired timer starts fires in the same advance when it falls due within it.
TEST(ClockTest, ManualClockFiresInDueOrderAtTheirTimes)
{
    const QDateTime start(QDate(2024, 3, 15), QTime(10, 0));
    ManualClock clock(start);
    ClockTimer slow, fast, chained, repeating;
    QStringList heard;
    // Builds a handler that logs the name with the milliseconds since start, read from the clock
    // when the handler runs.
    const auto note = [&](const char *name) {
        return [&heard, &clock, &start, name] {
            heard << QStringLiteral("%1@%2").arg(QLatin1String(name)).arg(start.msecsTo(clock.now()));
        };
    };
    for (ClockTimer *t : {&slow, &fast, &chained})
        t->setSingleShot(true);
    QObject::connect(&slow, &ClockTimer::timeout, note("slow"));
    QObject::connect(&fast, &ClockTimer::timeout, note("fast"));
    // At 150 ms this starts chained for 100 ms, so chained falls due at 250, inside the same
    // advance.
    QObject::connect(&fast, &ClockTimer::timeout, [&] { chained.start(100); });
    QObject::connect(&chained, &ClockTimer::timeout, note("chained"));
    QObject::connect(&repeating, &ClockTimer::timeout, note("repeating"));
    slow.start(300);
    fast.start(150);
    repeating.start(120);
    // nextDue gives the milliseconds until the earliest timer, here repeating's 120.
    EXPECT_EQ(clock.nextDue(), 120);

    clock.advance(400);
    // repeating fires at 120, 240 and 360. Its next time is 480, so once the clock stops at 400,
    // nextDue is 80.
    EXPECT_EQ(heard,
              (QStringList{"repeating@120", "fast@150", "repeating@240", "chained@250", "slow@300", "repeating@360"}));
    EXPECT_EQ(clock.now(), start.addMSecs(400));
    EXPECT_EQ(clock.nextDue(), 80);
    EXPECT_FALSE(slow.isActive());
    EXPECT_TRUE(repeating.isActive());
}

// A clock that fixes the date only leaves the waiting to the real timers.
TEST(ClockTest, DateOnlyClockLeavesTimersToRunInRealTime)
{
    // RealWaits fixes only the date, so timers wait in real time.
    ManualClock clock(QDateTime(QDate(2030, 1, 2), QTime(8, 0)), ManualClock::RealWaits);
    EXPECT_EQ(Clock::today(), QDate(2030, 1, 2));
    ClockTimer t;
    t.setSingleShot(true);
    bool fired = false;
    QObject::connect(&t, &ClockTimer::timeout, [&] { fired = true; });
    t.start(1);
    // -1: under RealWaits the clock holds no timer to fire.
    EXPECT_EQ(clock.nextDue(), -1);
    QElapsedTimer waited;
    waited.start();
    // Runs the event loop for up to 10 seconds of real time, so the 1 ms timer can fire.
    while (!fired && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(fired);
}

} // namespace
