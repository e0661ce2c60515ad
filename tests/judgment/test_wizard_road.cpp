#include "AppPaths.h"
#include "DataSourceStore.h"
#include "FakeHtmlPane.h"
#include "StudyFixture.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsCollector.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsLibMgr.h"
#include "clsQNSW.h"
#include "clsViewMgr.h"
#include "frmJudgementWiz.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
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
        DataDirTest::SetUp();
        WorksheetDrawing::install();
        clsQNSW::resetViewDataForTests();
        companies = std::make_unique<clsCompanies>();
        views = std::make_unique<clsViewMgr>(companies.get());
        views->bind();
        QObject::connect(companies.get(), &clsCompanies::companyLoaded, [this](clsCompany *c) { loaded << c; });
        clsViewMgr::setWizardWindow([this](clsQNSW &worksheet, clsCollector &parms) {
            frmJudgementWiz window(nullptr, new FakeHtmlPane);
            window.setQnsw(&worksheet);
            window.parms = &parms;
            ++wizards;
            answerNextModal([this](QWidget *w) { user(*qobject_cast<frmJudgementWiz *>(w)); });
            window.exec();
        });
    }
    void TearDown() override
    {
        clsViewMgr::setWizardWindow({});
        views.reset();
        companies.reset();
        DataDirTest::TearDown();
    }

    // The view data and every meter picture as they are now.
    QMap<QString, QByteArray> viewData() const
    {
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

    std::unique_ptr<clsCompanies> companies;
    std::unique_ptr<clsViewMgr> views;
    QList<clsCompany *> loaded;
    int wizards = 0;
    std::function<void(frmJudgementWiz &)> user;
};

TEST_F(WizardRoadTest, DiscardStopsTheRetrievalAndPutsThePagesBack)
{
    // Earlier studies filled every meter slot; the last one's script stands.
    for (const char *golden : {"losses", "young", "losses", "young"}) {
        auto shown = loadStudyFixture(studyCaseFolder(golden));
        clsQNSW sheet;
        sheet.setWritesViewData(true);
        sheet.setCompany(shown.get());
    }
    const QMap<QString, QByteArray> before = viewData();
    ASSERT_EQ(before.size(), 9);

    user = [](frmJudgementWiz &w) {
        w.showPage(2);
        w.rQuestion(0)->click();
        w.showPage(3);
        w.rQuestion(5)->click();
        clickCentre(w.picButton(frmJudgementWiz::Discard));
    };
    companies->loadCompany(loadStudyFixture(studyCaseFolder("normal")));
    EXPECT_EQ(wizards, 1);
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_EQ(viewData(), before);
    EXPECT_FALSE(QFile::exists(AppPaths::file("companyviews/OldCompany.txt")));

    // The close box lets the company load.
    user = [](frmJudgementWiz &w) { w.close(); };
    companies->loadCompany(loadStudyFixture(studyCaseFolder("young")));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0]->Ticker(), "TINY");
}

TEST_F(WizardRoadTest, WizardButtonFindsEarlierAnswers)
{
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
    const Variant highPE = company.forcastHighPe();

    // Again from the loaded company: the answers are there; Discard undoes none.
    bool selected = false;
    user = [&](frmJudgementWiz &w) {
        selected = w.rQuestion(1)->isChecked() && w.rQuestion(14)->isChecked() && w.answered(2) && w.answered(6);
        w.showPage(2);
        w.rQuestion(2)->click();
        clickCentre(w.picButton(frmJudgementWiz::Discard));
    };
    EXPECT_FALSE(companies->showWiz(company));
    EXPECT_TRUE(selected);
    EXPECT_EQ(company.wizQuestion(1), 2);
    EXPECT_EQ(company.wizQuestion(5), 14);
    EXPECT_EQ(company.forcastHighPe(), highPE);
}

// The user answers every question of the wizard, two of them with a typed
// value, saves, and opens the company again from the list, also after a
// restart: the pages show the study as it was saved.
TEST_F(WizardRoadTest, AnsweredStudyReopensAsItWasSaved)
{
    RecordingNotifier notes;
    const DataSourceStore::Installed store;
    auto library = std::make_unique<clsLibMgr>();
    ASSERT_TRUE(library->LibOpenInitialDBFromAppPath());
    theLibMgr = library.get();

    auto type = [](QLineEdit *box, const QString &text) {
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    };
    user = [&](frmJudgementWiz &w) {
        for (const int option : {2, 5, 10, 12, 16}) {
            w.showPage(frmJudgementWiz::pageOfOption(option));
            QLineEdit *typed = option == 10 ? w.txtOtherGrowth() : option == 16 ? w.txtOtherPE() : nullptr;
            const QString value = option == 10 ? QStringLiteral("11.5") : QStringLiteral("19.5");
            if (typed)
                typed->setText(value);
            w.rQuestion(option)->click();
            if (typed)
                type(typed, value);
        }
        clickCentre(w.picButton(frmJudgementWiz::Continue));
    };
    // The main window's worksheet of the shown company writes its pages' data.
    auto pages = [this](clsCompany &c) {
        clsQNSW::resetViewDataForTests();
        clsQNSW sheet;
        sheet.setWritesViewData(true);
        sheet.setCompany(&c);
        return viewData().value(AppPaths::file("companyviews/Company.txt"));
    };

    companies->loadCompany(loadStudyFixture(studyCaseFolder("normal")));
    ASSERT_EQ(loaded.size(), 1);
    const QByteArray saved = pages(*loaded[0]);
    ASSERT_FALSE(saved.isEmpty());
    // The answers change the study: without them the pages differ.
    EXPECT_NE(pages(*loadStudyFixture(studyCaseFolder("normal"))), saved);
    companies->savecompany(*loaded[0]);
    const int32_t id = companies->getCompanyIDFromTicker(loaded[0]->Ticker());
    ASSERT_GT(id, 0);

    companies->loadCompanyFromDBById(id);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(pages(*loaded[1]), saved);

    theLibMgr = nullptr;
    library = std::make_unique<clsLibMgr>();
    ASSERT_TRUE(library->LibOpenInitialDBFromAppPath());
    theLibMgr = library.get();
    companies->loadCompanyFromDBById(id);
    ASSERT_EQ(loaded.size(), 3);
    clsCompany &reopened = *loaded[2];
    EXPECT_EQ(pages(reopened), saved);
    EXPECT_EQ(reopened.wizQuestion(3), 10);
    EXPECT_EQ(reopened.wizOthergrowth(), 11.5f);
    EXPECT_EQ(reopened.wizOtherPE(), 19.5f);
    EXPECT_TRUE(notes.shown.isEmpty()) << notes.shown.value(0).text.toStdString();
    theLibMgr = nullptr;
}

} // namespace
