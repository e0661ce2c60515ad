/*
 * Builds each of the program's windows in turn and checks its Qt window flags against the border a
 * table gives it. The flags decide which title bar, close, minimise and maximise buttons the
 * window offers, whether it is frameless, and whether its size is fixed. Each row holds a factory,
 * so a window is made, checked and destroyed within one pass of the loop.
 */
#include "TestSupport.h"
#include "clsCollector.h"
#include "frmAbout.h"
#include "frmCheckConnect.h"
#include "frmCompanyFinder.h"
#include "frmCredits.h"
#include "frmDisclaimer.h"
#include "frmJudgementWiz.h"
#include "frmJudgment.h"
#include "frmLargeFont.h"
#include "frmMaintenance.h"
#include "frmOkCancel.h"
#include "frmOverwrite.h"
#include "frmPatchCompDB.h"
#include "frmPrice.h"
#include "frmPrint.h"
#include "frmPrompt.h"
#include "frmSaveConfirmation.h"
#include "frmStatus.h"
#include "frmView.h"
#include "frmWebLinks.h"
#include "frmYesNo.h"
#include "frmZAVOPreferences.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace
{

class WindowBordersTest : public DataDirTest
{
  protected:
    RecordingNotifier notes; // what a window says without its data
};

// Returns a factory rather than a window, so no window exists before its row is checked.
template <class W> std::function<std::unique_ptr<QWidget>()> make()
{
    return [] { return std::make_unique<W>(); };
}

// Every window offers only the boxes it was designed with: a fixed dialog no
// minimise or maximise box, a window without a control box no close box, and
// a fixed window cannot be resized.
TEST_F(WindowBordersTest, EveryWindowShowsOnlyItsDesignedBoxes)
{
    // Fixed and SizableNoMinMax keep a close box, FixedNoControlBox has none, and Borderless has
    // no title at all.
    enum Border { Fixed, FixedNoControlBox, SizableNoMinMax, Borderless };
    struct Row {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> make;
        Border border;
    };
    const Row rows[] = {
        {"worksheet window", make<frmView>(), SizableNoMinMax},
        {"Print Options", make<frmPrint>(), FixedNoControlBox},
        {"Preferences", make<frmZAVOPreferences>(), Fixed},
        {"Change Price", make<frmPrice>(), Fixed},
        {"Web Resources", make<frmWebLinks>(), Fixed},
        {"wizard", make<frmJudgementWiz>(), Fixed},
        {"judgment screen", make<frmJudgment>(), Fixed},
        {"maintenance list", make<frmMaintenance>(), Fixed},
        {"status window", make<frmStatus>(), FixedNoControlBox},
        {"finder", [] { return std::make_unique<frmCompanyFinder>(std::make_shared<clsCollector>()); },
         FixedNoControlBox},
        {"update log", make<frmPatchCompDB>(), FixedNoControlBox},
        {"ok or cancel", make<frmOkCancel>(), FixedNoControlBox},
        {"prompt", make<frmPrompt>(), FixedNoControlBox},
        {"overwrite question", make<frmOverwrite>(), FixedNoControlBox},
        {"save confirmation", make<frmSaveConfirmation>(), FixedNoControlBox},
        {"update question", make<frmYesNo>(), FixedNoControlBox},
        {"connection check", make<frmCheckConnect>(), Fixed},
        {"about", make<frmAbout>(), Fixed},
        {"risks", make<frmDisclaimer>(), Fixed},
        {"large fonts", make<frmLargeFont>(), Fixed},
        {"credits", make<frmCredits>(), Borderless},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.window);
        const std::unique_ptr<QWidget> window = row.make();
        const Qt::WindowFlags flags = window->windowFlags();
        // Without CustomizeWindowHint, Qt adds its default title-bar buttons whatever else is set,
        // so every window with a title needs it.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint || row.border == Borderless);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), row.border == Fixed || row.border == SizableNoMinMax);
        EXPECT_EQ(bool(flags & Qt::WindowTitleHint), row.border != Borderless);
        EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), row.border == Borderless);
        const bool fixed = row.border == Fixed || row.border == FixedNoControlBox;
        if (row.border != Borderless) {
            // A fixed window is one whose minimum and maximum sizes are equal; a borderless one is
            // not checked.
            EXPECT_EQ(window->minimumSize() == window->maximumSize(), fixed);
        }
    }
}

} // namespace
