#pragma once

#include <QString>

class QWidget;

// Owner of a window registered with a mouse tracker: told once the cursor has
// left that window. A listener that goes away is forgotten by every tracker
// before it is gone, so a tracker never calls into a half-destroyed object.
class mouseTrackable
{
  public:
    virtual ~mouseTrackable();
    virtual void mouseExit(const QString &key, QWidget *hwnd) = 0;
};
