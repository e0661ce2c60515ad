#pragma once

#include "PicturePrompt.h"

// "Request Original Media": asks for the installation media with the text of
// `Label1`.
class frmPrompt : public PicturePrompt
{
    Q_OBJECT

  public:
    explicit frmPrompt(QWidget *parent = nullptr);

    QLabel *const Label1;
    // Shows the window modally; true for OK, false for Cancel.
    bool PromptUserToContinue();
};
