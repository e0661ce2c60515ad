#include "frmOverwrite.h"

#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"
#include "clsPicSplitter.h"

#include <QKeyEvent>
#include <QLabel>

namespace
{

struct Button {
    const char *key;
    int left, top;
    QSize twips;
};
const Button kButtons[2] = {{"OK", 2220, 1200, {1035, 270}}, {"Cancel", 3360, 1200, {1020, 270}}};

// The part of a picture of the whole window that lies under a button.
QPixmap under(const QImage &window, const Button &b)
{
    if (window.isNull())
        return QPixmap();
    clsPicSplitter splitter;
    splitter.registerImage(window, 0);
    return QPixmap::fromImage(
        splitter.getImageFromRect(b.left, b.top, b.left + b.twips.width(), b.top + b.twips.height()));
}

} // namespace

frmOverwrite::frmOverwrite(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Ok to overwrite?"));
    const QImage background = Module1::loadResourcePicture(QStringLiteral("frmoverwrite.jpg"));
    const QImage highlighted = Module1::loadResourcePicture(QStringLiteral("saveon.jpg"));
    PictureWindow::setBackground(this, QPixmap::fromImage(background), QSize(4500, 1725));

    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(PictureWindow::px(60), PictureWindow::px(-15), PictureWindow::px(4395),
                           PictureWindow::px(945));
    m_lblInfo->setWordWrap(true);
    m_lblInfo->setTextFormat(Qt::PlainText); // a name from the data service is text, never markup
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    m_lblInfo->setFont(font);
    m_lblInfo->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); background: transparent;"));

    for (int i = 0; i < 2; ++i) {
        const Button &b = kButtons[i];
        m_picCmd[i] = PictureWindow::pictureBox(this, b.left, b.top, under(background, b), b.twips);
        m_picCmd[i]->setObjectName(QStringLiteral("picCmd%1").arg(i));
        if (background.isNull()) // still usable without its pictures
            m_picCmd[i]->setText(QLatin1String(b.key));
        m_buttons[i] = std::make_unique<clsHighLightCtrl>();
        m_buttons[i]->Register(QLatin1String(b.key), m_picCmd[i], under(highlighted, b));
        m_buttons[i]->setMouseTracker(clsMouseTracker::shared());
    }
    PictureWindow::onClick(m_picCmd[0], [this] { answerYes(); });
    PictureWindow::onClick(m_picCmd[1], [this] { answerNo(); });
}

frmOverwrite::~frmOverwrite()
{
    releaseButtons();
}

void frmOverwrite::releaseButtons()
{
    for (auto &b : m_buttons) {
        if (b)
            b->unregister();
        b.reset();
    }
}

bool frmOverwrite::PromptUserToContinue(const QString &companyName)
{
    m_result = false;
    m_lblInfo->setText(companyName + QStringLiteral(" already exists in your Database!  Overwrite it?"));
    exec();
    return m_result;
}

void frmOverwrite::answerYes()
{
    m_result = true;
    releaseButtons();
    accept();
}

void frmOverwrite::answerNo()
{
    m_result = false;
    releaseButtons();
    reject();
}

void frmOverwrite::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        answerYes();
        break;
    case Qt::Key_Escape:
        answerNo();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}
