#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The program's application object. No exception may travel through Qt's
// event loop: whatever a handler or slot lets escape is caught here, shown
// to the user, and the program goes on. The library stays whole, since every
// save runs in a transaction that rolls back when it is left by an exception.
class GuardedApplication : public QApplication
{
    Q_OBJECT
  public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The program's event loop (hides QApplication::exec).
    static int exec();
    // The loop level at which nothing but that loop is on the stack: 1 while
    // it runs, 0 before it (and in a program that turns the events itself).
    static int outermostLoopLevel();

    // Runs `deliver`; an exception it lets escape is reported and gives false.
    static bool guarded(const std::function<bool()> &deliver);
    // Shows what the exception says, in the program's message box.
    static void report(std::exception_ptr error);
};
