#include "GuardedApplication.h"
#include "Module1Main.h"
#include "StartWiring.h"

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quarrin"));
    StartWiring::install();
    int rc = 0;
    // The start runs before the event loop: what escapes it is shown, and the
    // globals (the open library first) are released in order as at any end.
    try {
        rc = Module1::Main() ? app.exec() : Module1::exitCode();
    } catch (...) {
        GuardedApplication::report(std::current_exception());
        rc = 1;
    }
    // The global objects go before the application object does.
    Module1::releaseGlobals();
    return rc;
}
