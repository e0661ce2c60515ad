#include "FixtureCompanies.h"
#include "TestSupport.h"
#include "clsCompanies.h"
#include "clsQNSW.h"
#include "clsViewMgr.h"
#include "frmPrint.h"
#include "frmQuarrin.h"
#include "frmView.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace
{

// The main window's ways to the worksheet: its two sides and the print options.
class WorksheetDoorsTest : public DataDirTest
{
  protected:
    // Runs `action`, then tells the class of the modal window it opened
    // (closing it), "" for none.
    template <typename F> QString modalOpenedBy(F action, std::function<void(QWidget *)> look = {})
    {
        QString seen;
        // Gone with this call when no modal window came.
        QObject context;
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
    QAction *printAction(frmQuarrin &w) const { return w.findChild<QAction *>(QStringLiteral("mnuPrint")); }

    RecordingNotifier notes;
};

} // namespace

TEST_F(WorksheetDoorsTest, WithoutACompanyPrintOnlySaysSo)
{
    clsCompanies companies;
    clsViewMgr views(&companies);
    frmQuarrin main;
    ASSERT_NE(printAction(main), nullptr);
    EXPECT_EQ(printAction(main)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(printAction(main)->text(), QStringLiteral("&Print"));
    EXPECT_FALSE(main.viewFrontButton()->isEnabled());
    EXPECT_FALSE(main.viewBackButton()->isEnabled());

    EXPECT_EQ(modalOpenedBy([&] { printAction(main)->trigger(); }), QString());
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text, QStringLiteral("Please load a company first"));
    EXPECT_EQ(notes.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(notes.shown[0].title, Msg::appTitle());
}

TEST_F(WorksheetDoorsTest, ALoadedCompanysSidesAndPrintOpenTheirWindows)
{
    clsCompanies companies;
    clsViewMgr views(&companies);
    frmQuarrin main;
    clsCompany company;
    Fixtures::sample().fillAsLoaded(company);
    emit companies.companyLoaded(&company);
    ASSERT_NE(main.worksheet(), nullptr);

    const struct {
        QPushButton *button;
        int16_t side;
    } sides[] = {{main.viewFrontButton(), 0}, {main.viewBackButton(), 1}};
    for (const auto &s : sides) {
        ASSERT_TRUE(s.button->isEnabled());
        int16_t shown = -1;
        const QString opened = modalOpenedBy([&] { s.button->click(); },
                                             [&](QWidget *w) {
                                                 if (auto *view = qobject_cast<frmView *>(w))
                                                     shown = view->side();
                                             });
        EXPECT_EQ(opened, QStringLiteral("frmView"));
        EXPECT_EQ(shown, s.side);
    }
    // The print options get the worksheet and leave it without a printer canvas.
    EXPECT_EQ(modalOpenedBy([&] { printAction(main)->trigger(); }), QStringLiteral("frmPrint"));
    EXPECT_EQ(main.worksheet()->FrontCanvas(), nullptr);
    EXPECT_EQ(main.worksheet()->BackCanvas(), nullptr);
    EXPECT_TRUE(notes.shown.isEmpty());
}
