#pragma once

#include "PicturePrompt.h"

#include <memory>

class clsCollector;

// The OK/Cancel prompt: the caller sets the caption, the label's text and
// `parms`, shows it modally and reads parms "result": 1 for OK, 2 for Cancel.
class frmOkCancel : public PicturePrompt
{
    Q_OBJECT

  public:
    explicit frmOkCancel(QWidget *parent = nullptr);

    QLabel *const lblInstructions;
    std::shared_ptr<clsCollector> parms;

  protected:
    void answered(Answer a) override;
};
