#pragma once

class QWidget;

// The program's icon and hand cursor put on its windows.
namespace Module1
{

void setFormIcon(QWidget *window);
void setHandCursor(QWidget *box);
void setLabelHandCursor(QWidget *label);

} // namespace Module1
