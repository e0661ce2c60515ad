/*
 * Tests frmMaintenance, the dialog that lists the library's companies. It draws stored figures as
 * texts and indicator pictures, sorts by its titles and keeps the sort in the settings. Marks
 * follow their companies and decide which of Update, Delete and Open work, and the tests also
 * drive Delete, Open, Web, Help, Exit, export and the keyboard. Helpers drive the grid with real
 * clicks and key events; tickers() and rowOf() read rows back by ticker, so a test does not hang
 * on row numbers. MaintenanceTest opens a fresh library per test and clears its opening message,
 * so notes holds only what the test caused.
 */
#include "APIDeclares.h"
#include "CellPictureDelegate.h"
#include "CommaLocale.h"
#include "DrawnContrast.h"
#include "FixtureCompanies.h"
#include "FocusMark.h"
#include "HelpWindow.h"
#include "JobSupport.h"
#include "ScopedHook.h"
#include "TestSupport.h"
#include "UrlRecorder.h"
#include "WidgetEvents.h"
#include "clsCompany.h"
#include "clsMouseTracker.h"
#include "clsSvsExportCompanies.h"
#include "clsViewMgr.h"
#include "frmMaintenance.h"
#include "frmStatus.h"
#include "frmWebLinks.h"
#include "modHelp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <utility>

namespace
{

void clickCell(QTableView *grid, int row, int column)
{
    // Clicks the cell's centre on the viewport, where the table takes its mouse input.
    clickAt(grid->viewport(), grid->visualRect(grid->model()->index(row, column)).center());
}

void type(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        // Key code 0 leaves the event's text to carry the character, and upper-case letters add
        // Shift.
        QKeyEvent e(QEvent::KeyPress, 0, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &e);
    }
}

QByteArray readAll(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened gives "<missing>", so it can never match an empty expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class MaintenanceTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        ASSERT_TRUE(globals.open());
        notes.shown.clear(); // the new library's message
    }

    // The tickers of the list from the top.
    static QStringList tickers(const frmMaintenance &form)
    {
        QStringList out;
        for (int row = 0; row < form.grid()->model()->rowCount(); ++row)
            out << form.cellText(row, frmMaintenance::ColTicker);
        return out;
    }
    static int rowOf(const frmMaintenance &form, const QString &ticker)
    {
        // Returns -1 when the ticker is not in the list.
        return static_cast<int>(tickers(form).indexOf(ticker));
    }
    static QList<bool> buttons(const frmMaintenance &form)
    {
        // Returns the three flags in the order Update, Delete, Open.
        return {form.buttonEnabled(frmMaintenance::Update), form.buttonEnabled(frmMaintenance::Delete),
                form.buttonEnabled(frmMaintenance::Open)};
    }

    JobGlobals globals;
    RecordingNotifier notes;
};

TEST_F(MaintenanceTest, IndicatorsAndTheBuyPriceSortKeyFollowTheStoredFigures)
{
    struct Case {
        const char *ticker;
        QVariant quality, hvr, buy, price;
        double key;
        const char *qualityPicture, *moodPicture, *pricePicture;
        QString priceText;
    };
    const QVariant none;
    const QString na = QStringLiteral("N/A");
    // Quality 3.3 is red and 3.31 yellow; hvr above 110 gives a red arrow, and below 90 or empty a
    // blue one. The key is price over buy price: Q5 gives 25/20 = 1.25, EQUAL 30/30 = 1. A red
    // quality or no figures gives 1000 and N/A, and a buy price at or below 0 gives 0.
    const Case cases[] = {
        {"Q33", 3.3, 100.0, 20.0, 25.0, 1000, "redbox.gif", "greenbox.gif", "redbox.gif", na},
        {"Q331", 3.31, 90.0, 0.0, 25.0, 0, "yellowbox.gif", "greenbox.gif", "redbox.gif", QStringLiteral("0.00")},
        {"Q5", 5.0, 110.0, 20.0, 25.0, 1.25, "yellowbox.gif", "greenbox.gif", "redbox.gif", QStringLiteral("20.00")},
        {"EQUAL", 7.0, 110.5, 30.0, 30.0, 1, "greenbox.gif", "redarrow.gif", "greenbox.gif", QStringLiteral("30.00")},
        {"NEG", 7.0, 89.9, -5.0, 30.0, 0, "greenbox.gif", "bluearrow.gif", "redbox.gif", QString()},
        {"NEGR", 2.0, 95.0, -5.0, 30.0, 1000, "redbox.gif", "greenbox.gif", "redbox.gif", na},
        {"BLANK", none, none, none, none, 1000, "redbox.gif", "bluearrow.gif", "redbox.gif", na},
    };
    for (const Case &c : cases)
        ASSERT_GT(globals.addRow(QLatin1String(c.ticker), QStringLiteral("Company %1").arg(QLatin1String(c.ticker)),
                                 c.quality, c.hvr, c.buy, c.price),
                  0);
    frmMaintenance form;
    ASSERT_EQ(form.grid()->model()->rowCount(), static_cast<int>(std::size(cases)));
    for (const Case &c : cases) {
        const int row = rowOf(form, QLatin1String(c.ticker));
        ASSERT_GE(row, 0) << c.ticker;
        EXPECT_NEAR(form.lstctrl().cellValue(row, frmMaintenance::ColPriceKey).toDouble(), c.key, 1e-6) << c.ticker;
        EXPECT_EQ(form.cellPicture(row, frmMaintenance::ColQuality), QLatin1String(c.qualityPicture)) << c.ticker;
        EXPECT_EQ(form.cellPicture(row, frmMaintenance::ColMood), QLatin1String(c.moodPicture)) << c.ticker;
        EXPECT_EQ(form.cellPicture(row, frmMaintenance::ColBuyPrice), QLatin1String(c.pricePicture)) << c.ticker;
        EXPECT_EQ(form.cellText(row, frmMaintenance::ColBuyPrice), c.priceText) << c.ticker;
        // A new row starts unmarked, with an empty mark cell text.
        EXPECT_EQ(form.cellPicture(row, frmMaintenance::ColMark), QStringLiteral("Checkbox-empty.jpg")) << c.ticker;
        EXPECT_EQ(form.rowMark(row), 0);
        EXPECT_TRUE(form.cellText(row, frmMaintenance::ColMark).isEmpty());
    }
    // The Buy Price title sorts by the hidden key.
    clickCentre(form.lblTitle(6));
    EXPECT_EQ(form.lstctrl().sortOrder(), 8);
    const QStringList byKey = tickers(form);
    // Ascending by key: the two zeros come first, then 1 and 1.25; the three keyed 1000 follow and
    // are not checked.
    EXPECT_EQ(byKey.mid(0, 2), (QStringList{"Q331", "NEG"}));
    EXPECT_EQ(byKey.mid(2, 2), (QStringList{"EQUAL", "Q5"}));
}

