#pragma once

#include "DialogButton.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class PageBox;
class QLabel;
class QScrollBar;
class clsCanvas;
class clsQNSW;

// The worksheet window: one side of the worksheet as a scrolling letter page.
// A study topic's view key dims the page and lights the topic's regions; in
// advanced mode the page's cells show their help under the mouse and open
// their editor on a click. Buttons switch sides, print, open the view's help
// and close. The window keeps its place and size in [ViewForm].
class frmView : public QDialog
{
    Q_OBJECT
  public:
    explicit frmView(QWidget *parent = nullptr);
    ~frmView() override;

    // Shows `viewKey` ("FRONT", "BACK", "GROWTH", "EFFICIENCY", "RISK",
    // "REWARD", "MOOD"; exact) of the worksheet, which has its company. Called
    // once, before the window is shown; nothing is drawn until it is.
    void initialize(const QString &viewKey, clsQNSW *aQnsw);
    // Clears the page and draws the current side, its figures and the lit regions.
    void refreshCanvas();
    // 0 front, 1 back; redraws once the window is ready.
    void setSide(int16_t side);
    int16_t side() const { return m_side; }
    // The page scrolled so that y (twips of the page) comes into view.
    void scrollToY(int32_t y);

    // The help topic of the view and side shown.
    int32_t helpTopic() const;
    void showHelp();
    // The print options for the worksheet; the page is drawn again afterwards.
    void printWorksheet();

    PageBox *picCanvas() const { return m_canvas; }
    QScrollBar *vScroll() const { return m_scroll; }
    QWidget *picViewPort() const { return m_viewPort; }
    QLabel *picBack() const { return m_back.box; }
    QLabel *picFront() const { return m_front.box; }
    QLabel *picPrint() const { return m_print.box; }
    QLabel *picHelp() const { return m_help.box; }
    QLabel *picClose() const { return m_close.box; }
    // The last mouse position over the page, twips.
    QPoint lastMousePosition() const { return m_mouse; }

    void done(int result) override;

  protected:
    void resizeEvent(QResizeEvent *event) override;
    // The wheel anywhere over the window, Page Up and Page Down scroll the page.
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void attachView(clsQNSW *worksheet);
    void restorePlace();
    void layoutWindow();
    void positionCanvas();
    void highlightRegions();
    void canvas_MouseMove(double x, double y);
    void canvas_Click();
    // Lets go of the buttons and the worksheet; closing also keeps the place.
    void unload(bool writePlace);

    QPointer<clsQNSW> m_sheet;
    std::shared_ptr<clsCanvas> m_frontCanvas;
    std::shared_ptr<clsCanvas> m_backCanvas;
    QString m_viewKey;
    int16_t m_side = 0;
    bool m_highlight = false;
    bool m_advanced = false;
    bool m_ready = false;
    bool m_scrolled = false;
    bool m_unloaded = false;
    QPoint m_mouse;
    int16_t m_lastRegion = -1;

    QWidget *m_bar = nullptr;
    QLabel *m_menuFill = nullptr;
    QWidget *m_viewPort = nullptr;
    QScrollBar *m_scroll = nullptr;
    PageBox *m_canvas = nullptr;
    DialogButton m_close;
    DialogButton m_front;
    DialogButton m_back;
    DialogButton m_print;
    DialogButton m_help;
};
