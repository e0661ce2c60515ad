#include "FrontPage.h"

#include "clsCompany.h"
#include "clsQNSW.h"

// The front page's form, chart and figures are still to come: nothing is drawn.
void FrontPage::drawFront()
{
}

void FrontPage::printDataOnFront()
{
}