TEST_F(MaintenanceTest, ACompanyWithoutAStoredPriceGetsTheRedBoxAsInTheMainList)
{
    // With no stored price, the quality and buy price still show, and the buy-price picture is
    // red.
    ASSERT_GT(globals.addRow(QStringLiteral("NOPRICE"), QStringLiteral("No Price Co"), 9.0, 100.0, 10.0, QVariant()),
              0);
    frmMaintenance form;
    ASSERT_EQ(form.grid()->model()->rowCount(), 1);
    EXPECT_EQ(form.cellPicture(0, frmMaintenance::ColQuality), QStringLiteral("greenbox.gif"));
    EXPECT_EQ(form.cellPicture(0, frmMaintenance::ColBuyPrice), QStringLiteral("redbox.gif"))
        << "no price can stand below the buy price";
    EXPECT_EQ(form.cellText(0, frmMaintenance::ColBuyPrice), QStringLiteral("10.00"));
}

// The list reads as every other window does, whatever the machine's locale.
TEST_F(MaintenanceTest, FiguresAndDatesReadTheSameInEveryLocale)
{
    // The figures pass through float first, so the list must show 6.3, 95.5 and 77.90 rather than
    // the float's longer decimal form.
    ASSERT_GT(globals.addRow(QStringLiteral("LOC"), QStringLiteral("Locale Co"), static_cast<double>(6.3f),
                             static_cast<double>(95.5f), static_cast<double>(77.9f), 80.0),
              0);
    // MachineLocale switches the machine's locale for the form built inside the loop, and every
    // locale must give the same texts.
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        const MachineLocale locale(kind);
        frmMaintenance form;
        ASSERT_EQ(form.grid()->model()->rowCount(), 1);
        const QStringList shown{form.cellText(0, frmMaintenance::ColStudyDate),
                                form.cellText(0, frmMaintenance::ColQuality), form.cellText(0, frmMaintenance::ColMood),
                                form.cellText(0, frmMaintenance::ColBuyPrice)};
        EXPECT_EQ(shown, (QStringList{"3/15/23", "6.3", "95.5", "77.90"})) << MachineLocale::name(kind);
    }
}

TEST_F(MaintenanceTest, TheSortedTitleIsMarkedAndPicturesSitLeftOfTheirTexts)
{
    globals.addRow(QStringLiteral("POOR"), QStringLiteral("Poor Co"), 3.3, 100.0, 20.0, 25.0);
    globals.addRow(QStringLiteral("GOOD"), QStringLiteral("Good Co"), 7.0, 100.0, 30.0, 25.0);
    frmMaintenance form;
    form.show();
    const QAbstractItemModel *list = form.grid()->model();
    for (int row = 0; row < list->rowCount(); ++row) {
        // In the Buy Price column the picture sits left and the text right, and study dates are
        // centred.
        EXPECT_EQ(list->index(row, frmMaintenance::ColBuyPrice).data(CellPictureDelegate::PictureAlignmentRole),
                  int(Qt::AlignLeft | Qt::AlignVCenter))
            << form.cellText(row, frmMaintenance::ColBuyPrice).toStdString();
        EXPECT_EQ(list->index(row, frmMaintenance::ColBuyPrice).data(Qt::TextAlignmentRole),
                  int(Qt::AlignRight | Qt::AlignVCenter))
            << form.cellText(row, frmMaintenance::ColBuyPrice).toStdString();
        EXPECT_EQ(list->index(row, frmMaintenance::ColStudyDate).data(Qt::TextAlignmentRole), int(Qt::AlignCenter));
    }
    // By company at first; a title clicked twice turns the mark round. The
    // mark sits under its own title, clear of the others and of the list.
    const struct {
        int title;
        const char *mark;
    } clicks[] = {{0, "\u25B2"}, {1, "\u25B2"}, {1, "\u25BC"}, {3, "\u25B2"}, {4, "\u25B2"}, {6, "\u25B2"}};
    for (const auto &c : clicks) {
        if (c.title > 0)
            clickCentre(form.lblTitle(c.title));
        const int sorted = c.title > 0 ? c.title : 2;
        const QRect title = form.lblTitle(sorted)->geometry();
        const QRect mark = form.sortMark()->geometry();
        ASSERT_TRUE(form.sortMark()->isVisible()) << c.title;
        EXPECT_EQ(form.sortMark()->text(), QString::fromUtf8(c.mark)) << c.title;
        // The mark must be centred under the sorted title within 2 pixels, sit below it and above
        // the grid, and overlap no other title.
        EXPECT_LE(std::abs(mark.center().x() - title.center().x()), 2) << c.title;
        EXPECT_GE(mark.top(), title.bottom() - 2) << c.title;
        EXPECT_LE(mark.bottom(), form.grid()->geometry().top()) << c.title;
        for (int other = 1; other <= 6; ++other) {
            if (other != sorted) {
                EXPECT_FALSE(mark.intersects(form.lblTitle(other)->geometry())) << c.title << " over " << other;
            }
        }
    }
}

