#pragma once

#include "clsMouseTracker.h"
#include "mouseTrackable.h"

#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <memory>

// A picture box that acts as a button: painted in its normal, mouse-over or
// disabled look, with the hand cursor while enabled. The hover look ends when
// its tracker reports that the cursor has left the box. An enabled box is
// reached by Tab and shows a dotted frame while it has the focus. Clicks stay
// with the window, which reads
// `enabled` where a disabled button must not act.
class clsHighLightCtrl : public QObject, public mouseTrackable
{
    Q_OBJECT
  public:
    explicit clsHighLightCtrl(QObject *parent = nullptr);
    // Unregisters the box from the tracker, without mouseExit.
    ~clsHighLightCtrl() override;

    // `register` is a keyword in C++. Mouse moves over the box reach MouseMove
    // by themselves.
    void Register(const QString &aKey, QLabel *abuttonPictureBox, const QPixmap &amouseOverPicture);
    void unregister();

    // Replaces the button's own tracker; none keeps the one it has.
    void setMouseTracker(clsMouseTracker *sharedMouseTracker);
    clsMouseTracker *mouseTracker() const { return m_tracker; }

    QString key() const { return m_key; }
    void setNormalPicture(const QPixmap &pic) { m_normal = pic; }
    void setDisabledPicture(const QPixmap &pic) { m_disabled = pic; }
    void setMouseOverPicture(const QPixmap &pic) { m_mouseOver = pic; }
    // The box's current picture becomes the normal look unless one is set.
    void setOutputButton(QLabel *box);
    QLabel *outputButton() const;

    void MouseMove();
    void mouseExit(const QString &key, QWidget *hwnd) override;

    bool enabled() const { return !m_isDisabled; }
    void setEnabled(bool on);
    bool hovering() const { return m_hovering; }
    bool focused() const { return m_focused; }
    void refresh() { paint(); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void paint();

    // Held as a plain widget: a box being torn down is no longer a label, and
    // events it sends on its way out must not be taken for one.
    QPointer<QWidget> m_box;
    QPixmap m_normal;
    QPixmap m_mouseOver;
    QPixmap m_disabled;
    bool m_hovering = false;
    bool m_focused = false;
    QPointer<QWidget> m_focusFrame;
    bool m_isDisabled = false;
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    QPointer<clsMouseTracker> m_tracker;
    QString m_key;
};
