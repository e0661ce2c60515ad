/*
 * Drives ConnectionCheck through its states against a local SampleService, with host look-ups
 * answered by a shared LookupScript that records each name it is asked. A check reads SiteName,
 * PriceSiteName and PriceDNSOnly from a clsCollector. As the assertions show, it writes Connection
 * (-1 or 0), TYAddress and PriceAddress back into the collector, or leaves them out. runCheck
 * starts a check and spins an event loop until it finishes, and cancelWhen cancels it at a chosen
 * state, so each table case ends Closed. ResolveTest installs a default timing and look-up so the
 * checks clsHTTP starts for itself use the script too, and clears both afterwards.
 */
#include "BlockingWork.h"
#include "CheckScript.h"
#include "ConnectionCheck.h"
#include "RecordingWindows.h"
#include "SampleService.h"
#include "TestSupport.h"
#include "clsCollector.h"
#include "clsHTTP.h"

#include <QEventLoop>
#include <QTimer>

namespace
{

// Short waits, so hanging look-ups and connects time out within a fraction of a second. The
// cancel-in-Waiting case raises startDelayMs instead of relying on this value.
const ConnectionCheck::Timing kFast{20, 300, 300};

// Cancels the check once it reaches `state`.
void cancelWhen(ConnectionCheck &check, ConnectionCheck::State state)
{
    // The timer is parented to the check, so it is deleted with it. Every 2 ms it compares the
    // state, and on the first match it stops itself before cancelling, so cancel runs once.
    auto *poll = new QTimer(&check);
    QObject::connect(poll, &QTimer::timeout, &check, [&check, poll, state] {
        if (check.state() != state)
            return;
        poll->stop();
        check.cancel();
    });
    poll->start(2);
}

// Runs the check to its end.
void runCheck(ConnectionCheck &check, clsCollector &bag)
{
    // finished is connected before start because the check may already be Closed when start
    // returns. In that case exec is skipped, since no later finished would come to quit the loop.
    QEventLoop loop;
    QObject::connect(&check, &ConnectionCheck::finished, &loop, &QEventLoop::quit);
    check.start(bag);
    if (check.state() != ConnectionCheck::State::Closed)
        loop.exec();
}

using CheckConnectTest = SampleServiceTest;

TEST_F(CheckConnectTest, PathsOfTheCheck)
{
    using State = ConnectionCheck::State;
    // Answers and Hangs point at the sample service in normal or silent mode; Refuses points at a
    // port nothing listens on.
    enum Target { Answers, Refuses, Hangs };
    struct Case {
        const char *name;
        LookupScript::Answer service;
        Target target;
        LookupScript::Answer price;
        std::optional<State> cancelAt;
        bool priceOnly;
        const char *connection; // "missing", "true" or "false"
        bool tyAddress;
        bool priceAddress;
        // The host names the script was asked, in the order they were asked.
        QStringList asked;
    };
    const QStringList both{"data.test", "quote.test"};
    const QStringList dataOnly{"data.test"};
    const QStringList price{"quote.test"};
    // Reading across the table: "connect refused" still looks up quote.test and keeps both
    // addresses, while "connect hangs" keeps TYAddress but never asks for the price host. A cancel
    // in the start delay asks nothing and leaves Connection missing. The price-only cases leave
    // Connection missing whatever the look-up does.
    const Case cases[] = {
        {"all found", kFound, Answers, kFound, {}, false, "true", true, true, both},
        {"service not found", kNotFound, Answers, kFound, {}, false, "false", false, false, dataOnly},
        {"service look-up hangs", kHangs, Answers, kFound, {}, false, "false", false, false, dataOnly},
        {"connect refused", kFound, Refuses, kFound, {}, false, "false", true, true, both},
        {"connect hangs", kFound, Hangs, kFound, {}, false, "false", true, false, dataOnly},
        {"price not found", kFound, Answers, kNotFound, {}, false, "true", true, false, both},
        {"price look-up hangs", kFound, Answers, kHangs, {}, false, "true", true, false, both},
        {"cancel in the start delay", kFound, Answers, kFound, State::Waiting, false, "missing", false, false, {}},
        {"cancel in the service look-up", kHangs, Answers, kFound, State::LookingUpService, false, "false", false,
         false, dataOnly},
        {"cancel in the connect test", kFound, Hangs, kFound, State::Testing, false, "false", true, false, dataOnly},
        {"cancel in the price look-up", kFound, Answers, kHangs, State::LookingUpPrice, false, "true", true, false,
         both},
        {"price only", kFound, Answers, kFound, {}, true, "missing", false, true, price},
        {"price only, not found", kFound, Answers, kNotFound, {}, true, "missing", false, false, price},
        {"price only, cancelled", kFound, Answers, kHangs, State::LookingUpPrice, true, "missing", false, false, price},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto script = std::make_shared<LookupScript>();
        script->answers.insert("data.test", c.service);
        script->answers.insert("quote.test", c.price);
        const quint16 port = c.target == Refuses ? SampleService::unusedPort() : service().port();
        ASSERT_TRUE(service().setMode(c.target == Hangs ? "silent" : "normal"));
        // Requests from earlier cases are cleared, so the request checks below see this case's
        // requests alone.
        ASSERT_TRUE(service().clearRequests());

        clsCollector bag;
        // A price-only bag has no SiteName at all, only the price host and the PriceDNSOnly flag.
        if (!c.priceOnly)
            bag.setItem("SiteName", QStringLiteral("data.test:%1").arg(port));
        bag.setItem("PriceSiteName", "quote.test");
        if (c.priceOnly)
            bag.setItem("PriceDNSOnly", true);

        ConnectionCheck check;
        ConnectionCheck::Timing timing = kFast;
        // The longer start delay gives the 2 ms poll time to see Waiting before the check moves
        // on.
        if (c.cancelAt == State::Waiting)
            timing.startDelayMs = 2000;
        check.setTiming(timing);
        // The look-up is handed over as a unique_ptr, while the script stays shared so its asked
        // list can be read after the check.
        check.setHostLookup(std::make_unique<ScriptedLookup>(script));
        if (c.cancelAt)
            cancelWhen(check, *c.cancelAt);
        runCheck(check, bag);

        EXPECT_EQ(check.state(), State::Closed);
        // Connection holds -1 for a working connection and 0 for a failed one, as the expected
        // Variant shows.
        if (QString(c.connection) == "missing")
            EXPECT_TRUE(bag.keyIsMissing("Connection"));
        else
            EXPECT_EQ(bag.item("Connection"), Variant(QString(c.connection) == "true" ? -1 : 0));
        EXPECT_EQ(!bag.keyIsMissing("TYAddress"), c.tyAddress);
        if (c.tyAddress) {
            EXPECT_EQ(bag.item("TYAddress").toText(), "127.0.0.1");
        }
        EXPECT_EQ(!bag.keyIsMissing("PriceAddress"), c.priceAddress);
        EXPECT_EQ(script->asked, c.asked);
        // Only the full success is expected to reach the service, with exactly one request for
        // "/".
        if (c.name == QString("all found")) {
            ASSERT_EQ(service().requests().size(), 1);
            EXPECT_EQ(service().requests().first().target, "/");
        }
        // A price-only check never contacts the service, even when its look-up succeeds.
        if (c.priceOnly) {
            EXPECT_TRUE(service().requests().isEmpty());
        }
    }
}

// A close of the main window while a check runs (the program ends) cancels
// the check as its Cancel does, instead of waiting out its time-outs.
TEST_F(CheckConnectTest, TheProgramsEndCancelsTheCheck)
{
    auto script = std::make_shared<LookupScript>();
    script->answers.insert("data.test", kHangs);
    clsCollector bag;
    bag.setItem("SiteName", QStringLiteral("data.test:%1").arg(service().port()));
    bag.setItem("PriceSiteName", "quote.test");
    ConnectionCheck check;
    // Ten-minute time-outs, so only the program-end request can bring the check to Closed within
    // the test.
    check.setTiming({20, 10 * 60 * 1000, 10 * 60 * 1000});
    check.setHostLookup(std::make_unique<ScriptedLookup>(script));

    QTimer poll;
    // Once the service look-up is under way, this asks the program to end, which the check is
    // expected to treat like its own cancel.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (check.state() != ConnectionCheck::State::LookingUpService)
            return;
        poll.stop();
        BlockingWork::endProgramAsked();
    });
    poll.start(2);
    // Ten minutes of look-up would be the check's own end; the test gives up sooner.
    bool gaveUp = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // A fallback cancel after 20 s keeps a failing run from blocking; gaveUp stays false when the
    // end request did the work.
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        gaveUp = true;
        check.cancel();
    });
    giveUp.start(20000);
    runCheck(check, bag);
    // The flag is sampled before endProgramDone is called, so the assertion sees the state the
    // check ran under.
    const bool ending = BlockingWork::programEnding();
    BlockingWork::endProgramDone();

    EXPECT_FALSE(gaveUp);
    EXPECT_TRUE(ending);
    EXPECT_EQ(check.state(), ConnectionCheck::State::Closed);
    // A cancel during the service look-up records a failed connection, matching the table case of
    // the same name.
    EXPECT_EQ(bag.item("Connection"), Variant(0));
}

