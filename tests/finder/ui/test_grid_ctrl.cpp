/*
 * Checks how clsDBGridCtrl turns presses, drags, double clicks and refreshes on a DataBoundGrid
 * into at most one chosen row, and which values that row gives back. Each case first calls make(),
 * which builds a fresh grid, model and control and connects the grid's mouse signals to the
 * control's slots. It also records the control's SelChanged and Selected signals as letters in
 * events. The helpers deliver synthetic mouse events with sendEvent, so each one is handled before
 * the next line runs and the expectations see its result at once.
 */
#include "CompanyDatabase.h"
#include "DataBoundGrid.h"
#include "FinderWindowTest.h"
#include "clsDBGridCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSqlQueryModel>

namespace
{

// A grid over three companies, driven by the helper as the finder drives it;
// the helper's events are written down as F (nothing chosen), T (a row
// chosen) and S (Selected).
class GridCtrlTest : public FinderDirTest
{
  protected:
    void SetUp() override
    {
        FinderDirTest::SetUp();
        fillFinder(path("Company.mdb"), finderSamples());
        QSqlError error;
        db = CompanyDatabase::open(path("Company.mdb"), &error);
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        // Released in the reverse order of make(), so the control goes before the grid and model
        // it was registered with.
        ctrl.reset();
        grid.reset();
        model.reset();
        db.reset();
        FinderDirTest::TearDown();
    }

    void make()
    {
        // The old control goes first, before the grid and model it was registered with are
        // replaced below.
        ctrl.reset();
        grid = std::make_unique<DataBoundGrid>();
        model = std::make_unique<QSqlQueryModel>();
        ctrl = std::make_unique<clsDBGridCtrl>();
        ctrl->Register(grid.get(), model.get());
        ctrl->setGridDatabase(db);
        QObject::connect(grid.get(), &DataBoundGrid::MouseDown, ctrl.get(), &clsDBGridCtrl::MouseDown);
        QObject::connect(grid.get(), &DataBoundGrid::MouseMove, ctrl.get(), &clsDBGridCtrl::MouseMove);
        QObject::connect(grid.get(), &DataBoundGrid::MouseUp, ctrl.get(), &clsDBGridCtrl::MouseUp);
        QObject::connect(grid.get(), &DataBoundGrid::SelChange, ctrl.get(), &clsDBGridCtrl::SelChange);
        QObject::connect(grid.get(), &DataBoundGrid::DblClick, ctrl.get(), &clsDBGridCtrl::DblClick);
        QObject::connect(ctrl.get(), &clsDBGridCtrl::SelChanged,
                         [this](bool any) { events += any ? QStringLiteral("T") : QStringLiteral("F"); });
        QObject::connect(ctrl.get(), &clsDBGridCtrl::Selected, [this] { events += QStringLiteral("S"); });
        // Ordered by ticker with tickers below "B", so rows 0 to 2 are fixed and row 2 holds ABCD.
        ctrl->setSql("SELECT Ticker, company FROM Company WHERE Ticker < ? ORDER BY Ticker", {"B"});
        ASSERT_TRUE(ctrl->refreshDB());
        grid->resize(400, 200);
        grid->show();
        // Clears what the refresh and show emitted, so every case records only the events of its
        // own actions.
        events.clear();
    }

