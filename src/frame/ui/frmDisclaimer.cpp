#include "frmDisclaimer.h"

#include "PictureWindow.h"
#include "clsHighLightCtrl.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

using PictureWindow::px;

frmDisclaimer::frmDisclaimer(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_text(new QPlainTextEdit(this)), m_close(std::make_unique<clsHighLightCtrl>())
{
    setWindowTitle(QStringLiteral("Understanding the risks..."));
    setFixedSize(px(8565), px(6435));

    m_text->setGeometry(px(168), px(204), px(8160), px(5580));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setReadOnly(true);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(9.75);
    m_text->setFont(font);
    m_text->setPlainText(statement());

    // Its button keeps a tracker of its own rather than the program's shared one.
    m_closeBox = PictureWindow::pictureBox(this, 7080, 5865, PictureWindow::picture(QStringLiteral("close_loff.jpg")),
                                           QSize(1215, 510));
    m_close->Register(QStringLiteral("Close"), m_closeBox, PictureWindow::picture(QStringLiteral("close_lON.jpg")));
    PictureWindow::onClick(m_closeBox, [this] { accept(); });

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmDisclaimer::~frmDisclaimer()
{
    if (m_close)
        m_close->unregister();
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
    if (m_close)
        m_close->unregister();
    QDialog::done(result);
}