// Sets process-wide defaults, so the ConnectionCheck objects that clsHTTP makes on its own pick up
// kFast and the shared script. The quote host comes from QUARRIN_QUOTE_HOST, and each test sets
// QUARRIN_SERVICE_HOST itself.
class ResolveTest : public SampleServiceTest
{
  protected:
    void SetUp() override
    {
        SampleServiceTest::SetUp();
        script = std::make_shared<LookupScript>();
        ConnectionCheck::setDefaultTiming(kFast);
        // Each new look-up copies the shared_ptr, so every check the defaults create reads from
        // and records into the one script.
        ConnectionCheck::setDefaultHostLookup([s = script] { return std::make_unique<ScriptedLookup>(s); });
        qputenv("QUARRIN_QUOTE_HOST", "quote.test");
    }
    void TearDown() override
    {
        // Both defaults go back to empty and null, and both variables are unset, the service one
        // included, so later tests see nothing left over.
        ConnectionCheck::setDefaultTiming({});
        ConnectionCheck::setDefaultHostLookup(nullptr);
        qunsetenv("QUARRIN_SERVICE_HOST");
        qunsetenv("QUARRIN_QUOTE_HOST");
        SampleServiceTest::TearDown();
    }
    std::shared_ptr<LookupScript> script;
};

