// The main window's road with the sample data service: retrieve, update,
// reset, save and reopen from the list.
#include "APIDeclares.h"
#include "FrontFigures.h"
#include "Module1Main.h"
#include "StartFixture.h"
#include "clsCompany.h"
#include "clsHighLightCtrl.h"
#include "clsQNSW.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "frmQuarrin.h"
#include "frmSaveConfirmation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace
{

class MainWindowServiceTest : public StartTest
{
  protected:
    void SetUp() override
    {
        StartTest::SetUp();
        ASSERT_TRUE(APIDeclares::writeSetting("Setup", "UserMode", "ADVANCED"));
        frmSaveConfirmation::setCloseDelay(10);
    }
    void TearDown() override
    {
        frmSaveConfirmation::setCloseDelay(2500);
        StartTest::TearDown();
    }
};

TEST_F(MainWindowServiceTest, RetrieveUpdateResetSaveAndReopen)
{
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    frmQuarrin *main = mainWindow();
    ASSERT_NE(main, nullptr);

    // A ticker typed with spaces is held without them, and Enter retrieves it.
    main->txtTicker()->setFocus();
    typeKeys(main->txtTicker(), QStringLiteral(" brlw "));
    EXPECT_EQ(main->txtTicker()->text(), QStringLiteral("brlw"));
    pressEnter(main->txtTicker());
    ASSERT_TRUE(main->hasCompany());
    EXPECT_EQ(main->loadedCompany()->Ticker(), QStringLiteral("BRLW"));
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("MAIN"));
    EXPECT_FALSE(main->picOpen()->isVisible());
    // The front page's "% Institution" (item 11) reads the record's holdings
    // against its common shares as the sample company has them.
    EXPECT_EQ(FrontFigures::dataBlock(*main->loadedCompany())[10].text, QStringLiteral("72.4"));

    // Update keeps the view and gives the company a new worksheet.
    theViewMgr->RequestView(QStringLiteral("GROWTH"));
    const QPointer<clsQNSW> before = main->qnsw();
    clickCentre(main->PicButtonBarItem(1));
    EXPECT_NE(main->qnsw(), before.data());
    EXPECT_EQ(main->qnsw()->company(), main->loadedCompany());
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("GROWTH"));
    EXPECT_TRUE(main->PicButtonBarItem(1)->isEnabled());

    // Reset, connected: the company comes again from the service, on MAIN.
    clsCompany *first = main->loadedCompany();
    clickCentre(main->PicButtonBarItem(2));
    EXPECT_NE(main->loadedCompany(), first);
    EXPECT_EQ(main->loadedCompany()->Ticker(), QStringLiteral("BRLW"));
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("MAIN"));

    // Save: the list shows it; another company, then a click on the row
    // brings it back.
    clickCentre(main->PicButtonBarItem(3));
    QTableView *grid = main->gridCompanies();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    main->txtTicker()->setText(QStringLiteral("NVQX"));
    main->retrieveCompany();
    ASSERT_EQ(main->loadedCompany()->Ticker(), QStringLiteral("NVQX"));
    clickAt(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
    EXPECT_EQ(main->loadedCompany()->Ticker(), QStringLiteral("BRLW"));
    EXPECT_TRUE(shownBesidesUpgrade().isEmpty()) << shownBesidesUpgrade().value(0).toStdString();
    main->close();
}

// Two companies saved, a third retrieved: the list's highlight and its
// current row go together, and Tab to the list, then Space, opens the
// highlighted company.
TEST_F(MainWindowServiceTest, SpaceOnTheListOpensTheHighlightedCompany)
{
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    frmQuarrin *main = mainWindow();
    ASSERT_NE(main, nullptr);
    QApplication::setActiveWindow(main);
    QTableView *grid = main->gridCompanies();
    const auto highlighted = [grid] {
        QList<int> rows;
        for (const QModelIndex &index : grid->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };
    const auto current = [grid] {
        return grid->currentIndex().isValid() ? QList{grid->currentIndex().row()} : QList<int>{};
    };
    const auto retrieve = [main](const char *ticker) {
        main->txtTicker()->setFocus();
        main->txtTicker()->setText(QLatin1String(ticker));
        pressEnter(main->txtTicker());
        return main->hasCompany() ? main->loadedCompany()->Ticker() : QString();
    };
    for (const char *ticker : {"BRLW", "NVQX"}) {
        ASSERT_EQ(retrieve(ticker), QLatin1String(ticker));
        clickCentre(main->PicButtonBarItem(3));
        EXPECT_EQ(highlighted(), current());
        EXPECT_EQ(highlighted().size(), 1);
    }
    ASSERT_EQ(grid->model()->rowCount(), 2);
    ASSERT_EQ(retrieve("HSAL"), QStringLiteral("HSAL"));
    EXPECT_EQ(highlighted(), current());
    ASSERT_EQ(highlighted().size(), 1);
    const int saved = highlighted().constFirst();
    const QString name = grid->model()->index(saved, 1).data().toString();

    // The save note took the window's activation; the keys go to the main window.
    QApplication::setActiveWindow(main);
    main->txtTicker()->setFocus(Qt::OtherFocusReason);
    for (int tabs = 0; QApplication::focusWidget() && QApplication::focusWidget() != grid && tabs < 40; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(highlighted(), QList{saved});
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_TRUE(main->hasCompany());
    EXPECT_EQ(main->loadedCompany()->name(), name);
    EXPECT_EQ(highlighted(), QList{saved});
    EXPECT_EQ(current(), QList{saved});

    EXPECT_TRUE(shownBesidesUpgrade().isEmpty()) << shownBesidesUpgrade().value(0).toStdString();
    main->close();
}

} // namespace
