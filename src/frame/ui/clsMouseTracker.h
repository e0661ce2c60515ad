#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class frmTimer;
class mouseTrackable;

// Remembers the one window that shows a hover effect and polls the cursor
// every 200 ms; once the cursor is elsewhere the window's listener hears
// mouseExit and the registration ends. A Leave event of the window ends it
// too, for platforms where the cursor position goes stale outside the
// program's windows.
class clsMouseTracker : public QObject
{
    Q_OBJECT
  public:
    static constexpr int PollInterval = 200;

    // The innermost widget under the cursor, or none.
    using CursorProbe = std::function<QWidget *()>;

    explicit clsMouseTracker(QObject *parent = nullptr);
    ~clsMouseTracker() override;

    // `register` is a keyword in C++.
    void Register(mouseTrackable *robj, QWidget *rhwnd, const QString &rKey);
    void unregister(mouseTrackable *robj, QWidget *rhwnd);

    QWidget *registeredWindow() const { return m_window; }
    QString registeredKey() const { return m_key; }
    bool isPolling() const;
    // Milliseconds to the next poll, -1 when none is due.
    int remainingTime() const;

    void setCursorProbe(CursorProbe probe);
    // The handler of the timer; public so that tests can poll at once.
    void poll();

    // The program's shared tracker, or none before start-up and after shutdown.
    static clsMouseTracker *shared();
    static void setShared(clsMouseTracker *tracker);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    friend class mouseTrackable;
    static void forgetListener(mouseTrackable *listener);

    void clear();
    void exitAndClear();
    void leftByEvent();

    std::unique_ptr<frmTimer> m_timerform;
    CursorProbe m_probe;
    mouseTrackable *m_listener = nullptr;
    QPointer<QWidget> m_window;
    QString m_key;
    QMetaObject::Connection m_windowGone;
    bool m_leavePending = false;
};

// The tracker of the run (start-up creates it and releases it at shutdown).
extern clsMouseTracker *theMouseTracker;
