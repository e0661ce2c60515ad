/*
 * Builds the media request prompt on the shared picture-prompt layout with Arial text, and turns
 * its modal answer into true for OK and false otherwise.
 */
#include "frmPrompt.h"

#include <QLabel>

namespace
{

const PicturePrompt::Layout kLayout{QSize(6120, 3630), QRect(450, 540, 5370, 1905), "Arial", QPoint(1740, 2880),
                                    QPoint(3165, 2865)};

} // namespace

frmPrompt::frmPrompt(QWidget *parent) : PicturePrompt(kLayout, parent), Label1(label())
{
    setWindowTitle(QStringLiteral("Request Original Media"));
    Label1->setObjectName(QStringLiteral("Label1"));
}

bool frmPrompt::PromptUserToContinue()
{
    exec();
    return answer() == Ok;
}
