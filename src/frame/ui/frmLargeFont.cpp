/*
 * Two fixed-size modal dialogs with stock push buttons. The first is a font-size warning whose
 * Help button opens the second, a read-only page of instructions. Both texts are built with CR LF
 * line ends, and the CRs are stripped before display. Help runs its dialog inside the warning's
 * own modal loop, so Ok cannot be reached until the help closes.
 */
#include "frmLargeFont.h"

#include "PictureWindow.h"
#include "WindowBorder.h"
#include "WindowFont.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

// Caption, fixed-dialog flags, twip size converted by px, and modality are applied in one place.
// The flags are set after construction, so both constructors pass QDialog the parent alone.
void fixedDialog(QDialog *d, const QString &caption, int widthTwips, int heightTwips)
{
    d->setWindowTitle(caption);
    d->setWindowFlags(WindowBorder::flags(WindowBorder::Kind::FixedDialog));
    d->setFixedSize(PictureWindow::px(widthTwips), PictureWindow::px(heightTwips));
    d->setModal(true);
}

} // namespace

frmLargeFont::frmLargeFont(QWidget *parent) : QDialog(parent)
{
    fixedDialog(this, QStringLiteral("Quarrin"), 5580, 2805);
    // The CR of each CR LF is removed, leaving plain newlines for the word-wrapping label, while
    // warningText itself still returns CR LF.
    lblText = new QLabel(QString(warningText()).remove(QLatin1Char('\r')), this);
    lblText->setGeometry(
        QRect(PictureWindow::px(405), PictureWindow::px(300), PictureWindow::px(4725), PictureWindow::px(1350)));
    lblText->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(
        QRect(PictureWindow::px(1440), PictureWindow::px(2085), PictureWindow::px(1284), PictureWindow::px(396)));
    // As the default button, Ok is pressed by Enter anywhere in the dialog.
    cmdOK->setDefault(true);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setGeometry(
        QRect(PictureWindow::px(2832), PictureWindow::px(2085), PictureWindow::px(1296), PictureWindow::px(396)));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Help opens on the stack with this dialog as its parent, and exec blocks until it closes.
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        frmFontHelp help(this);
        help.exec();
    });
}

QString frmLargeFont::warningText()
{
    return QStringLiteral("The font size you are using is not compatible with Quarrin 4.\r\n"
                          "Please change the font size in the Display properties to Small fonts.\r\n"
                          "\r\n"
                          "If you need assistance in setting your font size, please contact\r\n"
                          "Technical Support");
}

frmFontHelp::frmFontHelp(QWidget *parent) : QDialog(parent)
{
    fixedDialog(this, QStringLiteral("Change Font Size"), 6570, 4500);
    auto *txtInstructions = new QPlainTextEdit(QString(instructionsText()).remove(QLatin1Char('\r')), this);
    // The local widgets are kept by no member, so their object names are the only way to find them
    // again, for example with findChild.
    txtInstructions->setObjectName(QStringLiteral("txtInstructions"));
    txtInstructions->setReadOnly(true);
    txtInstructions->setFont(WindowFont::make("Arial", 9));
    txtInstructions->setGeometry(
        QRect(PictureWindow::px(288), PictureWindow::px(132), PictureWindow::px(5988), PictureWindow::px(3468)));
    auto *cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(
        QRect(PictureWindow::px(2796), PictureWindow::px(3852), PictureWindow::px(972), PictureWindow::px(396)));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmFontHelp::instructionsText()
{
    // These two lines are shared by the sections. The third section reuses only line2, because its
    // next line differs.
    const QString line2 = QStringLiteral("Right click a blank section on your desktop. Next, left click properties");
    const QString line3 = QStringLiteral("from the drop down menu. Then, click the settings tab and choose the");
    const QStringList lines = {
        QStringLiteral("Windows NT, ME, 98, 2000"),
        line2,
        line3,
        QStringLiteral("\"Advanced\" button. On this window, change the font size to read "),
        QStringLiteral("\"Small Fonts\" and click OK."),
        QString(),
        QStringLiteral("Windows XP"),
        line2,
        line3,
        QStringLiteral("\"Advanced\" button. On this window, click the \"Appearance\" tab and "),
        QStringLiteral("change the font size to read \"Small Fonts\" and click OK."),
        QString(),
        QStringLiteral("Windows 95"),
        line2,
        QStringLiteral("from the drop down menu. Then, click the settings tab and change the "),
        QStringLiteral("font size to read \"Small Fonts\" and click OK."),
    };
    // Every entry, empty ones included, gets a CR LF. The sixteen entries give sixteen line ends,
    // one of them trailing, and the empty entries become the blank lines between sections.
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}
