#include <QApplication>

#include "Module1Main.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quarrin"));
    int rc = 0;
    if (Module1::Main())
        rc = app.exec();
    // The global objects go before the application object does.
    Module1::releaseGlobals();
    return rc;
}
