#include "BackPage.h"

#include "clsCompany.h"
#include "clsQNSW.h"

// The back page's form and figures are still to come: nothing is drawn.
void BackPage::drawBack()
{
}

void BackPage::printDataOnBack()
{
}
