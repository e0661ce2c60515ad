/*
 * Drives a company retrieved from a study fixture through the companies facade and the judgment
 * wizard that the view manager opens. What the wizard's user does is scripted per test through
 * `user`. SetUp swaps in a wizard factory that builds a frmJudgementWiz on the worksheet and
 * collector handed to it, counts it in `wizards`, and queues `user` to run inside the next modal
 * loop before exec blocks. Loads are seen only through the companyLoaded signal, so an empty
 * `loaded` means the load was stopped. The tests compare view files, rendered pages, the
 * worksheet's drawn sides and the judgment screen across save, reopen and a library restart.
 */
#include "AppPaths.h"
#include "DataSourceStore.h"
#include "FakeHtmlPane.h"
#include "JudgmentScreenFixture.h"
#include "RecordingSurface.h"
#include "StudyFixture.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCollector.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsLibMgr.h"
#include "clsParcePage.h"
#include "clsQNSW.h"
#include "clsViewMgr.h"
#include "frmJudgementWiz.h"
#include "frmJudgment.h"
#include "frmPrice.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <memory>

namespace
{

// The road of a retrieved company through the facade and the wizard, which
// the view manager installs. What the wizard's user does is scripted.
class WizardRoadTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        // The data folder is set up first, so every AppPaths file used below, view data included,
        // lands in the test's own folder.
        DataDirTest::SetUp();
        WorksheetDrawing::install();
        // Starts the test from fresh worksheet view data, so what viewData() reads comes only from
        // this test.
        clsQNSW::resetViewDataForTests();
        companies = std::make_unique<clsCompanies>();
        views = std::make_unique<clsViewMgr>(companies.get());
        // Bound before any load, so the wizard road is in place by the time loadCompany runs.
        views->bind();
        // Records each company the facade announces, oldest first; a load stopped in the wizard
        // adds nothing here.
        QObject::connect(companies.get(), &clsCompanies::companyLoaded, [this](clsCompany *c) { loaded << c; });
        // The factory gets the worksheet and the collector by reference and builds its window on
        // the stack, so the window lives only until exec returns.
        clsViewMgr::setWizardWindow([this](clsQNSW &worksheet, clsCollector &parms) {
            frmJudgementWiz window(nullptr, new FakeHtmlPane);
            window.setQnsw(&worksheet);
            window.parms = &parms;
            ++wizards;
            // Queued before exec because exec blocks: the script runs inside the modal loop on the
            // window cast back to frmJudgementWiz, and it must end by closing the window or exec
            // never returns.
            answerNextModal([this](QWidget *w) { user(*qobject_cast<frmJudgementWiz *>(w)); });
            window.exec();
        });
    }
    void TearDown() override
    {
        // The factory captures `this`, so it is cleared first and a later load cannot call into a
        // finished fixture; the view manager, built on the facade's pointer, goes before the
        // facade.
        clsViewMgr::setWizardWindow({});
        views.reset();
        companies.reset();
        DataDirTest::TearDown();
    }

    // The view data and every meter picture as they are now.
    QMap<QString, QByteArray> viewData() const
    {
        // Maps each file's name to its bytes as they are now; a file that cannot be opened is left
        // out, so comparing two maps also catches a file that appeared or vanished.
        QMap<QString, QByteArray> files;
        QStringList names = clsQNSW::meterPictureFiles();
        names << AppPaths::file("companyviews/Company.txt");
        for (const QString &name : std::as_const(names)) {
            QFile f(name);
            if (f.open(QIODevice::ReadOnly))
                files.insert(name, f.readAll());
        }
        return files;
    }

    // The fixture owns the facade; the view manager was built on its pointer, hence views is reset
    // first in TearDown.
    std::unique_ptr<clsCompanies> companies;
    std::unique_ptr<clsViewMgr> views;
    // Companies announced by companyLoaded, oldest first; tests read the newest with last().
    QList<clsCompany *> loaded;
    // Counts the wizard windows the factory opened.
    int wizards = 0;
    // Script run on each wizard the factory opens; it is set before the load that should meet it.
    std::function<void(frmJudgementWiz &)> user;
};

