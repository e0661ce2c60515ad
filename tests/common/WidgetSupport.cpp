// The helpers of TestSupport.h that need windows, for the tests that have them.
#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

void clickCentre(QWidget *w)
{
    clickAt(w, QPointF(w->width() / 2.0, w->height() / 2.0));
}

void clickAt(QWidget *w, const QPointF &at)
{
    // The press reports the left button as held and the release none, as a real click does.
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void typeKeys(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // Each character goes as a press with key code 0 and no release, so only widgets reading
        // the event text see it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void pressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
}

void answerNextModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    // Polls every 5 ms for an active modal widget; the timer stops before answer runs, so a nested
    // event loop inside answer cannot call it again.
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start(5);
}