TEST_F(MaintenanceTest, SortOrderComesFromTheSettingsAndTitleClicksToggleIt)
{
    for (const char *t : {"CCC", "AAA", "BBB"})
        globals.addRow(QLatin1String(t), QStringLiteral("Name of %1").arg(QLatin1String(t)), 5.0, 100.0, 10.0, 12.0);
    // Names sort the other way round from tickers.
    QSqlQuery q(globals.lib.theDatabase());
    // Names sort in the reverse of tickers: AAA is zeta, BBB is Mu and CCC is alpha.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE company SET name = CASE Ticker WHEN 'AAA' THEN 'zeta' WHEN 'BBB' "
                                      "THEN 'Mu' ELSE 'alpha' END")));
    struct Case {
        const char *sortorder; // nullptr: no key
        const char *ascending;
        int16_t column;
        bool descending;
        QStringList order;
    };
    const QStringList byName{"CCC", "BBB", "AAA"};
    // Sortorder 3 sorts by ticker. A missing, out-of-range, non-numeric or zero value falls back
    // to the company column, 4. Sortacsending "True" turns the order round, while "False", "yes"
    // or no key leave it ascending.
    const Case cases[] = {
        {nullptr, nullptr, 4, false, byName},
        {"3", "True", 3, true, {"CCC", "BBB", "AAA"}},
        {"3", "False", 3, false, {"AAA", "BBB", "CCC"}},
        {"3", nullptr, 3, false, {"AAA", "BBB", "CCC"}},
        {"3", "yes", 3, false, {"AAA", "BBB", "CCC"}},
        {"99", "True", 4, false, byName},
        {"abc", "True", 4, false, byName},
        {"0", nullptr, 4, false, byName},
    };
    const QString section = QStringLiteral("Maintence");
    for (const Case &c : cases) {
        APIDeclares::deleteSettingsSection(section);
        if (c.sortorder)
            APIDeclares::writeSetting(section, QStringLiteral("Sortorder"), QLatin1String(c.sortorder));
        if (c.ascending)
            APIDeclares::writeSetting(section, QStringLiteral("Sortacsending"), QLatin1String(c.ascending));
        frmMaintenance form;
        EXPECT_EQ(form.lstctrl().sortOrder(), c.column) << c.sortorder;
        EXPECT_EQ(form.lstctrl().getSortAscending(), c.descending) << c.sortorder;
        EXPECT_EQ(tickers(form), c.order) << c.sortorder;
    }

    // By ticker, then Company twice: name ascending, then descending; kept on closing.
    APIDeclares::writeSetting(section, QStringLiteral("Sortorder"), QStringLiteral("3"));
    APIDeclares::writeSetting(section, QStringLiteral("Sortacsending"), QStringLiteral("False"));
    frmMaintenance form;
    // From a ticker sort, the first click on Company sorts by name ascending and the second turns
    // it round.
    clickCentre(form.lblTitle(2));
    EXPECT_EQ(tickers(form), byName);
    clickCentre(form.lblTitle(2));
    EXPECT_EQ(tickers(form), (QStringList{"AAA", "BBB", "CCC"}));
    form.done(QDialog::Rejected);
    // Closing stores the company column, 4, with "True" for the turned-round order, and also the
    // window's position.
    EXPECT_EQ(APIDeclares::readSetting(section, QStringLiteral("Sortorder")), QStringLiteral("4"));
    EXPECT_EQ(APIDeclares::readSetting(section, QStringLiteral("Sortacsending")), QStringLiteral("True"));
    EXPECT_NE(APIDeclares::readSetting(section, QStringLiteral("OpenLeft")), QStringLiteral("Empty"));
    EXPECT_NE(APIDeclares::readSetting(section, QStringLiteral("OpenTop")), QStringLiteral("Empty"));
}