TEST_F(ResolveTest, FailedChecksKeepNothingAndTheFirstSuccessHolds)
{
    // counter.checks counts the checks that were run, which shows when a call reuses an earlier
    // result instead of running a new one.
    RecordingWindows counter;
    clsHTTP http;
    script->answers.insert("data.test", kFound);
    script->answers.insert("quote.test", kFound);

    // Refused: the price host was found, yet no address is kept.
    qputenv("QUARRIN_SERVICE_HOST", QStringLiteral("data.test:%1").arg(SampleService::unusedPort()).toUtf8());
    EXPECT_FALSE(http.internetAvailable_ResolveDNS());
    EXPECT_FALSE(http.connectionActive());
    EXPECT_EQ(http.tessalyDNS(), QString());
    EXPECT_EQ(http.priceDNS(), QString());
    EXPECT_EQ(counter.checks, 1);

    // Succeeds without a price address; then no further window.
    script->answers.insert("quote.test", kNotFound);
    // The sample service's host:port with the loopback address swapped for data.test, so the
    // connect goes through the scripted look-up.
    qputenv("QUARRIN_SERVICE_HOST", service().hostPort().replace("127.0.0.1", "data.test").toUtf8());
    EXPECT_TRUE(http.internetAvailable_ResolveDNS());
    EXPECT_EQ(counter.checks, 2);
    EXPECT_TRUE(http.connectionActive());
    EXPECT_EQ(http.tessalyDNS(), "127.0.0.1");
    EXPECT_EQ(http.priceDNS(), QString());
    // After a success, a second call returns true without running another check; the count stays
    // at 2.
    EXPECT_TRUE(http.internetAvailable_ResolveDNS());
    EXPECT_EQ(counter.checks, 2);

    // The price-only check looks up the quote host alone and leaves the connection flag be.
    script->asked.clear();
    // quote.test still answers not found here, and the next answer makes the second call succeed.
    // Each ResolvePriceDNS runs its own check, taking the count from 2 to 4.
    EXPECT_FALSE(http.ResolvePriceDNS());
    script->answers.insert("quote.test", {true, "127.0.0.2", false});
    EXPECT_TRUE(http.ResolvePriceDNS());
    EXPECT_EQ(http.priceDNS(), "127.0.0.2");
    EXPECT_EQ(script->asked, QStringList({"quote.test", "quote.test"}));
    EXPECT_TRUE(http.connectionActive());
    EXPECT_EQ(counter.checks, 4);
}

} // namespace

namespace
{

// No setHostLookup here, so the system resolver answers for localhost and for a literal address.
TEST_F(CheckConnectTest, SystemLookUpOfLoopbackNames)
{
    clsCollector bag;
    bag.setItem("SiteName", QStringLiteral("localhost:%1").arg(service().port()));
    bag.setItem("PriceSiteName", "127.0.0.1");
    ConnectionCheck check;
    check.setTiming({20, 5000, 5000});
    runCheck(check, bag);
    EXPECT_EQ(bag.item("Connection"), Variant(-1));
    EXPECT_EQ(bag.item("TYAddress").toText(), "127.0.0.1"); // IPv4 before ::1
    EXPECT_EQ(bag.item("PriceAddress").toText(), "127.0.0.1");
}

} // namespace
