/*
 * Lists research links for a company, plus a few general sites, in a grid, and opens the chosen
 * one in the web browser. Each link is numbered: numbers 1 to 14 index the kLinks table, whose
 * hosts come from settings per Site, and 15 is the company's own address. initCompanyWebInfo must
 * run before the first show, because showEvent builds the list only once through listLinks. Each
 * added row gets a picture from lstctrl_rowAdded and is then striped. A click enables Open. Open,
 * a double click or Enter reads the hidden number in column 0 and passes it to openLink, which
 * fills in the ticker and validates the address before launching it.
 */
#include "frmWebLinks.h"

#include "DialogPlace.h"
#include "Notifier.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "SettingsKeys.h"
#include "WebLink.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsHighLightCtrl.h"
#include "clsLibMgr.h"
#include "clsViewMgr.h"
#include "clsWebResourceMgr.h"
#include "modHelp.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QUrl>

namespace
{

// The sites the links lead to; each one's host comes from the settings.
enum class Site { Maker, Research, Association, Portal, Statements, NewsAgency, PersonalFinance };

// The site's host as set, or empty when none is set or the setting is no
// host[:port] (then its links are not listed).
QString host(Site site)
{
    // The array order must match the Site enumerators, since the enum's value is used as the
    // index.
    static const SettingsKeys::Key *const keys[] = {
        &SettingsKeys::WebSiteMaker,          &SettingsKeys::WebSiteResearch,   &SettingsKeys::WebSiteAssociation,
        &SettingsKeys::WebSitePortal,         &SettingsKeys::WebSiteStatements, &SettingsKeys::WebSiteNewsAgency,
        &SettingsKeys::WebSitePersonalFinance};
    return WebLink::siteHost(*keys[static_cast<int>(site)]);
}

// One listed link: its grid text, the site whose host starts it, and the path after the host,
// where "$*" stands for the ticker.
struct Link {
    const char *caption;
    Site site;
    const char *path;
};

// Entry n-1 is link number n. The first four are general sites with empty paths; the rest need a
// company and take its ticker.
const Link kLinks[14] = {
    {"Brevane", Site::Maker, ""},
    {"Multex Investor", Site::Research, ""},
    {"Marrowind", Site::Association, ""},
    {"Yahoo Finance", Site::Portal, ""},
    {"Income Statement, Annual", Site::Statements,
     "/IS.aspx?ticker=$*&target=%2fstocks%2ffinancialinfo%2fstatements%2fincomestatement%2fannual"},
    {"Income Statement, Quarterly", Site::Statements,
     "/IS.aspx?ticker=$*&target=%2fstocks%2ffinancialinfo%2fstatements%2fincomestatement%2fquarterly"},
    {"Balance Sheet, Annual", Site::Statements,
     "/IS.aspx?ticker=$*&target=%2fstocks%2ffinancialinfo%2fstatements%2fbalancesheet%2fannual"},
    {"Balance Sheet, Quarterly", Site::Statements,
     "/IS.aspx?ticker=$*&target=%2fstocks%2ffinancialinfo%2fstatements%2fbalancesheet%2fquarterly"},
    {"Cash Flow Statement, Annual", Site::Statements,
     "/IS.aspx?ticker=$*&target=%2fstocks%2ffinancialinfo%2fstatements%2fcashflow%2fannual"},
    {"Cash Flow Statement, Quarterly", Site::Statements,
     "/IS.aspx?ticker=$*&target=%2fstocks%2ffinancialinfo%2fstatements%2fcashflow%2fquarterly"},
    {"Company Snapshot", Site::NewsAgency,
     "/CompanyOverview.aspx?ticker=$*&target=%2fstocks%2fquickinfo%2fcompanyprofile%2foverview"},
    {"Comparison", Site::Statements, "/MG.aspx?ticker=$*&target=%2fstocks%2ffinancialinfo%2fratios%2fvaluation"},
    {"Quicken", Site::PersonalFinance, "/investments/seceval/?symbol=$*"},
    {"Yahoo Finance", Site::Portal, "/q?s=$*"},
};
// Links above this number are listed only when a company is given. Their addresses go through
// ticker substitution, and they get the company picture.
constexpr int kGeneralLinks = 4;

// Places in twips.
const QRect kGrid(105, 105, 4125, 4290);
// Open, Exit and Help, in that order, matching the indexes of m_buttons.
const QRect kButtons[3] = {{180, 4665, 1215, 510}, {1560, 4665, 1215, 510}, {2940, 4665, 1215, 510}};
// Width of the picture column. The address column takes the rest: 4125 - 250 = 3875 twips.
constexpr int kPictureColumnTwips = 250;

const char *const kOpenTip = "Select a link above to activate this button";
const char *const kOpenReadyTip = "Click to launch your browser and open the selected link";

// The company's own address comes from the data service: only a web page
// may open. An address without a scheme is taken as one; empty for any other.
QString webPageAddress(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+-]*):"));
    const QString typed = address.trimmed();
    const QRegularExpressionMatch m = scheme.match(typed);
    const QString full = m.hasMatch() ? typed : QStringLiteral("http://") + typed;
    const QUrl url(full, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    // Strict parsing, a non-empty host and a scheme of http or https are all required before the
    // address is returned.
    if (!url.isValid() || url.host().isEmpty() || (s != QLatin1String("http") && s != QLatin1String("https")))
        return QString();
    return full;
}

} // namespace