// The user marks two companies and sorts the list by its titles: the marks
// stay with their companies, and so do the commands they allow.
TEST_F(MaintenanceTest, MarksFollowTheirCompaniesThroughASort)
{
    for (const char *t : {"CCC", "AAA", "DDD", "BBB"})
        globals.addRow(QLatin1String(t), QStringLiteral("Name of %1").arg(QLatin1String(t)), 5.0, 100.0, 10.0, 12.0);
    QSqlQuery q(globals.lib.theDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE company SET name = CASE Ticker WHEN 'AAA' THEN 'zeta' WHEN 'BBB' "
                                      "THEN 'Mu' WHEN 'CCC' THEN 'alpha' ELSE 'beta' END")));
    frmMaintenance form;
    form.show();
    // Names sort regardless of letter case: alpha, beta, Mu, zeta, so "Mu" falls between beta and
    // zeta.
    ASSERT_EQ(tickers(form), (QStringList{"CCC", "DDD", "BBB", "AAA"}));
    // A click in any cell of a row marks it; here it is BBB's name cell and CCC's ticker cell.
    clickCell(form.grid(), rowOf(form, QStringLiteral("BBB")), frmMaintenance::ColName);
    clickCell(form.grid(), rowOf(form, QStringLiteral("CCC")), frmMaintenance::ColTicker);
    ASSERT_EQ(form.selectedCount(), 2);

    const struct {
        int title;
        QStringList order;
    } sorts[] = {
        {1, {"AAA", "BBB", "CCC", "DDD"}}, // ticker
        {1, {"DDD", "CCC", "BBB", "AAA"}}, // ticker, descending
        {2, {"CCC", "DDD", "BBB", "AAA"}}, // company
        {3, {}},                           // study date: all alike
    };
    for (const auto &s : sorts) {
        clickCentre(form.lblTitle(s.title));
        if (!s.order.isEmpty()) {
            EXPECT_EQ(tickers(form), s.order) << s.title;
        }
        QStringList marked;
        for (int row = 0; row < form.grid()->model()->rowCount(); ++row) {
            if (form.rowMark(row) != 0)
                marked << form.cellText(row, frmMaintenance::ColTicker);
            // Each row's checkbox picture matches its mark.
            EXPECT_EQ(form.cellPicture(row, frmMaintenance::ColMark), form.rowMark(row)
                                                                          ? QStringLiteral("Checkbox-selected.jpg")
                                                                          : QStringLiteral("Checkbox-empty.jpg"))
                << s.title;
        }
        marked.sort();
        EXPECT_EQ(marked, (QStringList{"BBB", "CCC"})) << s.title;
        EXPECT_EQ(form.selectedCount(), 2) << s.title;
        // With two marks, Update and Delete are enabled and Open is not.
        EXPECT_EQ(buttons(form), (QList<bool>{true, true, false})) << s.title;
    }

    // One mark taken off after the sort: Open is there for the other.
    clickCell(form.grid(), rowOf(form, QStringLiteral("CCC")), frmMaintenance::ColName);
    EXPECT_EQ(form.selectedCount(), 1);
    EXPECT_EQ(buttons(form), (QList<bool>{true, true, true}));
}