    // The centre of the row's second cell; visualRect is only meaningful once the grid has been
    // resized and shown.
    QPoint row(int r) const { return grid->visualRect(model->index(r, 1)).center(); }
    // Two pixels above the viewport's bottom edge, a point the test treats as lying under the
    // three rows.
    QPoint below() const { return QPoint(grid->viewport()->width() / 2, grid->viewport()->height() - 2); }
    void send(QWidget *to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The event needs both the local point and its screen position; the latter is mapped from
        // the target widget.
        QMouseEvent e(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        send(grid->viewport(), QEvent::MouseButtonPress, at, b, b);
    }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        // After a release no button is held any more, so the held set is empty.
        send(grid->viewport(), QEvent::MouseButtonRelease, at, b, Qt::NoButton);
    }
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        press(at, b);
        release(at, b);
    }
    void move(QPoint at, Qt::MouseButtons held) { send(grid->viewport(), QEvent::MouseMove, at, Qt::NoButton, held); }
    void heading()
    {
        // Presses go to the header's viewport, not the grid's, so the grid sees a heading press
        // rather than a cell press.
        QWidget *h = grid->horizontalHeader()->viewport();
        const QPoint at(10, h->height() / 2);
        send(h, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(h, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void doubleClick(QPoint at)
    {
        // Qt delivers a double click as its own event type after a press and release, so cases
        // click first and the release closes the pair.
        send(grid->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        release(at);
    }

    std::shared_ptr<CompanyDatabase> db;
    std::unique_ptr<DataBoundGrid> grid;
    std::unique_ptr<QSqlQueryModel> model;
    std::unique_ptr<clsDBGridCtrl> ctrl;
    QString events;
};

} // namespace

// Each case starts from make(), so no choice or event letter carries over between rows of the
// table.
TEST_F(GridCtrlTest, MouseSequencesChooseAtMostOneRow)
{
    const struct {
        const char *what;
        std::function<void()> act;
        QString events;
        QList<int> chosen;
    } cases[] = {
        {"a press chooses the row", [&] { click(row(0)); }, "FT", {0}},
        {"a second press at the same point changes nothing",
         [&] {
             click(row(1));
             click(row(1));
         },
         "FT",
         {1}},
        {"a press on another row moves the choice",
         [&] {
             click(row(0));
             click(row(2));
         },
         "FTFT",
         {2}},
        {"a press on the heading lets go",
         [&] {
             click(row(1));
             heading();
         },
         "FTF",
         {}},
        {"a press below the rows lets go",
         [&] {
             click(row(1));
             click(below());
         },
         "FTF",
         {}},
        {"a right press chooses too", [&] { click(row(1), Qt::RightButton); }, "FT", {1}},
        {"a left drag follows the pointer",
         [&] {
             press(row(0));
             move(row(1), Qt::LeftButton);
             move(row(2), Qt::LeftButton);
             release(row(2));
         },
         "FTFTFT",
         {2}},
        {"a move to the same point is no move",
         [&] {
             press(row(0));
             move(row(1), Qt::LeftButton);
             move(row(1), Qt::LeftButton);
         },
         "FTFT",
         {1}},
        {"a left drag off the rows lets go",
         [&] {
             press(row(0));
             move(below(), Qt::LeftButton);
         },
         "FTF",
         {}},
        {"right and two-button drags choose nothing",
         [&] {
             press(row(0), Qt::RightButton);
             move(row(1), Qt::RightButton);
             move(row(2), Qt::LeftButton | Qt::RightButton);
         },
         "FT",
         {0}},
        {"a move without a button",
         [&] {
             click(row(0));
             move(row(2), Qt::NoButton);
         },
         "FT",
         {0}},
        {"a double click on a chosen row",
         [&] {
             click(row(1));
             doubleClick(row(1));
         },
         "FTS",
         {1}},
        {"a double click with nothing chosen",
         [&] {
             click(below());
             doubleClick(below());
         },
         "F",
         {}},
        {"a refresh lets go",
         [&] {
             click(row(2));
             ASSERT_TRUE(ctrl->refreshDB());
         },
         "FTF",
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        make();
        c.act();
        EXPECT_EQ(events, c.events);
        // An empty list means nothing is chosen.
        EXPECT_EQ(ctrl->selectedRows(), c.chosen);
    }
}

TEST_F(GridCtrlTest, TheChosenRowGivesItsValues)
{
    make();
    // With no row chosen a known column still yields a valid value, an empty string.
    const QVariant none = ctrl->selectedRowColumnValues("Ticker");
    EXPECT_TRUE(none.isValid());
    EXPECT_EQ(none.toString(), "");

    click(row(2));
    // The column name matches despite its different letter case.
    EXPECT_EQ(ctrl->selectedRowColumnValues("ticker").toString(), "ABCD");
    EXPECT_EQ(ctrl->selectedRowColumnValues(1).toString(), "Abcd Holdings Corp");
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // An unknown column name and an index past the two selected columns both give an invalid
    // value.
    EXPECT_FALSE(ctrl->selectedRowColumnValues("Exchange").isValid());
    EXPECT_FALSE(ctrl->selectedRowColumnValues(7).isValid());
}

TEST_F(GridCtrlTest, AFailingQueryLeavesNoRowsAndSaysWhy)
{
    make();
    ctrl->setSql("SELECT Ticker FROM NoSuchTable");
    QSqlError error;
    // The failed refresh fills the error with the driver's text, empties the model and reports the
    // lost choice as a single F.
    EXPECT_FALSE(ctrl->refreshDB(&error));
    EXPECT_TRUE(error.text().contains("no such table")) << error.text().toStdString();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(events, "F");
}