frmWebLinks::frmWebLinks(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog))
{
    setWindowTitle(QStringLiteral("Web Resources"));
    // The size passed is in twips.
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmweblinks.jpg")), QSize(4335, 5400));
    // Only the position is restored; the dialog has a fixed size.
    DialogPlace::restore(this, SettingsKeys::WebLinksOpenLeft, SettingsKeys::WebLinksOpenTop);

    // Index i of these four arrays describes one button; index 0 is Open.
    const char *const keys[3] = {"Open", "Exit", "Help"};
    const char *const normal[3] = {"webopenoff.jpg", "webcloseoff.jpg", "webhelpoff.jpg"};
    const char *const hover[3] = {"webOpenON.jpg", "webCloseON.jpg", "webHelpON.jpg"};
    const char *const captions[3] = {"Open", "Exit", "Help"};
    // A disabled button still reports its clicks; Open acts only once a link was clicked.
    const std::function<void()> actions[3] = {[this] {
                                                  if (openEnabled())
                                                      openCurrentLink();
                                              },
                                              [this] { reject(); }, [this] { modHelp::showHelpTopic(this, 13); }};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i].make(this, QLatin1String(keys[i]), kButtons[i], PictureWindow::picture(QLatin1String(normal[i])),
                          PictureWindow::picture(QLatin1String(hover[i])), &m_tracker, actions[i],
                          QLatin1String(captions[i]));
        m_buttons[i].box->setObjectName(QStringLiteral("picButton%1").arg(i));
    }
    // Open starts disabled, showing its disabled picture, until grid_Click enables it.
    m_buttons[0].ctrl->setDisabledPicture(PictureWindow::picture(QStringLiteral("webOpendisabled.jpg")));
    m_buttons[0].ctrl->setEnabled(false);
    m_buttons[0].box->setToolTip(QLatin1String(kOpenTip));
    m_buttons[1].box->setToolTip(QStringLiteral("Close the Web Resources window without launching any links"));
    m_generalPicture = PictureWindow::picture(QStringLiteral("greenbox.gif"));
    m_companyPicture = PictureWindow::picture(QStringLiteral("Company_specific_icon.jpg"));

    // The grid is placed in pixels converted from the twips of kGrid.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setGeometry(PictureWindow::px(kGrid.left()), PictureWindow::px(kGrid.top()),
                        PictureWindow::px(kGrid.width()), PictureWindow::px(kGrid.height()));
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells are read-only; clicks only select and open.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setFont(WindowFont::make("Arial", 8));
    // Fifteen links and the heading fit without scrolling.
    m_grid->verticalHeader()->setMinimumSectionSize(12);
    m_grid->verticalHeader()->setDefaultSectionSize(17);
    m_grid->horizontalHeader()->setFixedHeight(18);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setHighlightSections(false);

    m_lstctrl.setHasAHeading(true);
    m_lstctrl.model()->setColumnCount(3);
    // Without a library manager, the handler is registered with a default-constructed database.
    m_lstctrl.Register(theLibMgr ? theLibMgr->theDatabase() : QSqlDatabase(), m_grid);
    // Column 0 has width 0 and holds the link number that openCurrentLink reads. Column 1 first
    // holds the same number and is then given a picture.
    m_lstctrl.SetCol(0, 0, QString());
    m_lstctrl.SetCol(1, kPictureColumnTwips, QString());
    m_lstctrl.SetCol(2, static_cast<int16_t>(kGrid.width() - kPictureColumnTwips), QStringLiteral("Web Address"));
    connect(&m_lstctrl, &clsListHandler::rowAdded, this, &frmWebLinks::lstctrl_rowAdded);
    connect(m_grid, &QTableView::clicked, this, &frmWebLinks::grid_Click);
    connect(m_grid, &QTableView::doubleClicked, this, &frmWebLinks::openCurrentLink);
    // The filter turns Enter in the grid into opening the link.
    m_grid->installEventFilter(this);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, &m_lstctrl, &clsListHandler::SelChange);
}

