#pragma once

#include <QTextBrowser>
#include <functional>

// The text browser of a TextBrowserPane. It tells when the mouse leaves the
// page, which QTextBrowser does not report as a change of the link under the
// mouse, and it decodes a page's picture file only when the file's bytes
// differ from the last ones it decoded under that name.
class PageBrowser : public QTextBrowser
{
  public:
    explicit PageBrowser(QWidget *parent = nullptr) : QTextBrowser(parent) {}

    std::function<void()> mouseLeft;

  protected:
    bool viewportEvent(QEvent *event) override;
    QVariant loadResource(int type, const QUrl &name) override;
};
