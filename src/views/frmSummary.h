#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <optional>

class HtmlPane;
class clsView;
class clsViewMgr;

// "Things to Check and reasons to buy...": the SUMMARY view of the loaded
// company in a browser of its own, sizable, remembering its place and size
// between openings ([Summary]). The page's close element closes it, its help
// element opens help topic 10, its print button prints the page; its price
// cell does nothing here.
class frmSummary : public QDialog
{
    Q_OBJECT
  public:
    // The pane is the window's browser; a TextBrowserPane unless one is given.
    explicit frmSummary(QWidget *parent = nullptr, HtmlPane *pane = nullptr);
    ~frmSummary() override;

    HtmlPane *WebSummary() const { return m_webSummary; }
    clsView *view() const { return m_view; }

    // The place and size when [Summary] holds none (or none usable), in pixels
    // of the client area.
    static QSize designSize();
    // The stored outer place and client size, kept on the screen; none when a
    // key is missing or not a number, or the place is on no screen.
    static std::optional<QRect> storedPlace();

    void done(int result) override;

  private:
    void viewMgr_Viewchanged(clsView *view);
    void documentComplete(const QUrl &url);
    void downloadComplete();
    void view_closeSummary();
    void view_summaryHelp();
    void printPage();
    void unload();

    HtmlPane *m_webSummary;
    QPointer<clsViewMgr> m_viewMgr;
    QPointer<clsView> m_view;
    bool m_documentLoaded = false;
    bool m_unloaded = false;
};