TEST_F(MaintenanceTest, MarksDecideWhichCommandsWork)
{
    {
        // An empty library: nothing to mark.
        frmMaintenance form;
        form.show();
        EXPECT_EQ(form.grid()->model()->rowCount(), 0);
        // In an empty library clicks mark nothing; Select All hides itself and shows Select None,
        // and no command is enabled.
        clickCentre(form.grid()->viewport());
        EXPECT_EQ(form.selectedCount(), 0);
        clickCentre(form.picButtonSelectAll());
        EXPECT_EQ(form.selectedCount(), 0);
        EXPECT_TRUE(form.picButtonSelectNone()->isVisible());
        EXPECT_FALSE(form.picButtonSelectAll()->isVisible());
        EXPECT_EQ(buttons(form), (QList<bool>{false, false, false}));
    }
    for (const char *t : {"AAA", "BBB", "CCC"})
        globals.addRow(QLatin1String(t), QLatin1String(t), 5.0, 100.0, 10.0, 12.0);
    frmMaintenance form;
    form.show();
    struct Step {
        const char *what;
        std::function<void()> act;
        int32_t count;
        QList<bool> enabled; // Update, Delete, Open
    };
    // Clicks in the name, mark or ticker column each toggle the row, and Open needs exactly one
    // mark.
    const Step steps[] = {
        {"first row clicked", [&] { clickCell(form.grid(), 0, frmMaintenance::ColName); }, 1, {true, true, true}},
        {"second row clicked", [&] { clickCell(form.grid(), 1, frmMaintenance::ColMark); }, 2, {true, true, false}},
        {"first row again", [&] { clickCell(form.grid(), 0, frmMaintenance::ColTicker); }, 1, {true, true, true}},
        {"Select All", [&] { clickCentre(form.picButtonSelectAll()); }, 3, {true, true, false}},
        {"Select None", [&] { clickCentre(form.picButtonSelectNone()); }, 0, {false, false, false}},
    };
    for (const Step &s : steps) {
        s.act();
        EXPECT_EQ(form.selectedCount(), s.count) << s.what;
        EXPECT_EQ(buttons(form), s.enabled) << s.what;
        int marked = 0;
        for (int row = 0; row < form.grid()->model()->rowCount(); ++row) {
            marked += form.rowMark(row) != 0;
            EXPECT_EQ(form.cellPicture(row, frmMaintenance::ColMark), form.rowMark(row)
                                                                          ? QStringLiteral("Checkbox-selected.jpg")
                                                                          : QStringLiteral("Checkbox-empty.jpg"))
                << s.what;
        }
        EXPECT_EQ(marked, s.count) << s.what;
    }
    // A click on a disabled button does nothing.
    clickCentre(form.picButton(frmMaintenance::Delete));
    EXPECT_TRUE(notes.shown.isEmpty());

    clickCentre(form.picButton(frmMaintenance::Help));
    ASSERT_NE(HelpWindow::current(), nullptr);
    // Help opens topic page 3.
    EXPECT_EQ(HelpWindow::current()->source(), modHelp::topicPage(3));
    // Belonging to the window, help is not locked out while the list is modal.
    EXPECT_EQ(HelpWindow::current()->parentWidget(), &form);
    // Deleted here so the help window does not outlive the form.
    delete HelpWindow::current();
    clickCentre(form.picButton(frmMaintenance::Exit));
    // Exit hides the form.
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MaintenanceTest, DeleteAsksFirstAndOpenLoadsTheFirstMarkedCompany)
{
    for (const char *t : {"AAA", "BBB", "CCC"})
        globals.addRow(QLatin1String(t), QLatin1String(t), 5.0, 100.0, 10.0, 12.0);
    // A full sample company, SMPL, is saved next to the three bare rows.
    FixtureCompany fixture = Fixtures::sample();
    clsCompany sample;
    fixture.fillAsLoaded(sample);
    ASSERT_GT(globals.save(sample), 0);
    frmMaintenance form;
    form.toggleRowSelection(rowOf(form, QStringLiteral("AAA")));
    form.toggleRowSelection(rowOf(form, QStringLiteral("CCC")));

    // The recorder answers the first question No. The confirmation shows its text, title, question
    // icon and Yes/No buttons, and nothing is deleted or unmarked.
    notes.answers = {MsgResult::No};
    clickCentre(form.picButton(frmMaintenance::Delete));
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text, QStringLiteral("Are you sure you want to delete the selected companies?"));
    EXPECT_EQ(notes.shown[0].title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(notes.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(notes.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(form.grid()->model()->rowCount(), 4);
    EXPECT_EQ(form.selectedCount(), 2);

    // With the queued answer used up, the second Delete removes both marked companies and clears
    // the marks, which disables all three commands.
    clickCentre(form.picButton(frmMaintenance::Delete));
    EXPECT_EQ(tickers(form), (QStringList{"BBB", "SMPL"}));
    EXPECT_EQ(globals.companies->getCompanyIDFromTicker(QStringLiteral("AAA")), -1);
    EXPECT_EQ(form.selectedCount(), 0);
    EXPECT_EQ(buttons(form), (QList<bool>{false, false, false}));

    QList<clsCompany *> loaded;
    QObject::connect(globals.companies.get(), &clsCompanies::companyLoaded, [&](clsCompany *c) { loaded << c; });
    // The wizard setting is on, yet opening a company from the list runs no wizard.
    APIDeclares::writeSetting(QStringLiteral("Startup"), QStringLiteral("ShowWiz"), QStringLiteral("True"));
    int wizards = 0;
    globals.companies->hooks.runWizard = [&](clsQNSW &, clsCollector &) { ++wizards; };
    form.show();
    form.toggleRowSelection(rowOf(form, QStringLiteral("SMPL")));
    clickCentre(form.picButton(frmMaintenance::Open));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0]->Ticker(), QStringLiteral("SMPL"));
    EXPECT_EQ(wizards, 0);
    // Open loads the marked company, then closes the list as accepted.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A library in which a company's number lies beyond 32 bits (a damaged or
// hand-edited file) beside one whose number is what a cut would leave of it:
// each opens and is deleted as itself.
TEST_F(MaintenanceTest, ACompanyNumberedBeyondThirtyTwoBitsOpensAndIsDeletedAsItself)
{
    FixtureCompany fixture = Fixtures::sample();
    clsCompany sample;
    fixture.fillAsLoaded(sample);
    const qint64 saved = globals.save(sample);
    ASSERT_GT(saved, 0);
    // 2^32 + 7, whose low 32 bits are 7, the number NEAR is given below.
    const qint64 far = (qint64{1} << 32) + 7;
    // Moves the sample's rows in all three tables to the far number.
    for (const char *table : {"company", "annualData", "quarterlyData"}) {
        QSqlQuery q(globals.lib.theDatabase());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE %1 SET CompanyID = %2 WHERE CompanyID = %3")
                               .arg(QLatin1String(table))
                               .arg(far)
                               .arg(saved)));
    }
    {
        QSqlQuery q(globals.lib.theDatabase());
        // NEAR takes number 7, what a 32-bit cut of the far number would leave.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO company (CompanyID, Ticker, name, StudyDate) VALUES "
                                          "(7, 'NEAR', 'Near Co', 45000)")));
    }

    QList<clsCompany *> loaded;
    QObject::connect(globals.companies.get(), &clsCompanies::companyLoaded, [&](clsCompany *c) { loaded << c; });
    APIDeclares::writeSetting(QStringLiteral("Startup"), QStringLiteral("ShowWiz"), QStringLiteral("False"));
    {
        frmMaintenance form;
        form.show();
        form.toggleRowSelection(rowOf(form, QStringLiteral("SMPL")));
        clickCentre(form.picButton(frmMaintenance::Open));
        ASSERT_EQ(loaded.size(), 1);
        // Open loads SMPL itself, not NEAR.
        EXPECT_EQ(loaded[0]->Ticker(), QStringLiteral("SMPL"));
    }
    frmMaintenance form;
    form.toggleRowSelection(rowOf(form, QStringLiteral("SMPL")));
    notes.answers = {MsgResult::Yes};
    clickCentre(form.picButton(frmMaintenance::Delete));
    // Deleting SMPL leaves NEAR in place.
    EXPECT_EQ(tickers(form), QStringList{"NEAR"});
}

