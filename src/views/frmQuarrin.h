#pragma once

#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsFinder.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "mouseTrackable.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>
#include <memory>

class ClockTimer;
class ConceptPanel;
class ControlArea;
class HtmlPane;
class NameCompletion;
class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class CompanyIcons;
class clsHighLightCtrl;
class clsListHandler;
class clsPicSplitter;
class clsQNSW;
struct NavRegion;

// "Quarrin 4", the main window: the navigation map and the ticker and name
// boxes on the left, the button bar along the top, the company list or the
// concept panel under the map, and the current study view's page in the
// browser pane. It holds the loaded company and that company's worksheet, and
// its closing ends the program.
class frmQuarrin : public QMainWindow, public mouseTrackable
{
    Q_OBJECT
  public:
    // The pane is the window's browser; a TextBrowserPane unless one is given.
    explicit frmQuarrin(QWidget *parent = nullptr, HtmlPane *pane = nullptr);
    ~frmQuarrin() override;

    // The ticker-list update typed as "update$" lives above this library,
    // which installs it once; it asks for the connection itself.
    static void setTickerUpdate(std::function<void(QWidget *owner)> run);

    // The window's place and size from [DefaultOpen] in pixels, kept on the
    // screen; the default size at the top left corner where a value is no
    // number.
    static QRect placeFromSettings(const QRect &available);

    // The road of a company and the commands.
    void retrieveCompany();
    void findCompany();
    void setLoadedCompany(clsCompany *company);
    clsCompany *loadedCompany() const;
    bool hasCompany() const;
    bool updateCompanyFromWeb();
    void resetCompany();
    void showJudgmentScreen();
    void printWorksheet();
    void showSummary();
    void showPreferences();
    void showAbout();
    void showDisclaimer();
    void runWizard();
    void saveCompany();
    void showWebLinks();
    void showMaintenance();
    void showUpdatePrice();
    void layoutControls();
    void bindViewDocument();

    // The navigation map, the button bar, the menus and the user mode.
    void buildButtonBar();
    void layoutButtonBar();
    void applyMode();
    void setCurrentView(clsView *view);
    void paintYouAreHere();
    void enableRegion(const QString &tag);
    void paintJudgmentRegion(bool enabled);
    void setRetrieveRegionEnabled(bool enabled, bool force = false);
    // The first region whose tag is exactly the text; -1 for none.
    int findRegionLabel(const QString &tag) const;
    void setConceptButton();
    QString conceptPictureName(bool on) const;
    // A picture of the window's artwork. While the window is built, several
    // parts take the same one (the mode's map picture, its you-are-here
    // strip): it is decoded once for them all.
    QImage artwork(const QString &name);
    struct ConceptPicture {
        QImage whole;
        QImage piece; // under the concept button
        QRect strip;  // the button's place it was cut for
    };
    ConceptPicture conceptPicture(bool on) const;
    void tileConceptPanel();
    void showConceptHelp();
    void updateMenus();
    // The topic F1 opens: 2 in advanced mode, 5 in novice mode.
    int helpTopic() const { return m_helpTopic; }

    // The company list.
    void loadSortDefaults();
    void stripeGrid();
    void sizeGrid();
    void fitSortedIconColumn();
    void reloadCompanyList();
    // The list's current row is the loaded company's, when the library holds it.
    void showLoadedCompanyRow();

    // The boxes.
    void completeCompanyName();

    // The controls, by the names the window's parts speak of.
    ControlArea *picControlArea() const { return m_controlArea; }
    NavRegion &lblNavRegion(int index) const;
    QLabel *picNavActiveArea() const { return m_navActiveArea; }
    QLineEdit *txtTicker() const { return m_ticker; }
    QLineEdit *txtCompanyName() const { return m_companyName; }
    QWidget *picMenuBar() const { return m_menuBar; }
    QLabel *PicButtonBarItem(int index) const { return m_barItems[index]; }
    clsHighLightCtrl *buttonBarButton(int index) const { return m_barButtons[index].get(); }
    QLabel *iButtonBarArrow() const { return m_barArrow; }
    QWidget *PicCompanyGrid() const { return m_companyPanel; }
    QTableView *gridCompanies() const { return m_grid; }
    clsListHandler *lstctrl() const { return m_lstctrl.get(); }
    ConceptPanel *picConcepts() const { return m_concepts; }
    QLabel *picConceptButton() const { return m_conceptButton; }
    HtmlPane *WebBrowser1() const { return m_browser; }
    QWidget *picBG() const { return m_bg; }
    QLabel *picOpen() const { return m_open; }
    QCheckBox *ckDontShow() const { return m_dontShow; }
    QLabel *picDontShow() const { return m_dontShowText; }
    ClockTimer *Timer1() const { return m_timer; }
    // A menu item by its name and index ("mnuFile", 5), or a menu ("mnuCompanyBar").
    QAction *menuItem(const QString &name, int index) const;
    QMenu *menuBarMenu(const QString &name) const;
    clsView *myView() const { return m_view; }
    clsQNSW *qnsw() const { return m_qnsw.get(); }
    bool isAdvanced() const { return m_advanced; }
    bool retrieveEnabled() const { return m_retrieveEnabled; }
    bool documentReady() const { return m_documentReady; }

