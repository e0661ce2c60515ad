#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The one help window of the program: shows the help pages and follows links
// between them, nothing else.
class HelpWindow : public QWidget
{
    Q_OBJECT
  public:
    // The window, made when needed and handed to the owner given (none for the desktop).
    static HelpWindow *showFor(QWidget *owner);
    // The window while it exists, or none.
    static HelpWindow *current();

    void showPage(const QUrl &page);
    QUrl source() const;
    QString pageTitle() const;

  private:
    explicit HelpWindow(QWidget *owner);
    void follow(const QUrl &link);

    QTextBrowser *m_browser;
    QPushButton *m_back;
};
