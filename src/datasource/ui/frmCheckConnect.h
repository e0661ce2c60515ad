#pragma once

#include "ConnectionCheck.h"
#include "DialogButton.h"
#include "clsCollector.h"

#include <QDialog>
#include <memory>

class HostLookup;
class QLabel;

// The connection check's window: "Please Wait..." with a Cancel button while
// the check (ConnectionCheck) runs; it closes itself when the check is over.
// The answers are in the bag handed to initForm when exec() returns.
class frmCheckConnect : public QDialog
{
    Q_OBJECT

  public:
    using Timing = ConnectionCheck::Timing;
    using State = ConnectionCheck::State;

    explicit frmCheckConnect(QWidget *parent = nullptr);
    ~frmCheckConnect() override;

    // The bag must outlive the modal show.
    void initForm(clsCollector &newCollector);

    void setTiming(const Timing &timing) { m_check.setTiming(timing); }
    void setHostLookup(std::unique_ptr<HostLookup> lookup);

    State state() const { return m_check.state(); }
    QWidget *cancelButton() const;

  protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Esc and the close box count as Cancel

  private:
    void buildFace();
    void releaseButton();

    clsCollector m_noBag; // answered into when no bag was handed over
    clsCollector *m_parms = &m_noBag;
    ConnectionCheck m_check;
    bool m_shown = false;
    DialogButton m_cancel;
};