TEST_F(MaintenanceTest, WebGivesTheSingleMarkedCompany)
{
    clsViewMgr views(nullptr);
    views.bind();
    for (const char *t : {"AAA", "BBB"})
        globals.addRow(QLatin1String(t), QStringLiteral("  %1 Corp  ").arg(QLatin1String(t)), 5.0, 100.0, 10.0, 12.0);
    QSqlQuery q(globals.lib.theDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE company SET URL = 'www.' || Ticker || '.example'")));
    frmMaintenance form;
    form.show();
    struct Case {
        const char *what;
        QList<const char *> marked;
        QStringList lastCaptions;
        QString ticker;
    };
    // With exactly one mark, the dialog's captions end with that company's site, and its quote
    // link carries the ticker. With two marks or none there is no company site.
    const Case cases[] = {
        {"one", {"BBB"}, {"Yahoo Finance", "BBB Corp Web site"}, QStringLiteral("BBB")},
        {"two", {"AAA", "BBB"}, {"Multex Investor", "Yahoo Finance"}, QString()},
        {"none", {}, {"Multex Investor", "Yahoo Finance"}, QString()},
    };
    for (const Case &c : cases) {
        // Clears every mark first.
        form.selectAllRows(0);
        for (const char *t : c.marked)
            form.toggleRowSelection(rowOf(form, QLatin1String(t)));
        QStringList captions;
        UrlRecorder browser;
        QTimer poll;
        // Runs inside the dialog's modal loop: it collects the captions in the third column, opens
        // the link just before the company site and closes the dialog.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<frmWebLinks *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (int row = 0; row < dialog->grid()->model()->rowCount(); ++row)
                captions << dialog->grid()->model()->index(row, 2).data().toString();
            dialog->openLink(frmWebLinks::CompanySiteLink - 1); // a quote page, with the ticker
            dialog->reject();
        });
        poll.start(1);
        clickCentre(form.picButton(frmMaintenance::Web));
        poll.stop();
        ASSERT_GE(captions.size(), 2) << c.what;
        EXPECT_EQ(captions.mid(captions.size() - 2), c.lastCaptions) << c.what;
        if (!c.ticker.isEmpty()) {
            ASSERT_EQ(browser.opened.size(), 1) << c.what;
            // The opened quote page's address ends with "=" followed by the marked ticker.
            EXPECT_TRUE(browser.opened[0].toString().endsWith(QStringLiteral("=") + c.ticker))
                << browser.opened[0].toString().toStdString();
        }
    }
}

TEST_F(MaintenanceTest, TitlesTurnBlueUnderTheMouse)
{
    // The run's tracker, which looks now and then at what the cursor is over.
    clsMouseTracker tracker;
    QWidget *under = nullptr;
    tracker.setCursorProbe([&under] { return under; });
    // The test's tracker replaces the global one, and the guard puts the old one back on any exit,
    // a failed assertion included.
    clsMouseTracker *const runs = std::exchange(theMouseTracker, &tracker);
    const auto restore = qScopeGuard([runs] { theMouseTracker = runs; });
    frmMaintenance form;
    form.show();
    auto colour = [&](int k) { return form.lblTitle(k)->palette().color(QPalette::WindowText); };
    // A mouse move onto title 3.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), form.lblTitle(3)->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // A title the mouse has passed over greys during a long job as the others do.
    const auto greyed = [&](int k) {
        return form.lblTitle(k)->palette().color(QPalette::Disabled, QPalette::WindowText);
    };
    // The disabled colour of title 2, which the mouse never passes over, serves as the reference.
    const QColor grey = greyed(2);
    under = form.lblTitle(3);
    QApplication::sendEvent(form.lblTitle(3), &move);
    EXPECT_EQ(colour(3), QColor(Qt::blue));
    EXPECT_EQ(colour(2), QColor(Qt::black));
    // Hovering leaves title 3's disabled colour as the other titles have it.
    EXPECT_EQ(greyed(3), grey);
    // It stays blue while the mouse rests on it,
    tracker.poll();
    tracker.poll();
    EXPECT_EQ(colour(3), QColor(Qt::blue));
    // and turns black once the mouse has gone on to the list.
    under = form.grid()->viewport();
    tracker.poll();
    EXPECT_EQ(colour(3), QColor(Qt::black));
    EXPECT_EQ(greyed(3), grey);
    EXPECT_NE(grey, QColor(Qt::black));
    // Each title stands over its column.
    const int gridLeft = form.grid()->x() + form.grid()->frameWidth();
    for (int k = 1; k <= 6; ++k) {
        // Titles 1 to 5 stand over columns 2 to 6 and title 6 over the Buy Price column; each
        // title's centre must lie within a pixel of its column's centre.
        const int column = k < 6 ? k + 1 : frmMaintenance::ColBuyPrice;
        const int centre =
            gridLeft + form.grid()->columnViewportPosition(column) + form.grid()->columnWidth(column) / 2;
        EXPECT_NEAR(form.lblTitle(k)->geometry().center().x(), centre, 1) << k;
    }
}