frmWebLinks::~frmWebLinks() = default;

// Only stores the values. They take effect when the list is built on first show, so a later call
// changes nothing already listed.
void frmWebLinks::initCompanyWebInfo(const QString &companyName, const QString &companyURL, bool companyIsLoaded,
                                     const QString &ticker)
{
    m_companyName = companyName;
    m_companyURL = companyURL;
    m_companyGiven = companyIsLoaded;
    m_ticker = ticker;
}

// Returns empty for 15 without a company address and for any number outside 1 to 15. An empty
// caption is what ends listLinks.
QString frmWebLinks::getLinkCaption(int32_t linkNumber) const
{
    if (linkNumber >= 1 && linkNumber <= 14)
        return QLatin1String(kLinks[linkNumber - 1].caption);
    if (linkNumber == CompanySiteLink && !m_companyURL.isEmpty())
        return m_companyName + QStringLiteral(" Web site");
    return QString();
}

QString frmWebLinks::GetSearchURL(int32_t linkNumber) const
{
    if (linkNumber >= 1 && linkNumber <= 14) {
        const Link &link = kLinks[linkNumber - 1];
        const QString site = host(link.site);
        return site.isEmpty() ? QString() : QStringLiteral("http://") + site + QLatin1String(link.path);
    }
    if (linkNumber == CompanySiteLink)
        return m_companyURL;
    return QString();
}

// Example: "/q?s=$*" with ticker "A&B" gives "/q?s=A%26B". With "$1" it gives only "A".
QString frmWebLinks::GetTickerSearchURL(const QString &url, const QString &ticker)
{
    QString out = url;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = out.indexOf(QLatin1Char('$'), from);
        if (at < 0)
            return out;
        // A '$' at the very end has no symbol and falls through to the error branch.
        const QChar symbol = at + 1 < out.size() ? out.at(at + 1) : QChar();
        QString replacement;
        if (symbol == QLatin1Char('*')) {
            replacement = QString::fromLatin1(QUrl::toPercentEncoding(ticker));
        } else if (symbol == QLatin1Char('1')) {
            replacement = QString::fromLatin1(QUrl::toPercentEncoding(ticker.left(1)));
        } else {
            Msg::box(QStringLiteral("Invalid Ticker substitution symbol: ") + (symbol.isNull() ? QString() : symbol));
            return QString();
        }
        // Replaces the two characters "$x".
        out.replace(at, 2, replacement);
        // Scanning resumes after the inserted text, so a replacement is never scanned again.
        from = at + replacement.size();
    }
}

// A ticker passed with a company wins. Otherwise the view manager's current company is used, and
// the result is empty when there is none.
QString frmWebLinks::tickerForLinks() const
{
    if (m_companyGiven && !m_ticker.isEmpty())
        return m_ticker;
    return theViewMgr ? theViewMgr->currentCompanyTicker() : QString();
}

void frmWebLinks::openLink(int32_t linkNumber)
{
    QString address = GetSearchURL(linkNumber);
    // Link 15 is above kGeneralLinks too, so a '$' in the company address is substituted or
    // rejected like a template.
    if (linkNumber > kGeneralLinks)
        address = GetTickerSearchURL(address, tickerForLinks());
    // Nothing opens, and no message is shown, when the site has no host or the substitution
    // failed.
    if (address.isEmpty())
        return;
    if (linkNumber == CompanySiteLink) {
        address = webPageAddress(address);
        if (address.isEmpty()) {
            Msg::box(QStringLiteral("This company's web address is not a web page and was not opened."), MsgButtons::Ok,
                     MsgIcon::Exclamation);
            return;
        }
    }
    // Falls back to WebLink only when no web resource manager exists.
    if (theWebResourceMgr)
        theWebResourceMgr->openLinkInBrowser(address, this);
    else
        WebLink::openInBrowser(address);
}

