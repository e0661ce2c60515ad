#include "PicturePrompt.h"

#include "PictureWindow.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

using PictureWindow::px;

PicturePrompt::PicturePrompt(const Layout &layout, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(true);
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmokcancel.jpg")), layout.designTwips);

    m_label = new QLabel(this);
    const QRect &l = layout.labelTwips;
    m_label->setGeometry(px(l.x()), px(l.y()), px(l.width()), px(l.height()));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setFont(QFont(QLatin1String(layout.labelFamily), 12));
    m_label->setStyleSheet(QStringLiteral("color: rgb(32, 32, 32); background: transparent;"));

    const QSize buttonTwips(1215, 510);
    const QPoint places[] = {layout.okTwips, layout.cancelTwips};
    const char *const keys[] = {"OK", "Cancel"};
    const char *const normal[] = {"okoff.jpg", "canceloff.jpg"};
    const char *const hover[] = {"okON.jpg", "cancelON.jpg"};
    for (int i = 0; i < 2; ++i) {
        const QPixmap look = PictureWindow::picture(QLatin1String(normal[i]));
        m_boxes[i] = PictureWindow::pictureBox(this, places[i].x(), places[i].y(), look, buttonTwips);
        m_boxes[i]->setObjectName(QStringLiteral("picCmd%1").arg(i));
        if (look.isNull()) // still usable without its pictures
            m_boxes[i]->setText(QLatin1String(keys[i]));
        m_buttons[i] = std::make_unique<clsHighLightCtrl>();
        m_buttons[i]->Register(QLatin1String(keys[i]), m_boxes[i], PictureWindow::picture(QLatin1String(hover[i])));
        m_buttons[i]->setMouseTracker(clsMouseTracker::shared());
        PictureWindow::onClick(m_boxes[i], [this, i] { answerWith(i == 0 ? Ok : Cancel); });
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

PicturePrompt::~PicturePrompt()
{
    for (auto &b : m_buttons)
        b->unregister();
}

int PicturePrompt::exec()
{
    m_answer = Unanswered;
    return QDialog::exec();
}

void PicturePrompt::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        answerWith(Ok);
    else if (event->key() == Qt::Key_Escape)
        answerWith(Cancel);
    else
        QDialog::keyPressEvent(event);
}

void PicturePrompt::answerWith(Answer a)
{
    m_answer = a;
    answered(a);
    accept();
}

void PicturePrompt::done(int result)
{
    // Hidden until it is shown again: the tracker lets go of its buttons.
    for (auto &b : m_buttons) {
        b->unregister();
        if (b->hovering())
            b->mouseExit(b->key(), nullptr);
    }
    QDialog::done(result);
}
