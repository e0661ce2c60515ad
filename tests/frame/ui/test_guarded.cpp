/*
 * Tests GuardedApplication::guarded. It runs a handler and returns the handler's result. If the
 * handler throws, it shows one critical message built around the exception's text, or "unknown
 * error" for a thrown non-exception value, and returns false. A notifier that itself throws must
 * not let a second exception escape.
 */
#include "GuardedApplication.h"
#include "TestSupport.h"

#include <stdexcept>

namespace
{

// What a handler lets escape is shown, and the event counts as not handled.
TEST(GuardedApplicationTest, WhatEscapesAHandlerIsShownAndTheProgramGoesOn)
{
    // Each case lists the handler, the result guarded should return, and the text its message
    // should carry.
    const struct {
        std::function<bool()> handler;
        bool result;
        const char *shown; // nullptr: no message
    } cases[] = {
        {[] { return true; }, true, nullptr},
        {[]() -> bool { throw std::invalid_argument("not a number: abc"); }, false, "not a number: abc"},
        {[]() -> bool { throw std::out_of_range("year out of range"); }, false, "year out of range"},
        {[]() -> bool { throw 42; }, false, "unknown error"},
    };
    for (const auto &c : cases) {
        // A fresh recorder for each case, so every case starts counting from zero messages.
        RecordingNotifier notes;
        EXPECT_EQ(GuardedApplication::guarded(c.handler), c.result);
        if (!c.shown) {
            EXPECT_TRUE(notes.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(notes.shown.size(), 1);
        EXPECT_EQ(notes.shown[0].text, QStringLiteral("Quarrin could not finish what it was doing:\n\n") +
                                           QLatin1String(c.shown) +
                                           QStringLiteral("\n\nYour Quarrin database keeps every save that was "
                                                          "completed."));
        EXPECT_EQ(notes.shown[0].icon, MsgIcon::Critical);
    }
}

// A message box that itself fails is no second escape.
TEST(GuardedApplicationTest, AFailingReportEndsNothing)
{
    struct Throwing : Notifier {
        MsgResult show(const QString &, const QString &, MsgIcon, MsgButtons) override
        {
            throw std::runtime_error("no display");
        }
    } throwing;
    // Reset to null afterwards, so no later code reaches this local notifier after it is
    // destroyed.
    Msg::setNotifier(&throwing);
    EXPECT_FALSE(GuardedApplication::guarded([]() -> bool { throw std::logic_error("first"); }));
    Msg::setNotifier(nullptr);
}

} // namespace