void frmWebLinks::showEvent(QShowEvent *event)
{
    // Building the list once keeps a second show from adding the rows again.
    if (!m_listed) {
        m_listed = true;
        listLinks();
    }
    QDialog::showEvent(event);
}

void frmWebLinks::listLinks()
{
    // Ends at the first empty caption. That happens at 15 when there is no company address, and at
    // 16 otherwise.
    for (int n = 1;; ++n) {
        // Without a company, only links 1 to 4 are considered.
        if (n > kGeneralLinks && !m_companyGiven)
            break;
        QString caption = getLinkCaption(n);
        if (caption.isEmpty())
            break;
        // A site without a host has nothing to open.
        if (n != CompanySiteLink && GetSearchURL(n).isEmpty())
            continue;
        // A name from the data service keeps to its one cell.
        caption.replace(QRegularExpression(QStringLiteral("[\\t\\r\\n]")), QStringLiteral(" "));
        // Makes three cells: the number, the number again for the picture column, and the caption.
        // Example: "5\t5\tIncome Statement, Annual".
        m_lstctrl.Add(QStringLiteral("%1\t%1\t%2").arg(n).arg(caption));
    }
    // Striping runs after every row exists so that it covers them all.
    stripeGrid();
}

// Called for each added row. It reads the number in column 1 to choose the picture.
void frmWebLinks::lstctrl_rowAdded(int32_t index)
{
    CompanyListModel *rows = m_lstctrl.model();
    const QModelIndex cell = rows->index(index, 1);
    if (!cell.isValid())
        return;
    const int number = cell.data().toString().toInt(); // 0 for a text that is no number
    auto *picture = new QLabel(m_grid);
    // Example: "5" gives the company picture and "3" the general one.
    picture->setPixmap(number > kGeneralLinks ? m_companyPicture : m_generalPicture);
    picture->setAlignment(Qt::AlignCenter);
    m_grid->setIndexWidget(cell, picture);
    // Clearing the cell keeps the number from showing under the picture.
    rows->setData(cell, QString());
}

void frmWebLinks::stripeGrid()
{
    // Counted as grid rows with the heading as row 0, so the first link is
    // on the lighter stripe. Both shades of the button face carry the
    // button's text colour.
    const QColor face = palette().color(QPalette::Button);
    const QColor light = palette().color(QPalette::Midlight);
    const QColor text = palette().color(QPalette::ButtonText);
    CompanyListModel *rows = m_lstctrl.model();
    for (int row = 0; row < rows->rowCount(); ++row)
        for (int c = 0; c < rows->columnCount(); ++c) {
            // Model row 0, the first link, gets (0+1)%2 == 1 and so the light shade.
            rows->setData(rows->index(row, c), (row + 1) % 2 == 0 ? face : light, Qt::BackgroundRole);
            rows->setData(rows->index(row, c), text, Qt::ForegroundRole);
        }
}

bool frmWebLinks::openEnabled() const
{
    return m_buttons[0].ctrl->enabled();
}

// Once enabled, Open stays enabled for the life of the dialog.
void frmWebLinks::grid_Click()
{
    m_buttons[0].ctrl->setEnabled(true);
    m_buttons[0].box->setToolTip(QLatin1String(kOpenReadyTip));
}

void frmWebLinks::openCurrentLink()
{
    // A row of -1, meaning no current cell, opens nothing.
    const int row = m_grid->currentIndex().row();
    if (row >= 0)
        openLink(m_lstctrl.cellValue(row, 0).toInt());
}

bool frmWebLinks::eventFilter(QObject *watched, QEvent *event)
{
    // The picture buttons take no focus: Enter on a link is the keyboard's double click.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed only when there is a current row. Otherwise it goes on to the dialog.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentIndex().row() >= 0) {
            openCurrentLink();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWebLinks::done(int result)
{
    // The buttons are unregistered before the base class closes the dialog, and the tracker
    // outlives them.
    for (DialogButton &b : m_buttons)
        b.unregister();
    DialogPlace::save(this, SettingsKeys::WebLinksOpenLeft, SettingsKeys::WebLinksOpenTop);
    QDialog::done(result);
}
