/*
 * Tests frmPrice, the dialog that reads a price typed into its box and stores it on a clsCompany.
 * The fixture fills a company from the sample, sets it on a worksheet, counts JudgmentChanged
 * signals and reads shown messages from notes. Tests cover which texts are accepted in every
 * machine locale, the message for a refused one, recalculation before the dialog closes, the
 * keyboard, the box's format and opening through clsViewMgr.
 */
#include "CommaLocale.h"
#include "FixtureCompanies.h"
#include "TestSupport.h"
#include "clsQNSW.h"
#include "clsViewMgr.h"
#include "frmPrice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace
{

class PriceTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        Fixtures::sample().fillAsLoaded(company);
        // The worksheet sees the company, so a stored price reaches its dataChanged signal.
        worksheet.setCompany(&company);
        QObject::connect(&company, &clsCompany::JudgmentChanged, [this] { ++judgmentWrites; });
    }

    // Types the text and clicks Update; the price stored afterwards.
    Variant typeAndUpdate(const QString &text)
    {
        // Each call uses a new dialog. It returns the stored price whether or not the text was
        // accepted, so a refused text returns the earlier price.
        frmPrice dialog;
        dialog.Register(&company);
        dialog.show();
        dialog.txtPrice()->setText(text);
        clickCentre(dialog.picOk());
        return company.CurrentPrice();
    }

    // Messages the dialog would show are read from notes.shown: text, title, icon and buttons.
    RecordingNotifier notes;
    clsCompany company;
    clsQNSW worksheet;
    int judgmentWrites = 0;
};

// The same typed texts give the same price, or the same message, in every
// locale: "," only groups thousands, as the box shows the price.
TEST_F(PriceTest, TypedTextsBecomeThePriceOrTheMessage)
{
    struct Case {
        const char *typed;
        std::optional<float> stored; // none: refused
    };
    const std::optional<float> refused;
    // A comma must group exactly three digits, so "12,5", "81,25" and "1.234,50" are refused in
    // every locale. 1e39 exceeds single precision and 1e-50 becomes 0 in it, so both are refused
    // like 0 and negatives. A dollar sign and surrounding spaces are accepted.
    const Case cases[] = {
        {"", refused},       {"abc", refused},      {"0", refused},
        {"-1", refused},     {"1e39", refused}, // beyond single precision
        {"1e-50", refused},                     // 0 in single precision
        {"nan", refused},    {"inf", refused},      {"12.5abc", refused},
        {"12,5", refused},                                           // "," groups thousands: misplaced
        {"81,25", refused},  {"1.234,50", refused}, {"12.5", 12.5f}, // never 125
        {" 48.35 ", 48.35f}, {"1,234.50", 1234.5f}, {"$77.90", 77.9f},
        {"3e38", 3e38f},
    };
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        const MachineLocale locale(kind);
        for (const Case &c : cases) {
            // Each case starts from 52.4, so a refused text is seen by the price staying there.
            company.setCurrentPrice(Variant(52.4f));
            notes.shown.clear();
            judgmentWrites = 0;
            const Variant stored = typeAndUpdate(QString::fromUtf8(c.typed));
            const std::string what = std::string(c.typed) + " " + MachineLocale::name(kind);
            if (c.stored) {
                EXPECT_EQ(stored.toSingle(), *c.stored) << what;
                EXPECT_TRUE(notes.shown.isEmpty()) << what;
                // An accepted price writes the judgment exactly once.
                EXPECT_EQ(judgmentWrites, 1) << what;
            } else {
                EXPECT_EQ(stored.toSingle(), 52.4f) << what;
                EXPECT_EQ(judgmentWrites, 0) << what;
                ASSERT_EQ(notes.shown.size(), 1) << what;
                EXPECT_EQ(notes.shown[0].text, QStringLiteral("Price was not updated!"));
                EXPECT_EQ(notes.shown[0].title, QStringLiteral("Invalid Price Data"));
                EXPECT_EQ(notes.shown[0].icon, MsgIcon::Critical);
                EXPECT_EQ(notes.shown[0].buttons, MsgButtons::Ok);
            }
        }
        // The box shows the price as it reads it.
        company.setCurrentPrice(Variant(1234.5f));
        frmPrice dialog;
        dialog.Register(&company);
        EXPECT_EQ(dialog.txtPrice()->text(), QStringLiteral("1234.50")) << MachineLocale::name(kind);
    }
}