    // The cursor has left the hover look of a region.
    void mouseExit(const QString &key, QWidget *hwnd) override;

  protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct MenuItem {
        QString name;
        int index;
        QAction *action;
    };

    void createControls();
    void createRegions();
    void createMenus();
    void loadWindow();
    void formResize();
    void unload();

    void companies_companyLoaded(clsCompany *company);
    void myViewMgr_Viewchanged(clsView *view);
    void myViewMgr_UserModeChange(bool advanced);
    void myView_ShowForm(const QString &formKey);
    void qnsw_dataChanged();
    void browser_beforeNavigate();
    void browser_documentComplete(const QUrl &url);
    void browser_downloadComplete();
    // A new worksheet for the loaded company (the old one is let go of at once).
    void newWorksheet();
    void dropWorksheet();

    void region_MouseMove(int index);
    // Whether the region acts now: not the company's regions before a
    // company, not Retrieve while there is no ticker.
    bool regionActs(const NavRegion &region) const;
    // Tab reaches the regions that act.
    void updateRegionFocus();
    void region_Activate(int index);
    void navActiveArea_Click();
    // The command of a region, by its tag in capitals.
    void runRegionCommand(const QString &tag);
    void hoverUnderMouse();
    void buttonBarItem_Click(int index);
    void ckDontShow_Click();
    void chooseOpeningPicture();
    QImage regionPiece(const clsPicSplitter &cutter, const QString &tag) const;
    void paintRegion(const QImage &piece, const QString &tag);
    void showWorksheet(const QString &formKey);

    void setupCompanyList();
    void gridCompanies_Click(int row, int column);
    void gridCompanies_HeadingClick(int column);
    void openCompanyOfRow(int row);
    void reportListFailure();
    void txtTicker_Change();
    void txtCompanyName_Change();
    // True when the key started the retrieval, which then takes it; Enter
    // retrieves only where the control has no Enter of its own.
    bool keyPreview(const QKeyEvent *event, bool enterRetrieves);
    // The controls Tab reaches, in their order.
    QList<QWidget *> tabOrder() const;
    void orderTabs();
    void startTickerUpdate();
    static std::function<void(QWidget *owner)> &tickerUpdateHook();

    // The controls.
    QWidget *m_client = nullptr;
    ControlArea *m_controlArea = nullptr;
    QLabel *m_navActiveArea = nullptr;
    QLineEdit *m_ticker = nullptr;
    QLineEdit *m_companyName = nullptr;
    QWidget *m_companyPanel = nullptr;
    QTableView *m_grid = nullptr;
    ConceptPanel *m_concepts = nullptr;
    QLabel *m_conceptButton = nullptr;
    QWidget *m_menuBar = nullptr;
    std::array<QLabel *, 8> m_barItems{};
    QLabel *m_barArrow = nullptr;
    QLabel *m_barRight = nullptr;
    HtmlPane *m_browser = nullptr;
    QLabel *m_open = nullptr;
    QWidget *m_bg = nullptr;
    QCheckBox *m_dontShow = nullptr;
    QLabel *m_dontShowText = nullptr;
    ClockTimer *m_timer = nullptr;
    QList<MenuItem> m_menuItems;
    QList<QPair<QString, QMenu *>> m_menus;

    // The objects the window works with.
    QPointer<clsViewMgr> m_viewMgr;
    QPointer<clsView> m_view;
    QPointer<clsCompanies> m_companies;
    QPointer<clsCompany> m_company;
    std::unique_ptr<clsQNSW> m_qnsw;
    std::unique_ptr<clsListHandler> m_lstctrl;
    std::unique_ptr<NameCompletion> m_completion;

    // The picture buttons and the pictures the window cuts and paints.
    std::array<std::unique_ptr<clsHighLightCtrl>, 8> m_barButtons;
    std::unique_ptr<clsHighLightCtrl> m_conceptCtrl;
    std::unique_ptr<clsHighLightCtrl> m_dontShowCtrl;
    std::unique_ptr<clsPicSplitter> m_plainCutter;
    std::unique_ptr<clsPicSplitter> m_hereCutter;
    std::unique_ptr<clsPicSplitter> m_rolloverCutter;
    // Only while the constructor runs; a mode change later decodes anew.
    QHash<QString, QImage> m_buildArtwork;
    bool m_building = true;
    QImage m_judgmentDisabled;
    QImage m_retrieveDisabled;
    // The list's icons, made once: every cell that shows one shares it.
    std::unique_ptr<CompanyIcons> m_icons;
    int m_iconColumnWidth[3] = {};

    bool m_advanced = false;
    bool m_retrieveEnabled = false;
    bool m_busy = false;
    bool m_documentReady = false;
    clsFinder::Run m_finderRun;
    bool m_unloaded = false;
    int m_helpTopic = 5;
    int m_tilesMade = 1;
    QString m_keys;
};
