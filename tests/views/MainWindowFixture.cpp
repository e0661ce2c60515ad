/*
 * Builds the program's globals over a fresh data folder and drives one main window at a time on
 * top of them. SetUp creates the globals and keeps borrowed pointers to the library, companies and
 * views they own. open and close create and destroy the window, and TearDown closes it before the
 * globals go. The helpers seed companies by direct SQL, move the mouse over map regions with
 * synthetic events, and catch the modal windows an action opens.
 */
#include "MainWindowFixture.h"

#include "ControlArea.h"
#include "StudyFixture.h"
#include "clsCompany.h"
#include "frmQuarrin.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QTimer>

void MainWindowTest::SetUp()
{
    DataDirTest::SetUp();
    QDir().mkpath(path(QStringLiteral("companyviews/images")));
    // Clearing the host variables means the globals start with no service host set.
    for (const char *name : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST"})
        qunsetenv(name);
    globals = std::make_unique<WindowGlobals>();
    ASSERT_TRUE(globals->libraryOpen);
    notes.shown.clear(); // the new library's upgrade note
    // These pointers borrow from globals and stay valid only until TearDown resets it.
    library = globals->library.get();
    companies = globals->companies.get();
    views = globals->views.get();
    // The cursor is where the test's moves put it, never elsewhere.
    globals->tracker->setCursorProbe([this]() -> QWidget * { return main ? main->picNavActiveArea() : nullptr; });
}

void MainWindowTest::TearDown()
{
    // The window was built over the globals, so it is closed before they are destroyed.
    close();
    globals.reset();
    DataDirTest::TearDown();
}

frmQuarrin *MainWindowTest::open()
{
    close();
    pane = new FakeHtmlPane;
    main = new frmQuarrin(nullptr, pane);
    main->show();
    return main;
}

void MainWindowTest::close()
{
    if (!main)
        return;
    main->close();
    // Runs any deleteLater the close queued. If that destroyed the window, the QPointer main is
    // already null and the delete below does nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete main;
    pane = nullptr;
}

void MainWindowTest::load(const QString &golden)
{
    companies->loadCompany(loadStudyFixture(studyCaseFolder(golden.toStdString())), QString());
}

void MainWindowTest::addCompany(const QString &name, const QString &quality, const QString &hvr, const QString &buy,
                                const QString &price)
{
    QSqlQuery q(library->theDatabase());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO company (name, Ticker, QualityIndex, HVR, BuyPrice, "
                                         "ciPECurrentPrice) VALUES (?, ?, ?, ?, ?, ?)")));
    q.addBindValue(name);
    // The ticker is the first four characters upper-cased, e.g. "Acme Corp" gives "ACME".
    q.addBindValue(name.left(4).toUpper());
    for (const QString &v : {quality, hvr, buy, price})
        q.addBindValue(v.isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v.toDouble()));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

void MainWindowTest::hover(const QString &tag)
{
    const int i = main->findRegionLabel(tag);
    ASSERT_GE(i, 0) << tag.toStdString();
    QWidget *area = main->picControlArea();
    const QPointF at = main->lblNavRegion(i).pixels().center();
    QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
}

bool MainWindowTest::hoverShown() const
{
    return main->picNavActiveArea()->isVisible();
}

bool MainWindowTest::clickRegion(const QString &tag)
{
    hover(tag);
    // A region without its hover look has nothing to click.
    if (!hoverShown())
        return false;
    clickCentre(main->picNavActiveArea());
    return true;
}

QString MainWindowTest::modalOpenedBy(const std::function<void()> &action, const std::function<void(QWidget *)> &look)
{
    QString seen;
    // Gone with this call when no modal window came.
    QObject context;
    // A zero-delay timer fires only once an event loop runs, which here is the modal window's own
    // loop inside action, so it finds that window while it is open.
    QTimer::singleShot(0, &context, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            seen = QLatin1String(modal->metaObject()->className());
            if (look)
                look(modal);
            modal->close();
        }
    });
    action();
    return seen;
}
