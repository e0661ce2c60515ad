#pragma once

#include <QTextBrowser>
#include <functional>

// The text browser of a TextBrowserPane. It tells when the mouse leaves the
// page, which QTextBrowser does not report as a change of the link under the
// mouse, and it decodes a page's picture file only when the file's bytes
// differ from the last ones it decoded under that name. Tab shows where it
// is: the page framed while the page itself has the focus, a link selected
// whole while the link has it.
class PageBrowser : public QTextBrowser
{
  public:
    explicit PageBrowser(QWidget *parent = nullptr) : QTextBrowser(parent) {}

    std::function<void()> mouseLeft;

  protected:
    bool viewportEvent(QEvent *event) override;
    QVariant loadResource(int type, const QUrl &name) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // The link whose start the text control selected, selected whole.
    void selectWholeLink();

    bool m_keyboardFocus = false;
};