// On a dark desktop scheme the column titles and the sort mark stand apart
// from the window's light picture, the rows from their shading, and the long
// jobs' status text from its grey box.
TEST_F(MaintenanceTest, TitlesRowsAndTheStatusReadOnADarkScheme)
{
    // Each title, the sort mark, each row's text cells and the status label must reach a drawn
    // contrast ratio of at least 3.
    const ScopedDarkScheme dark;
    globals.addRow(QStringLiteral("POOR"), QStringLiteral("Poor Co"), 3.3, 100.0, 20.0, 25.0);
    globals.addRow(QStringLiteral("GOOD"), QStringLiteral("Good Co"), 7.0, 100.0, 30.0, 25.0);
    frmMaintenance form;
    form.show();
    for (int k = 1; k <= 6; ++k)
        EXPECT_GE(drawnContrast(form.lblTitle(k)), 3.0) << form.lblTitle(k)->text().toStdString();
    ASSERT_TRUE(form.sortMark()->isVisible());
    EXPECT_GE(drawnContrast(form.sortMark()), 3.0);
    const QTableView *grid = form.grid();
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        for (const int column : {frmMaintenance::ColTicker, frmMaintenance::ColName, frmMaintenance::ColStudyDate})
            EXPECT_GE(drawnContrast(grid->viewport(), grid->visualRect(grid->model()->index(row, column))), 3.0)
                << "row " << row << " column " << column;

    frmStatus status;
    status.setStatusText(QStringLiteral("Updating: \r\nGood Co"));
    status.show();
    EXPECT_GE(drawnContrast(status.lblStatus()), 3.0);
}

TEST_F(MaintenanceTest, ExportWritesOneLinePerMarkedCompanyAndNothingElse)
{
    FixtureCompany fixture = Fixtures::sample();
    // The name holds a TAB and a CRLF, and the export line turns each character into a space
    // ("Sample Industries  Inc"), which keeps the line at four fields.
    fixture.name = QStringLiteral("Sample\tIndustries\r\nInc");
    clsCompany sample;
    fixture.fillAsLoaded(sample);
    ASSERT_GT(globals.save(sample), 0);
    // Losses every year: no price-earnings ratio, no average.
    FixtureCompany lossy = Fixtures::sample();
    lossy.ticker = QStringLiteral("LOSS");
    lossy.name = QStringLiteral("Loss Makers");
    // The third annual value is -1 in every year, and the export leaves LOSS's third field empty.
    for (auto &year : lossy.annual)
        year[2] = -1.0;
    clsCompany losses;
    lossy.fillAsLoaded(losses);
    ASSERT_GT(globals.save(losses), 0);
    // ZZZ stays unmarked and must not be exported.
    ASSERT_GT(globals.addRow(QStringLiteral("ZZZ"), QStringLiteral("Not exported"), 5.0, 100.0, 10.0, 12.0), 0);

    // A link planted where the file goes is replaced, not written through.
    const QString victim = path(QStringLiteral("victim.txt"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // QNOut.txt is a symbolic link to victim.txt. The export must replace the link and leave
    // victim.txt holding "keep".
    ASSERT_TRUE(QFile::link(victim, path(QStringLiteral("QNOut.txt"))));

    frmMaintenance form;
    // The rows read LOSS, ZZZ, SMPL, and rows 0 and 2 are marked.
    ASSERT_EQ(tickers(form), (QStringList{"LOSS", "ZZZ", "SMPL"}));
    form.toggleRowSelection(0);
    form.toggleRowSelection(2);
    FakeJob job;
    clsSvsExportCompanies::exportMarked(form, job);
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("QNOut.txt"))).isSymLink());
    EXPECT_EQ(readAll(victim), QByteArray("keep"));
    // The user is told where the file is.
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text,
              QStringLiteral("2 companies were exported to \"%1\".").arg(path(QStringLiteral("QNOut.txt"))));
    notes.shown.clear();
    // Status texts use the names as stored, TAB and line break included.
    EXPECT_EQ(job.texts, (QStringList{"Updating: \r\nLoss Makers", "Updating: \r\nSample\tIndustries\r\nInc"}));
    EXPECT_EQ(readAll(path(QStringLiteral("QNOut.txt"))), QByteArray("LOSS\tLoss Makers\t\t0.5\r\n"
                                                                     "SMPL\tSample Industries  Inc\t15\t2.1\r\n"));
    // A written export unmarks the exported rows.
    EXPECT_EQ(form.rowMark(0), 0);
    EXPECT_EQ(form.rowMark(2), 0);
    EXPECT_EQ(form.selectedCount(), 0);
    EXPECT_EQ(form.cellPicture(2, frmMaintenance::ColMark), QStringLiteral("Checkbox-empty.jpg"));
    // The export writes no company view file or image.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("companyviews/Company.txt"))));
    EXPECT_TRUE(QDir(path(QStringLiteral("companyviews/images"))).isEmpty());

    // No marked row: an empty file.
    clsSvsExportCompanies::exportMarked(form, job);
    EXPECT_EQ(readAll(path(QStringLiteral("QNOut.txt"))), QByteArray());
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text,
              QStringLiteral("0 companies were exported to \"%1\".").arg(path(QStringLiteral("QNOut.txt"))));
}

TEST_F(MaintenanceTest, AnExportThatCannotBeWrittenSaysSoAndKeepsTheMarks)
{
    ASSERT_GT(globals.addRow(QStringLiteral("AAA"), QStringLiteral("Alpha"), 5.0, 100.0, 10.0, 12.0), 0);
    // A directory in the file's place makes the write fail.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("QNOut.txt"))));
    frmMaintenance form;
    form.toggleRowSelection(0);
    FakeJob job;
    clsSvsExportCompanies::exportMarked(form, job);
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_TRUE(notes.shown[0].text.contains(path(QStringLiteral("QNOut.txt")))) << notes.shown[0].text.toStdString();
    // The failed export keeps the row marked, with rowMark -1.
    EXPECT_EQ(form.rowMark(0), -1);
    EXPECT_EQ(form.selectedCount(), 1);
    EXPECT_EQ(form.cellPicture(0, frmMaintenance::ColMark), QStringLiteral("Checkbox-selected.jpg"));
}

