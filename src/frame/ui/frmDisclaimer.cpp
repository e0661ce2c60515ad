/*
 * Builds the fixed-size risk dialog: a read-only text box with the statement and one picture
 * button that accepts. The button's tracker registration is released both in done() and in the
 * destructor. Closing by the button, by the close box or by destruction therefore leaves no
 * tracker holding the box.
 */
#include "frmDisclaimer.h"

#include "DialogPlace.h"
#include "FocusMark.h"
#include "PictureWindow.h"
#include "WindowBorder.h"
#include "WindowFont.h"

#include <QPlainTextEdit>

using PictureWindow::px;

frmDisclaimer::frmDisclaimer(QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog)), m_text(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Understanding the risks..."));
    // Sizes are given in twips and turned into pixels by px, the same units the button's rectangle
    // uses.
    setFixedSize(px(8565), px(6435));

    m_text->setGeometry(px(168), px(204), px(8160), px(5580));
    // The scroll bar is always shown, so the text area keeps the same width whether or not the
    // statement fits.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setReadOnly(true);
    m_text->setFont(WindowFont::make("MS Sans Serif", 9.75));
    m_text->setPlainText(statement());
    // Read only, it shows no cursor: the keyboard's mark frames it.
    FocusMark::follow(m_text, m_text);

    // Its button keeps a tracker of its own rather than the program's shared one.
    m_close.make(this, {"Close", "close_loff.jpg", "close_lON.jpg", nullptr, "Close"}, QRect(7080, 5865, 1215, 510),
                 nullptr, [this] { accept(); });

    DialogPlace::centreOnScreen(this);
}

frmDisclaimer::~frmDisclaimer()
{
    // Covers a dialog destroyed without passing through done().
    m_close.unregister();
}

QString frmDisclaimer::statement()
{
    return QStringLiteral(
        "Welcome to ZAVO Quarrin. Quarrin evaluates fundamental factors of a company's past performance to "
        "calculate a projected range of probable future values for its stock.\n"
        "\n"
        "The first condition for a desirable investment is that the quality of the company is satisfactory. "
        "Quality is measured by the strength and predictability of the company's revenue and earnings growth, "
        "and by management's ability to sustain that growth, as shown by the consistency and trend of its "
        "profit margins and return on equity.\n"
        "\n"
        "The second condition is that the price is at or below a buy price that would produce a return "
        "sufficient to double your money in about five years, and is low enough that the maximum probable loss "
        "is no more than one third of the potential gain.");
}

void frmDisclaimer::done(int result)
{
    // Released before the dialog closes, so a hover registration does not outlive the window.
    m_close.unregister();
    QDialog::done(result);
}
