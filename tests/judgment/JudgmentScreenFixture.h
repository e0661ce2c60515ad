#pragma once

#include "FixtureCompanies.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsQNSW.h"
#include "frmJudgment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <memory>

// What the screen shows on its five pages, each reached by its tab: every
// box, figure and choice and every grid cell, the Business Model page last,
// as its first showing may write.
inline QStringList shownOnEveryPage(const frmJudgment &w)
{
    QStringList out;
    for (const int p : {0, 4, 1, 2, 3}) {
        clickCentre(w.findChild<QLabel *>(QStringLiteral("cmdView(%1)").arg(p)));
        const auto *view = w.findChild<QWidget *>(QStringLiteral("view(%1)").arg(p));
        for (const QLineEdit *box : view->findChildren<QLineEdit *>())
            out << box->objectName() + QLatin1Char('=') + box->text();
        for (const QLabel *l : view->findChildren<QLabel *>())
            if (l->objectName().startsWith(QLatin1String("lbl")))
                out << l->objectName() + QLatin1Char('=') + l->text();
        for (const QAbstractButton *b : view->findChildren<QAbstractButton *>())
            out << b->objectName() + (b->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
        const auto *grid = w.findChild<QTableWidget *>(QStringLiteral("grid(%1)").arg(p));
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (const QTableWidgetItem *cell = grid->item(row, col))
                    out << cell->text() + (cell->font().strikeOut() ? QStringLiteral(" struck") : QString());
    }
    return out;
}

// The sample company on a worksheet that draws, in a fresh data folder, and
// the judgment screen on it.
class JudgmentScreenTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        WorksheetDrawing::install();
        Fixtures::sample().fillAsLoaded(company);
        worksheet = std::make_unique<clsQNSW>();
        worksheet->setCompany(&company);
        QObject::connect(&company, &clsCompany::JudgmentChanged, [this] { ++judgmentWrites; });
    }
    void TearDown() override
    {
        screen.reset();
        worksheet.reset();
        DataDirTest::TearDown();
    }

    // The screen on the worksheet at the page, shown.
    frmJudgment &open(int16_t page = 0)
    {
        screen = std::make_unique<frmJudgment>();
        screen->Register(worksheet.get());
        screen->setInitialTab(page);
        screen->show();
        return *screen;
    }

    template <typename T> T *child(const QString &name) const
    {
        T *found = screen->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // A click on a grid cell, as the mouse gives it.
    static void clickCell(QTableWidget *grid, int row, int col)
    {
        clickAt(grid->viewport(), grid->visualRect(grid->model()->index(row, col)).center());
    }

    static bool struck(QTableWidget *grid, int row, int col)
    {
        const QTableWidgetItem *cell = grid->item(row, col);
        return cell && cell->font().strikeOut();
    }

    static void pressEnter(QWidget *box)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &press);
    }

    // The focus moves on to another control of the window.
    static void leave(QWidget *box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    clsCompany company;
    std::unique_ptr<clsQNSW> worksheet;
    std::unique_ptr<frmJudgment> screen;
    int judgmentWrites = 0;
};