TEST_F(PriceTest, AValidPriceRecalculatesOnceBeforeTheDialogCloses)
{
    frmPrice dialog;
    dialog.Register(&company);
    dialog.show();
    QList<bool> openAtRecalculation;
    // The recalculation is recorded through dataChanged, along with whether the dialog was still
    // open when it happened.
    QObject::connect(&worksheet, &clsQNSW::dataChanged, [&] { openAtRecalculation << dialog.isVisible(); });
    dialog.txtPrice()->setText(QStringLiteral("12.5"));
    clickCentre(dialog.picOk());
    EXPECT_EQ(openAtRecalculation, QList<bool>{true});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(company.CurrentPrice().toSingle(), 12.5f);
}

TEST_F(PriceTest, CloseChangesNothing)
{
    frmPrice dialog;
    dialog.Register(&company);
    dialog.show();
    dialog.txtPrice()->setText(QStringLiteral("99"));
    clickCentre(dialog.picCancel());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(judgmentWrites, 0);
    // 52.4 is the sample's price, left as it was by Cancel even though 99 was typed.
    EXPECT_EQ(company.CurrentPrice().toSingle(), 52.4f);
}

// The box is the dialog's one place for the keyboard: Enter there is Update,
// Esc is Close.
TEST_F(PriceTest, TheKeyboardWorksTheDialogFromTheBox)
{
    const struct {
        Qt::Key key;
        const char *typed;
        float stored;
        bool open;
        int messages;
    } cases[] = {
        {Qt::Key_Return, "12.5", 12.5f, false, 0},
        {Qt::Key_Enter, "60", 60.0f, false, 0},
        {Qt::Key_Return, "abc", 52.4f, true, 1},
        {Qt::Key_Escape, "99", 52.4f, false, 0},
    };
    // Return and Enter update and close; a refused text keeps the dialog open with one message;
    // Esc closes without storing.
    for (const auto &c : cases) {
        company.setCurrentPrice(Variant(52.4f));
        notes.shown.clear();
        frmPrice dialog;
        dialog.Register(&company);
        dialog.show();
        dialog.txtPrice()->setText(QString::fromUtf8(c.typed));
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        // Each key goes to the box itself, the dialog's one focus place.
        QApplication::sendEvent(dialog.txtPrice(), &press);
        EXPECT_EQ(company.CurrentPrice().toSingle(), c.stored) << c.typed;
        EXPECT_EQ(dialog.isVisible(), c.open) << c.typed;
        EXPECT_EQ(notes.shown.size(), c.messages) << c.typed;
    }
}

TEST_F(PriceTest, TheBoxShowsThePriceAndSelectsItOnFocus)
{
    typeAndUpdate(QStringLiteral("12.5"));
    {
        frmPrice dialog;
        dialog.Register(&company);
        EXPECT_EQ(dialog.txtPrice()->text(), QStringLiteral("12.50"));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.txtPrice()->setFocus(Qt::MouseFocusReason);
        // Queued events run before the selection is read.
        QApplication::processEvents();
        EXPECT_EQ(dialog.txtPrice()->selectedText(), QStringLiteral("12.50"));
    }
    {
        const MachineLocale german(MachineLocale::German);
        frmPrice dialog;
        dialog.Register(&company);
        // Read back unchanged, it stays the same price.
        clickCentre(dialog.picOk());
        EXPECT_EQ(company.CurrentPrice().toSingle(), 12.5f);
        EXPECT_TRUE(notes.shown.isEmpty());
    }
    // With a null price, the box opens empty.
    company.setCurrentPrice(Variant::null());
    frmPrice unpriced;
    unpriced.Register(&company);
    EXPECT_TRUE(unpriced.txtPrice()->text().isEmpty());
}

TEST_F(PriceTest, TheViewManagerOpensItModallyForTheCompany)
{
    clsViewMgr views(nullptr);
    QString seen;
    // showUpdatePrice runs the dialog modally, so the zero timer fires inside its loop. It finds
    // the dialog, records its title and text, then types 60 and clicks OK so the call returns.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmPrice *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = dialog->windowTitle() + QLatin1Char('|') + dialog->txtPrice()->text();
        dialog->txtPrice()->setText(QStringLiteral("60"));
        clickCentre(dialog->picOk());
    });
    views.showUpdatePrice(&company);
    EXPECT_EQ(seen, QStringLiteral("Quarrin IV - Change Price|52.40"));
    EXPECT_EQ(company.CurrentPrice().toSingle(), 60.0f);
}

} // namespace
