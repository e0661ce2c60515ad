// Second process of the library tests.
//   libhelper open PATH       opens the library (status 0) or says why not (status 1)
//   libhelper hold PATH       opens the library, prints "open", waits for a line on stdin
//   libhelper saveloop PATH FIRST
//                             saves the loop companies round and round with the
//                             values FIRST, FIRST + 1, ..., printing "saved N VALUE"
//                             each time a save has returned True
#include "../LibFixtures.h"
#include "DataSourceStore.h"
#include "Notifier.h"
#include "clsLibMgr.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

namespace
{

class PrintingNotifier : public Notifier
{
  public:
    MsgResult show(const QString &text, const QString &, MsgIcon, MsgButtons) override
    {
        std::printf("message %s\n", qPrintable(text));
        std::fflush(stdout);
        return MsgResult::Ok;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrintingNotifier notifier;
    Msg::setNotifier(&notifier);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    DataSourceStore::Installed store;
    clsLibMgr mgr;
    theLibMgr = &mgr;
    if (!mgr.openLibrary(args.at(2)))
        return 1;
    if (args.at(1) == QLatin1String("open"))
        return 0;
    if (args.at(1) == QLatin1String("hold")) {
        std::printf("open\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        return 0;
    }
    if (args.at(1) == QLatin1String("saveloop")) {
        const int first = args.value(3).toInt();
        for (int i = 0;; ++i) {
            const int n = i % 20;
            if (!LibFixtures::loopCompany(n, first + i)->Save())
                return 1;
            std::printf("saved %d %d\n", n, first + i);
            std::fflush(stdout);
        }
    }
    return 2;
}