// Discard both stops the load and leaves the view files as they were; a plain close lets the next
// load through.
TEST_F(WizardRoadTest, DiscardStopsTheRetrievalAndPutsThePagesBack)
{
    // Earlier studies filled every meter slot; the last one's script stands.
    for (const char *golden : {"losses", "young", "losses", "young"}) {
        // A worksheet that writes view data lays down the meter pictures and Company.txt while
        // setCompany runs; `shown` keeps the study alive for as long as the sheet uses it.
        auto shown = loadStudyFixture(studyCaseFolder(golden));
        clsQNSW sheet;
        sheet.setWritesViewData(true);
        sheet.setCompany(shown.get());
    }
    const QMap<QString, QByteArray> before = viewData();
    // Nine files exist before the load, so any file the Discard wrote, removed or changed would
    // show in the map compared below.
    ASSERT_EQ(before.size(), 9);

    // Answers one question on page 2 and one on page 3 before Discard, so the window has taken
    // answers by the time the load is dropped.
    user = [](frmJudgementWiz &w) {
        w.showPage(2);
        w.rQuestion(0)->click();
        w.showPage(3);
        w.rQuestion(5)->click();
        clickCentre(w.picButton(frmJudgementWiz::Discard));
    };
    companies->loadCompany(loadStudyFixture(studyCaseFolder("normal")));
    EXPECT_EQ(wizards, 1);
    // Discard lets no companyLoaded through.
    EXPECT_TRUE(loaded.isEmpty());
    // Byte for byte the same view data as before the load.
    EXPECT_EQ(viewData(), before);
    EXPECT_FALSE(QFile::exists(AppPaths::file("companyviews/OldCompany.txt")));

    // The close box lets the company load.
    user = [](frmJudgementWiz &w) { w.close(); };
    // close() is not Discard: the load goes on, and the young study arrives with its ticker.
    companies->loadCompany(loadStudyFixture(studyCaseFolder("young")));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0]->Ticker(), "TINY");
}

// Answers given on the first load come back selected when the wizard opens again on the loaded
// company, and a Discard there keeps what was clicked.
TEST_F(WizardRoadTest, WizardButtonFindsEarlierAnswers)
{
    // Option 1 on page 2 and option 14 on page 6, then Continue, which lets the load finish.
    user = [](frmJudgementWiz &w) {
        w.showPage(2);
        w.rQuestion(1)->click();
        w.showPage(6);
        w.rQuestion(14)->click();
        clickCentre(w.picButton(frmJudgementWiz::Continue));
    };
    companies->loadCompany(loadStudyFixture(studyCaseFolder("normal")));
    ASSERT_EQ(loaded.size(), 1);
    clsCompany &company = *loaded[0];
    // Kept to show that the second visit's Discard leaves the forecast high P/E as the first load
    // made it.
    const Variant highPE = company.forcastHighPe();

    // Again from the loaded company: the answers are there; Discard undoes none.
    bool selected = false;
    // Checks that the earlier options are preselected and their pages marked answered, then clicks
    // option 2 on page 2 before discarding.
    user = [&](frmJudgementWiz &w) {
        selected = w.rQuestion(1)->isChecked() && w.rQuestion(14)->isChecked() && w.answered(2) && w.answered(6);
        w.showPage(2);
        w.rQuestion(2)->click();
        clickCentre(w.picButton(frmJudgementWiz::Discard));
    };
    // showWiz gives false when the wizard ends with Discard.
    EXPECT_FALSE(companies->showWiz(company));
    EXPECT_TRUE(selected);
    // Question 1 reads option 2, the click made just before Discard, while question 5 keeps option
    // 14 from the first visit.
    EXPECT_EQ(company.wizQuestion(1), 2);
    EXPECT_EQ(company.wizQuestion(5), 14);
    EXPECT_EQ(company.forcastHighPe(), highPE);
}

