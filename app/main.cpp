#include <QApplication>
#include <QMainWindow>

#include "Notifier.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quarrin"));
    QMainWindow window;
    window.setWindowTitle(Msg::appTitle());
    window.resize(800, 573);
    window.show();
    return app.exec();
}