TEST_F(MaintenanceTest, ExportTypedInAnyCaseStartsTheJobAndKeepsTheWorkInView)
{
    // Forty rows, T00 to T39, in ticker order, so row 38 is T38, near the bottom of the list.
    for (int i = 0; i < 40; ++i)
        globals.addRow(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Company %1").arg(i), 5.0,
                       100.0, 10.0, 12.0);
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    frmMaintenance form;
    form.show();
    form.grid()->setFocus();
    form.toggleRowSelection(38);
    const QString file = path(QStringLiteral("QNOut.txt"));

    // The word alone, and a sequence broken at its start, start nothing; "export$" must be typed
    // whole.
    type(form.grid(), QStringLiteral("export"));
    type(form.grid(), QStringLiteral("xport$"));
    EXPECT_FALSE(QFile::exists(file)) << "no job for the letters alone or a broken sequence";
    // Mixed case starts the job, and the file opens with the marked T38.
    type(form.grid(), QStringLiteral("ExPort$"));
    EXPECT_EQ(readAll(file).left(4), QByteArray("T38\t"));
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_TRUE(notes.shown[0].text.contains(file)) << notes.shown[0].text.toStdString();
    EXPECT_TRUE(form.isEnabled()) << "the list takes input again after the job";
    // The company in work was kept in view.
    const int top = form.grid()->rowViewportPosition(38);
    EXPECT_GE(top, 0);
    EXPECT_LE(top + form.grid()->rowHeight(38), form.grid()->viewport()->height());
}

TEST_F(MaintenanceTest, TheViewManagersDoorShowsTheListThenAnnouncesTheChange)
{
    // The view manager is given the library, whose dbChanged signal the test watches.
    clsViewMgr views(globals.companies.get());
    QStringList happened;
    // The hook records when the maintenance window is set.
    const ScopedHook list(&clsViewMgr::setMaintenanceWindow, [&] { happened << QStringLiteral("list"); });
    QObject::connect(globals.companies.get(), &clsCompanies::dbChanged,
                     [&] { happened << QStringLiteral("dbChanged"); });
    views.showMaintenance();
    // The list is shown first, and only then is the change announced.
    EXPECT_EQ(happened, (QStringList{"list", "dbChanged"}));
}

} // namespace

TEST_F(MaintenanceTest, TheKeyboardMarksRowsAndReachesTheEnabledButtons)
{
    for (const char *t : {"AAA", "BBB", "CCC"})
        globals.addRow(QLatin1String(t), QLatin1String(t), 5.0, 100.0, 10.0, 12.0);
    frmMaintenance form;
    form.show();
    // The form is activated so the grid can take keyboard focus.
    QApplication::setActiveWindow(&form);
    QTableView *grid = form.grid();
    ASSERT_TRUE(grid->hasFocus());
    // The list opens with the keyboard, shown by a dotted frame round it.
    const auto framed = [grid] {
        // The focus frame is looked for among the grid's direct children.
        const auto *frame = grid->findChild<FocusFrame *>(QString(), Qt::FindDirectChildrenOnly);
        return frame && frame->isVisible();
    };
    EXPECT_TRUE(framed());

    // Space marks the current row and unmarks it again; arrows move.
    grid->setCurrentIndex(grid->model()->index(0, frmMaintenance::ColTicker));
    // Worked: Space marks row 0, Down, Space marks row 1, Space unmarks it, Down, Space marks row
    // 2. That leaves rows 0 and 2 marked, with row 2 current.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space})
        typeKey(key);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ((QList<bool>{form.rowMark(0) != 0, form.rowMark(1) != 0, form.rowMark(2) != 0}),
              (QList<bool>{true, false, true}));
    EXPECT_EQ(form.selectedCount(), 2);
    EXPECT_EQ(form.cellPicture(2, frmMaintenance::ColMark), QStringLiteral("Checkbox-selected.jpg"));
    EXPECT_EQ(buttons(form), (QList<bool>{true, true, false}));

    // Tab leaves the list for Update, then Delete, whose Enter asks first.
    typeKey(Qt::Key_Tab);
    EXPECT_TRUE(form.picButton(frmMaintenance::Update)->hasFocus());
    // Leaving the list hides its frame.
    EXPECT_FALSE(framed());
    typeKey(Qt::Key_Tab);
    ASSERT_TRUE(form.picButton(frmMaintenance::Delete)->hasFocus());
    // The answer No keeps all three rows.
    notes.answers = {MsgResult::No};
    typeKey(Qt::Key_Return);
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // With nothing marked, Tab passes the disabled buttons by.
    typeKey(Qt::Key_Backtab, Qt::ShiftModifier);
    typeKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(grid->hasFocus());
    // Space unmarks row 2, two Ups reach row 0, and Space unmarks it. With nothing marked, Tab
    // passes the disabled Update, Delete and Open and lands on Help.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space, Qt::Key_Tab})
        typeKey(key);
    EXPECT_EQ(form.selectedCount(), 0);
    EXPECT_TRUE(form.picButton(frmMaintenance::Help)->hasFocus());
}