// The judgment screen on a worksheet of the shown company: what the user
// does there, by the names of its controls.
class Screen
{
  public:
    // Registers the worksheet before choosing the tab and shows the window modeless, so the test
    // can click into it without a modal loop of its own.
    Screen(clsQNSW &sheet, int16_t page)
    {
        m_window.Register(&sheet);
        m_window.setInitialTab(page);
        m_window.show();
    }
    // Closes the window as rejected when the Screen goes out of scope.
    ~Screen() { m_window.done(QDialog::Rejected); }
    // Finds a control by object name; a missing one fails the test with its name and comes back
    // null.
    template <typename T> T *child(const QString &name) const
    {
        T *found = m_window.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Pages are switched by clicking the label named cmdView(n) at its centre.
    void page(int p) { clickCentre(child<QLabel>(QStringLiteral("cmdView(%1)").arg(p))); }
    // Sets the text, then sends Return with "\r" as its text, so the box also gets the value
    // entered by key and not only set.
    void type(const QString &box, const char *text)
    {
        auto *edit = child<QLineEdit>(box);
        edit->setText(QLatin1String(text));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(edit, &enter);
    }
    // visualRect is in viewport coordinates, so the click goes to the viewport at the cell's
    // centre, e.g. grid(1), row 3, column 5.
    void clickCell(int grid, int row, int col)
    {
        auto *table = child<QTableWidget>(QStringLiteral("grid(%1)").arg(grid));
        clickAt(table->viewport(), table->visualRect(table->model()->index(row, col)).center());
    }
    // What shownOnEveryPage gathers from the window, for comparing screens between runs.
    QStringList shown() { return shownOnEveryPage(m_window); }

  private:
    frmJudgment m_window;
};

// The user sets each judgment the judgment screen and the wizard take, saves,
// and opens the company again from the list, also after a restart: the view
// data, every page and the worksheet's two sides read as they were saved,
// and so does the judgment screen.
TEST_F(WizardRoadTest, EveryJudgmentReopensAsItWasSaved)
{
    // Records every message the program shows; the test ends by requiring none.
    RecordingNotifier notes;
    const DataSourceStore::Installed store;
    // The library is opened from the app path and installed as theLibMgr; the global is cleared
    // before each replacement and at the end, since the unique_ptr destroys the library it held.
    auto library = std::make_unique<clsLibMgr>();
    ASSERT_TRUE(library->LibOpenInitialDBFromAppPath());
    theLibMgr = library.get();

    // Types, then sends FocusOut as if the user tabbed away, the second way a typed value can be
    // taken.
    auto leave = [](QLineEdit *box, const QString &text) {
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    };
    // Walks options 2, 5, 10, 12 and 16 on their pages. Option 10 fills txtOtherGrowth with 11.5
    // and option 16 fills txtOtherPE with 19.5, typed before the radio click and left with a
    // focus-out after it; the other options have no box, so `value` goes unused for them. Continue
    // then lets the load finish.
    auto answerAll = [&](frmJudgementWiz &w) {
        for (const int option : {2, 5, 10, 12, 16}) {
            w.showPage(frmJudgementWiz::pageOfOption(option));
            QLineEdit *typed = option == 10 ? w.txtOtherGrowth() : option == 16 ? w.txtOtherPE() : nullptr;
            const QString value = option == 10 ? QStringLiteral("11.5") : QStringLiteral("19.5");
            if (typed)
                typed->setText(value);
            w.rQuestion(option)->click();
            if (typed)
                leave(typed, value);
        }
        clickCentre(w.picButton(frmJudgementWiz::Continue));
    };
    // Turns a script on the judgment screen into a judge: it opens a Screen at tab 0 on the sheet
    // it is given.
    const auto onScreen = [](std::function<void(Screen &)> act) {
        return [act](clsQNSW &sheet) {
            Screen screen(sheet, 0);
            act(screen);
        };
    };
    // The first OptUseModel radio button, on page 3.
    const auto businessModelEPS = [](Screen &s) {
        s.page(3);
        s.child<QRadioButton>(QStringLiteral("OptUseModel(0)"))->click();
    };
    // The estimate, forecast and business-model boxes on pages 0, 2 and 3, each entered with
    // Return.
    const auto allBoxes = [](Screen &s) {
        s.type(QStringLiteral("txtEst(1)"), "12.34");
        s.type(QStringLiteral("txtEst(2)"), "14.6");
        s.page(2);
        s.type(QStringLiteral("txtForecast(0)"), "21.5");
        s.type(QStringLiteral("txtForecast(1)"), "9.5");
        s.page(3);
        s.type(QStringLiteral("txtBM(0)"), "11.2");
        s.type(QStringLiteral("txtBM(1)"), "31");
        s.type(QStringLiteral("txtBM(2)"), "3.5");
        s.type(QStringLiteral("txtBM(3)"), "48.25");
    };
    // Two cells of grid 0 on the first page, then three cells of grid 1 on page 1.
    const auto outliers = [](Screen &s) {
        s.clickCell(0, 2, 3);
        s.clickCell(0, 1, 7);
        s.page(1);
        s.clickCell(1, 1, 2); // high P/E
        s.clickCell(1, 3, 5); // low P/E
        s.clickCell(1, 0, 8); // both
    };
    // A case: its name for messages, whether the wizard is answered, an optional judge run on a
    // main worksheet after the load, and whether the retrieved study uses the business model.
    const struct {
        const char *what;
        bool wizard; // answered in the wizard, else closed at once
        std::function<void(clsQNSW &)> judge;
        bool businessModel = false; // retrieved with the business-model EPS in use
    } cases[] = {
        {"the wizard's answers with typed values", true, nullptr},
        {"the wizard's answers, the business-model EPS in use", true, nullptr, true},
        {"sales growth typed", false, onScreen([](Screen &s) { s.type(QStringLiteral("txtEst(1)"), "12.34"); })},
        {"EPS growth typed", false, onScreen([](Screen &s) { s.type(QStringLiteral("txtEst(2)"), "14.6"); })},
        {"regression growth chosen", false,
         onScreen([](Screen &s) { clickCentre(s.child<QLabel>(QStringLiteral("lbloverride(0)"))); })},
        {"outlier years marked", false, onScreen(outliers)},
        {"forecast P/Es typed", false, onScreen([](Screen &s) {
             s.page(2);
             s.type(QStringLiteral("txtForecast(0)"), "21.5");
             s.type(QStringLiteral("txtForecast(1)"), "9.5");
         })},
        {"business model typed", false, onScreen([](Screen &s) {
             s.page(3);
             // Four different margins, so a value landing in the wrong box would read otherwise.
             const char *typed[4] = {"10.25", "17.25", "24.25", "31.25"};
             for (int i = 0; i < 4; ++i)
                 s.type(QStringLiteral("txtBM(%1)").arg(i), typed[i]);
         })},
        {"business-model EPS chosen", false, onScreen(businessModelEPS)},
        {"business-model EPS, then a margin", false, onScreen([&](Screen &s) {
             // The model is chosen first, so the margin is typed while the business-model EPS is
             // in use.
             businessModelEPS(s);
             s.type(QStringLiteral("txtBM(0)"), "9.5");
         })},
        {"business-model EPS, then an EPS estimate", false, onScreen([&](Screen &s) {
             businessModelEPS(s);
             s.page(0);
             s.type(QStringLiteral("txtEst(2)"), "14.6");
         })},
        {"price typed", false,
         [](clsQNSW &sheet) {
             // The price dialog on the sheet's company; OK takes the typed price.
             frmPrice dialog;
             dialog.Register(sheet.company());
             dialog.show();
             dialog.txtPrice()->setText(QStringLiteral("52.75"));
             clickCentre(dialog.picOk());
         }},
        {"falling trend ignored", false, onScreen([](Screen &s) {
             s.page(4);
             clickCentre(s.child<QLabel>(QStringLiteral("lblIgnoreTrend")));
         })},
        {"everything", true, onScreen([&](Screen &s) {
             outliers(s);
             s.page(0);
             allBoxes(s);
             businessModelEPS(s);
             s.page(4);
             clickCentre(s.child<QLabel>(QStringLiteral("lblIgnoreTrend")));
         })},
    };

    // What the user sees of the company: the view data the main window's
    // worksheet writes, every page rendered from it, the worksheet's sides.
    auto seen = [this](clsCompany &c) {
        // Resets the view data and draws the company on a fresh sheet that writes it. The list
        // returned has 17 parts: Company.txt, the 12 pages, and for each side its printed texts
        // joined by | and its lines as "x1,y1,x2,y2;" runs.
        clsQNSW::resetViewDataForTests();
        clsQNSW sheet;
        sheet.setWritesViewData(true);
        sheet.setCompany(&c);
        QStringList out{QString::fromUtf8(viewData().value(AppPaths::file("companyviews/Company.txt")))};
        for (const char *key : {"MAIN", "QUALITY", "MOOD", "GROWTH", "EFFICIENCY", "BUY_PRICE", "REWARD", "RISK",
                                "SUMMARY", "WIZRESULT", "WIZGROWTH", "WIZPE"}) {
            clsParcePage pages;
            pages.loadPage(QLatin1String(key));
            QFile page(AppPaths::file(QLatin1String(key) == QLatin1String("SUMMARY") ? "companyviews/summary.html"
                                                                                     : "companyviews/temp.html"));
            out << (page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QStringLiteral("<none>"));
        }
        RecordingSurface front, back;
        auto frontCanvas = std::make_shared<clsCanvas>();
        auto backCanvas = std::make_shared<clsCanvas>();
        // Both canvases get the same font scale and zero margins, so the recorded coordinates
        // compare exactly between runs.
        for (auto &[canvas, surface] : {std::pair{frontCanvas, &front}, std::pair{backCanvas, &back}}) {
            canvas->FontScaleFactor = 11000;
            canvas->RegisterCanvasScaleAndMargins(*surface, 0, 0, 0, 0);
        }
        sheet.setFrontCanvas(frontCanvas);
        sheet.setBackCanvas(backCanvas);
        // Frame before data on each side, front then back, in the order the surfaces record them.
        sheet.drawFront();
        sheet.printDataOnFront();
        sheet.drawBack();
        sheet.printDataOnBack();
        for (const RecordingSurface *side : {&front, &back}) {
            QStringList texts;
            for (const QString &t : side->printed())
                texts << t;
            out << texts.join(QLatin1Char('|'));
            QString lines;
            for (const RecordingSurface::Line &l : side->lines)
                lines += QStringLiteral("%1,%2,%3,%4;").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2);
            out << lines;
        }
        return out;
    };
    // Opens the judgment screen on a fresh sheet of the company and returns what it shows; the
    // Screen closes at the end of the statement.
    auto screen = [](clsCompany &c) {
        clsQNSW sheet;
        sheet.setCompany(&c);
        return Screen(sheet, 0).shown();
    };

