#pragma once

#include <functional>
#include <memory>

class QObject;

// The one rule for blocking work. Hold a BlockingWork for the whole length of
// an operation that waits in a nested event loop (a download, a long job, a
// note that closes by itself), from the user's action to its end:
//
//  - windows that were open when the outermost BlockingWork began take no user
//    input (keys, mouse buttons, wheel, shortcuts, drops); windows the
//    operation opens itself (its messages and prompts, the connection check)
//    work as usual, and so does a widget marked with allowInput();
//  - a request to close one of those windows is remembered and carried out
//    only once the program is at rest: the outermost BlockingWork has ended,
//    no modal window (the operation's messages, a wizard) is up and the
//    outermost event loop runs again, so that nothing the operation or its
//    callers use is destroyed under them;
//  - a close of the window that ends the program (the main window), asked
//    while work runs or kept until work begins, makes the program end: the
//    work's downloads stop at once and refuse to start (Stopper), the
//    operation winds down without asking the user anything more, and the
//    close is carried out as soon as it has;
//  - the wait cursor shows.
//
// BlockingWork objects nest; only the outermost one begins and ends the rule.
// The windows' part of the rule is installed by the window layer
// (FrameUi::install); without it (a program with no windows) nothing but the
// count happens.
class BlockingWork
{
  public:
    BlockingWork();
    ~BlockingWork();
    BlockingWork(const BlockingWork &) = delete;
    BlockingWork &operator=(const BlockingWork &) = delete;

    // Some operation is running.
    static bool running();
    // The widget and its children keep taking input while work runs (the
    // Cancel button of a status window).
    static void allowInput(QObject *widget);
    static bool inputAllowed(const QObject *widget);

    // The window whose close ends the program.
    static void setEndsProgram(QObject *window);
    static bool endsProgram(const QObject *window);
    // A close of that window is kept until the program is at rest: the
    // program is ending from now on when work or something stoppable runs,
    // else from the next BlockingWork on.
    static void endProgramAsked();
    // The kept close has been carried out.
    static void endProgramDone();
    // Work must wind down: the program is ending.
    static bool programEnding();

    // Something stoppable (a download, a connection check) runs while it
    // lives; `stop`, what ends it at once, runs once the program starts
    // ending.
    class Stopper
    {
      public:
        explicit Stopper(std::function<void()> stop);
        ~Stopper();
        Stopper(const Stopper &) = delete;
        Stopper &operator=(const Stopper &) = delete;

      private:
        std::shared_ptr<std::function<void()>> m_stop;
    };

    // While it lives, a close of the main window makes the program end even
    // between BlockingWorks (a completed run's log waiting for its Close), for
    // work that has nothing to stop at once and sees programEnding() at its
    // next step.
    class EndListener
    {
      public:
        EndListener();

      private:
        Stopper m_stopper;
    };

    // What holds the windows still from the outermost BlockingWork's start to
    // its end; made by the factory the window layer installs.
    class Hold
    {
      public:
        virtual ~Hold() = default;
    };
    static void setHoldFactory(std::function<std::unique_ptr<Hold>()> factory);
};
