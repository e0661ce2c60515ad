/*
 * Sets up the OK/Cancel prompt on the shared picture-prompt layout and stores the answer as an
 * integer under the collector's result key.
 */
#include "frmOkCancel.h"

#include "CollectorKeys.h"
#include "clsCollector.h"

#include <QLabel>

namespace
{

const PicturePrompt::Layout kLayout{QSize(6135, 3660), QRect(360, 600, 5415, 1815), "Liberation Sans",
                                    QPoint(1680, 2880), QPoint(3120, 2865)};

} // namespace

frmOkCancel::frmOkCancel(QWidget *parent) : PicturePrompt(kLayout, parent), lblInstructions(label())
{
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
}

void frmOkCancel::answered(Answer a)
{
    // When parms is null the answer is not stored anywhere.
    if (parms)
        parms->setItem(CollectorKeys::Result, Variant(static_cast<int>(a)));
}