    // The judgment changes the study: without it, it reads otherwise.
    const auto sample = loadStudyFixture(studyCaseFolder("normal"));
    // Baseline from the unjudged study; each case must read otherwise.
    const QStringList unjudged = seen(*sample) + screen(*sample);
    for (const auto &c : cases) {
        const std::string what = c.what;
        // Wizard cases answer everything; the rest close the wizard at once, which lets the load
        // go on.
        user = c.wizard ? std::function<void(frmJudgementWiz &)>(answerAll) : [](frmJudgementWiz &w) { w.close(); };
        loaded.clear();
        auto retrieved = loadStudyFixture(studyCaseFolder("normal"));
        // Set before loadCompany, so the load sees the study with or without the business-model
        // EPS.
        retrieved->setUseBusinessModel(c.businessModel);
        companies->loadCompany(std::move(retrieved));
        ASSERT_EQ(loaded.size(), 1) << what;
        clsCompany &company = *loaded[0];
        // The judge acts on a main worksheet of the loaded company, not on the study fixture.
        if (c.judge) {
            clsQNSW mainSheet;
            mainSheet.setCompany(&company);
            c.judge(mainSheet);
        }
        // Taken before the save: what the user saw is what reopening must give back.
        const QStringList saved = seen(company);
        companies->savecompany(company);
        const QStringList savedScreen = screen(company);
        // Fails if a case leaves no visible trace, which would make the reopen comparison prove
        // nothing.
        EXPECT_NE(unjudged, saved + savedScreen) << what;
        // The saved wizard answers 1 to 5, for the reopen checks.
        const int16_t answers[5] = {company.wizQuestion(1), company.wizQuestion(2), company.wizQuestion(3),
                                    company.wizQuestion(4), company.wizQuestion(5)};
        const int32_t id = companies->getCompanyIDFromTicker(company.Ticker());
        ASSERT_GT(id, 0) << what;

        // The first pass reopens with the same library, the second with a freshly opened one;
        // theLibMgr is cleared before the assignment destroys the old library.
        for (const bool restart : {false, true}) {
            if (restart) {
                theLibMgr = nullptr;
                library = std::make_unique<clsLibMgr>();
                ASSERT_TRUE(library->LibOpenInitialDBFromAppPath());
                theLibMgr = library.get();
            }
            const std::string when = what + (restart ? " (after a restart)" : "");
            // The load announces the company it made; an address cannot tell a new
            // one from the old, since a freed place is handed out again.
            const qsizetype before = loaded.size();
            companies->loadCompanyFromDBById(id);
            ASSERT_EQ(loaded.size(), before + 1) << when;
            // The newest announcement is the reopened company.
            clsCompany &reopened = *loaded.last();
            const QStringList again = seen(reopened);
            // Same part count first, so the loop below can index both lists.
            ASSERT_EQ(again.size(), saved.size());
            for (qsizetype i = 0; i < saved.size(); ++i)
                EXPECT_EQ(again[i], saved[i]) << when << ", part " << i;
            for (int16_t q = 1; q <= 5; ++q)
                EXPECT_EQ(reopened.wizQuestion(q), answers[q - 1]) << when << ", question " << q;
            EXPECT_EQ(screen(reopened), savedScreen) << when;
        }
        // Only for cases answered in the wizard with no screen script: question 3 holds option 10,
        // and the typed 11.5 and 19.5 come back as floats.
        if (c.wizard && !c.judge) {
            clsCompany &reopened = *loaded.last();
            EXPECT_EQ(reopened.wizQuestion(3), 10);
            EXPECT_EQ(reopened.wizOthergrowth(), 11.5f);
            EXPECT_EQ(reopened.wizOtherPE(), 19.5f);
        }
    }
    // No message was shown in any case; if one was, the first is printed.
    EXPECT_TRUE(notes.shown.isEmpty()) << notes.shown.value(0).text.toStdString();
    theLibMgr = nullptr;
}

} // namespace
