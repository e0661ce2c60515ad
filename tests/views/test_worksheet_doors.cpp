#include "MainWindowFixture.h"
#include "clsQNSW.h"
#include "frmQuarrin.h"
#include "frmView.h"

#include <QAction>

namespace
{

// The main window's ways to the worksheet: the two sides on the map and the
// print options of the File menu.
class WorksheetDoorsTest : public MainWindowTest
{
  protected:
    QAction *printAction() const { return main->menuItem(QStringLiteral("mnuFile"), 10); }
};

} // namespace

TEST_F(WorksheetDoorsTest, WithoutACompanyPrintOnlySaysSo)
{
    open();
    ASSERT_NE(printAction(), nullptr);
    EXPECT_EQ(printAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(printAction()->text(), QStringLiteral("&Print"));
    // The sides on the map have no hover look, so nothing to click.
    EXPECT_FALSE(clickRegion(QStringLiteral("FORM_FRONT")));
    EXPECT_FALSE(clickRegion(QStringLiteral("FORM_BACK")));

    EXPECT_EQ(modalOpenedBy([&] { printAction()->trigger(); }), QString());
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text, QStringLiteral("Please load a company first"));
    EXPECT_EQ(notes.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(notes.shown[0].title, Msg::appTitle());
}

TEST_F(WorksheetDoorsTest, ALoadedCompanysSidesAndPrintOpenTheirWindows)
{
    open();
    load(QStringLiteral("normal"));
    ASSERT_NE(main->qnsw(), nullptr);

    const struct {
        const char *region;
        int16_t side;
    } sides[] = {{"FORM_FRONT", 0}, {"FORM_BACK", 1}};
    for (const auto &s : sides) {
        int16_t shown = -1;
        const QString opened = modalOpenedBy([&] { EXPECT_TRUE(clickRegion(QLatin1String(s.region))); },
                                             [&](QWidget *w) {
                                                 if (auto *view = qobject_cast<frmView *>(w))
                                                     shown = view->side();
                                             });
        EXPECT_EQ(opened, QStringLiteral("frmView"));
        EXPECT_EQ(shown, s.side);
    }
    // The print options get the worksheet and leave it without a printer canvas.
    EXPECT_EQ(modalOpenedBy([&] { printAction()->trigger(); }), QStringLiteral("frmPrint"));
    EXPECT_EQ(main->qnsw()->FrontCanvas(), nullptr);
    EXPECT_EQ(main->qnsw()->BackCanvas(), nullptr);
    EXPECT_TRUE(notes.shown.isEmpty());
}
