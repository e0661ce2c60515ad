#include "frmYesNo.h"

#include "CollectorKeys.h"
#include "PictureWindow.h"
#include "clsCollector.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

using PictureWindow::px;

frmYesNo::frmYesNo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Update Available"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(pal);
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmyesno.jpg")), QSize(6135, 3645));

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setGeometry(px(360), px(600), px(5415), px(1815));
    lblInstructions->setWordWrap(true);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInstructions->setAttribute(Qt::WA_TranslucentBackground);
    lblInstructions->setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    // The question sits on the picture's white panel.
    QPalette text = lblInstructions->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    lblInstructions->setPalette(text);

    const QSize buttonTwips(1215, 510);
    const int lefts[] = {1680, 3240};
    const char *const normal[] = {"yes_off.jpg", "no_off.jpg"};
    const char *const hover[] = {"yes_ON.jpg", "no_ON.jpg"};
    for (int i = 0; i < 2; ++i) {
        m_boxes[i] = PictureWindow::pictureBox(this, lefts[i], 2880, PictureWindow::picture(QLatin1String(normal[i])),
                                               buttonTwips);
        m_buttons[i] = std::make_unique<clsHighLightCtrl>();
        m_buttons[i]->Register(QStringLiteral("Ok"), m_boxes[i], PictureWindow::picture(QLatin1String(hover[i])));
        m_buttons[i]->setMouseTracker(clsMouseTracker::shared());
        PictureWindow::onClick(m_boxes[i], [this, i] { answer(i == 0 ? 1 : 2); });
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmYesNo::~frmYesNo()
{
    releaseButtons();
}

void frmYesNo::setInstructions(const QString &text)
{
    lblInstructions->setText(text);
}

void frmYesNo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        answer(1);
    else if (event->key() == Qt::Key_Escape)
        answer(2);
    else
        QDialog::keyPressEvent(event);
}

void frmYesNo::answer(int result)
{
    if (parms)
        parms->setItem(CollectorKeys::Result, Variant(result));
    accept();
}

void frmYesNo::done(int result)
{
    releaseButtons();
    QDialog::done(result);
}

void frmYesNo::releaseButtons()
{
    for (auto &b : m_buttons) {
        if (b)
            b->unregister();
        b.reset();
    }
}
