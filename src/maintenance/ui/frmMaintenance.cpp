/*
 * Lists the library's companies in a sortable grid where the user marks rows and acts on the
 * marked ones: Update and a typed export$ start long jobs, Delete removes them, Open loads one,
 * and Web shows its links. The constructor builds the titles, buttons and grid, then
 * clsListHandler loads the query's rows, and look() gives each cell its colour, picture, alignment
 * and text. Marks sit in the model's row data as 0 or -1, and m_selectedCount follows them so that
 * the buttons enable by count. As a MarkedCompanies list it lets the jobs walk, scroll and unmark
 * rows.
 */
#include "frmMaintenance.h"

#include "CellPictureDelegate.h"
#include "DialogPlace.h"
#include "Globals.h"
#include "LongJobs.h"
#include "ModalWindow.h"
#include "Notifier.h"
#include "PictureWindow.h"
#include "SettingsKeys.h"
#include "UserNumber.h"
#include "VbDate.h"
#include "VbMath.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "WindowPictures.h"
#include "clsCompanies.h"
#include "clsHighLightCtrl.h"
#include "clsLibMgr.h"
#include "clsMouseTracker.h"
#include "clsViewMgr.h"
#include "modHelp.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>
#include <iterator>

namespace
{

// Places and sizes in twips.
const QSize kDesign(8640, 7680);
// The grid's place in the design; placeTitles keeps its left and top but sets its width from the
// column widths.
const QRect kGrid(360, 1470, 7935, 5415);
// Select All and Select None share this rectangle; selectAllRows shows only one of them at a time.
const QRect kSelectButtons(360, 1000, 675, 435);
constexpr int kTitleTop = 1080;
constexpr int kButtonTop = 7080;
const QSize kButtonSize(1215, 510);
// Each command button's left edge, 1333 twips after the one before; the index order matches
// kButtons.
constexpr int kButtonLeft[6] = {360, 1693, 3026, 4359, 5692, 7025};
// One width per select item of query(); a zero hides the column, so indices 0 (the id), 7, 9 and
// 10 take no room.
constexpr int16_t kWidths[frmMaintenance::ColumnCount] = {0, 670, 900, 2650, 1000, 800, 700, 0, 860, 0, 0};
// Room for the vertical scroll bar beside the last visible column.
constexpr int kScrollBarRoom = 300;
// The order the Company title sets (2 + 2); used whenever the stored order is missing or out of
// range.
constexpr int16_t kDefaultSortOrder = 4;

// Set on a refreshed buy price, which then shows as stored.
constexpr int AsStoredRole = Qt::UserRole + 4;

// Title k, from 1 to 6, takes entry k - 1 here and in kTitleColumn.
const char *const kTitles[6] = {"Ticker", "Company", "Study Date", "Quality", "Mood", "Buy Price"};
// The column each title stands over.
constexpr int kTitleColumn[6] = {2, 3, 4, 5, 6, 8};

// The order must match the Update to Web indices that picButton_Click and setSelectedCount use; an
// entry with a disabled picture starts disabled.
const DialogButton::Look kButtons[6] = {
    {"Update", "updateoff.jpg", "UpdateON.jpg", "UpdateDisabled.jpg", "Update"},
    {"Delete", "deleteoff.jpg", "DeleteON.jpg", "DeleteDisabled.jpg", "Delete"},
    {"Open", "openoff.jpg", "OpenON.jpg", "OpenDisabled.jpg", "Open"},
    {"Help", "helpoff.jpg", "HelpON.jpg", nullptr, "Help"},
    {"Exit", "closeoff.jpg", "CloseON.jpg", nullptr, "Close"},
    {"Web", "webbuttona.jpg", "WebbuttonB.jpg", nullptr, "Web"},
};

// Converts a twips rectangle to pixels one value at a time through PictureWindow::px.
QRect twipsRect(const QRect &twips)
{
    return QRect(PictureWindow::px(twips.left()), PictureWindow::px(twips.top()), PictureWindow::px(twips.width()),
                 PictureWindow::px(twips.height()));
}

// The library keeps the study date as a day number; the list shows it as a date.
QString dateText(const QVariant &value)
{
    bool ok = false;
    const double days = value.toDouble(&ok);
    // A null value shows blank, and a value that is not a number shows its own text; only a number
    // is taken as a day count.
    if (value.isNull() || !ok)
        return value.isNull() ? QString() : value.toString();
    const QDate date = Vb::toQDate(days);
    // A day number that gives no valid date shows blank.
    return date.isValid() ? UserNumber::showDate(date) : QString();
}

} // namespace

// kWidths has one entry per select item, in this order. The computed item is the price ratio only
// above quality 3.3: quality 4, buy price 20 and current price 25 give 1.25; buy price 0 gives 0;
// quality 3 gives 1000.
QString frmMaintenance::query()
{
    return QStringLiteral("Select companyId, false, ticker,name,studyDate,QualityIndex,HVR, IIF(QualityIndex > ") +
           QStringLiteral("3.3") +
           QStringLiteral(",IIF(buyprice>0,(ciPECurrentPrice / buyPrice),0), 1000),BuyPrice,ciPECurrentPrice,URL "
                          "From company");
}

// The steps keep an order: the widths are set before placeTitles measures them, the sort defaults
// before setSql loads the rows, and the key filter goes on last so that it reaches every child
// made above.
frmMaintenance::frmMaintenance(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog))
{
    setWindowTitle(QStringLiteral("Quarrin"));
    setObjectName(QStringLiteral("frmMaintenance"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Midlight));
    setPalette(pal);

    // 1. Titles with the hand cursor. They and the sort mark stand on the
    // window's light picture whatever the desktop scheme: dark text.
    QPalette titleColours = palette();
    PictureWindow::lightGroundText(titleColours);
    QFont titleFont = WindowFont::make("Arial", 9, true);
    titleFont.setItalic(true);
    // Each title is watched through eventFilter for mouse moves and reports its k, from 1, when
    // clicked.
    for (int k = 1; k <= 6; ++k) {
        auto *title = new QLabel(QLatin1String(kTitles[k - 1]), this);
        title->setObjectName(QStringLiteral("lblTitle%1").arg(k));
        title->setFont(titleFont);
        title->setPalette(titleColours);
        title->setAlignment(Qt::AlignCenter);
        title->setAttribute(Qt::WA_TranslucentBackground);
        title->setMouseTracking(true);
        // A move over a title is the title's own, not the window's.
        title->setAttribute(Qt::WA_NoMousePropagation);
        title->adjustSize();
        Module1::setLabelHandCursor(title);
        PictureWindow::onClick(title, [this, k] { lblTitle_Click(k); });
        title->installEventFilter(this);
        m_titles[k - 1] = title;
    }
    // Under the title the list is sorted by: up for ascending, down for descending.
    m_sortMark = new QLabel(this);
    m_sortMark->setObjectName(QStringLiteral("sortMark"));
    QFont markFont = titleFont;
    markFont.setPointSizeF(7);
    m_sortMark->setFont(markFont);
    m_sortMark->setPalette(titleColours);
    m_sortMark->setAttribute(Qt::WA_TranslucentBackground);
    m_sortMark->hide();

    // 3. Selection buttons, indicator pictures, command buttons.
    m_selectAll.make(
        this, QStringLiteral("SelectAll"), kSelectButtons, PictureWindow::picture(QStringLiteral("selectalloff.jpg")),
        PictureWindow::picture(QStringLiteral("SelectallON.jpg")), tracker(), [this] { selectAllRows(-1); },
        QStringLiteral("Select All"));
    m_selectNone.make(
        this, QStringLiteral("SelectNone"), kSelectButtons, PictureWindow::picture(QStringLiteral("selectnoneoff.jpg")),
        PictureWindow::picture(QStringLiteral("SelectNoneON.jpg")), tracker(), [this] { selectAllRows(0); },
        QStringLiteral("Select None"));
    m_selectAll.box->setObjectName(QStringLiteral("picButtonSelectAll"));
    m_selectNone.box->setObjectName(QStringLiteral("picButtonSelectNone"));
    // Nothing is marked at the start, so Select All shows and Select None stays hidden under it.
    m_selectNone.box->hide();
    // The two check box pictures are loaded once; look() hands them out for every mark cell.
    m_checkEmpty = PictureWindow::picture(QStringLiteral("Checkbox-empty.jpg"));
    m_checkSelected = PictureWindow::picture(QStringLiteral("Checkbox-selected.jpg"));
    for (int i = 0; i < 6; ++i) {
        const DialogButton::Look &look = kButtons[i];
        m_buttons[i].make(this, look, QRect(QPoint(kButtonLeft[i], kButtonTop), kButtonSize), tracker(),
                          [this, i] { picButton_Click(i); });
        m_buttons[i].box->setObjectName(QStringLiteral("picButton%1").arg(i));
        // Update, Delete and Open have disabled pictures and start disabled; setSelectedCount
        // turns them on as rows are marked.
        if (look.disabled)
            m_buttons[i].ctrl->setEnabled(false);
    }

    // 4. The window takes its picture's size; 2. then its remembered place.
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmmaintenance.jpg")), kDesign);
    DialogPlace::restore(this, SettingsKeys::MaintenceOpenLeft, SettingsKeys::MaintenceOpenTop);

    // 5. The grid and its list handler.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setGeometry(twipsRect(kGrid));
    m_grid->setItemDelegate(new CellPictureDelegate(m_grid));
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A text wider than its column is cut at the edge, as the list always showed it.
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setWordWrap(false);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab leaves the list for the buttons; arrows move in it, Space marks.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(12);
    m_grid->verticalHeader()->setDefaultSectionSize(17);
    m_grid->setFont(WindowFont::make("Arial", 8));
    // The row colours are copied here once; look() gives the button face to even rows and Midlight
    // to odd ones.
    m_face = palette().color(QPalette::Button);
    m_light = palette().color(QPalette::Midlight);
    // The model asks look() for each cell's colour, pictures, alignment and text.
    m_lstctrl.model()->setColumnCount(ColumnCount);
    m_lstctrl.model()->setLook(
        [this](const CompanyListModel &list, int row, int column, int role) { return look(list, row, column, role); });
    // The titles sort by their columns, "Buy Price" by its hidden key.
    for (int k = 1; k <= 6; ++k)
        m_lstctrl.model()->setSortKey(kTitleColumn[k - 1], k + 2);
    // Without a library manager the handler gets a default-constructed, invalid QSqlDatabase.
    m_lstctrl.Register(theLibMgr ? theLibMgr->theDatabase() : QSqlDatabase(), m_grid);
    // The widths go in before placeTitles reads columnViewportPosition and columnWidth.
    for (int c = 0; c < ColumnCount; ++c)
        m_lstctrl.SetCol(static_cast<int16_t>(c), kWidths[c], QString());
    // Selection changes go to the list handler; the mark itself follows clicks through grid_Click.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, &m_lstctrl, &clsListHandler::SelChange);
    connect(m_grid, &QTableView::clicked, this, &frmMaintenance::grid_Click);

    // Tab goes from top to bottom: the selection button, the list, the row of
    // buttons; the list has the focus first.
    QWidget *order[] = {m_selectAll.box,  m_selectNone.box, m_grid,           m_buttons[0].box, m_buttons[1].box,
                        m_buttons[2].box, m_buttons[3].box, m_buttons[4].box, m_buttons[5].box};
    // Chains each widget to the next, so Tab runs in the array's order.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    m_grid->setFocus();

    // 6. Sort order; 7. grid width and titles; 8. the rows; 9. shading.
    loadSortDefaults();
    placeTitles();
    // Loads the rows in the order loadSortDefaults chose; the sort mark and the shading follow the
    // load.
    m_lstctrl.setSql(query());
    showSortMark();
    shadeRows();

    // 10. Key preview: every key typed in the window, whatever has the focus.
    setMouseTracking(true);
    installEventFilter(this);
    // Only the children that exist at this point get the filter, which is why this step comes
    // after every widget above.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

frmMaintenance::~frmMaintenance() = default;

// Runs the window modally over the active window and returns when it closes.
void frmMaintenance::showModal()
{
    ModalWindow::exec<frmMaintenance>(QApplication::activeWindow());
}

// Uses the program-wide tracker when there is one, else one that the window makes on first need
// and keeps for its life.
clsMouseTracker *frmMaintenance::tracker()
{
    if (theMouseTracker)
        return theMouseTracker;
    if (!m_ownTracker)
        m_ownTracker = std::make_unique<clsMouseTracker>();
    return m_ownTracker.get();
}

void frmMaintenance::loadSortDefaults()
{
    // A setting that is empty or not a number gives no column and falls back like an out-of-range
    // one.
    const std::optional<double> order = Vb::parseNumber(SettingsKeys::text(SettingsKeys::MaintenceSortorder));
    const std::optional<int16_t> column = order ? Vb::cint(*order) : std::nullopt;
    // A column the query does not have would leave the list empty.
    if (!column || *column < 1 || *column > ColumnCount) {
        m_lstctrl.setSortOrder(kDefaultSortOrder);
        return;
    }
    // "True" means descending; anything else, a missing key included, ascending.
    m_lstctrl.setSortDefaults(*column, SettingsKeys::flag(SettingsKeys::MaintenceSortacsending));
}

void frmMaintenance::placeTitles()
{
    // Sums the widths of every column up to ColPrice, hidden ones counting zero, and adds the
    // scroll bar's room, so the grid is as wide as its shown columns.
    int right = 0;
    for (int c = 0; c <= ColPrice; ++c)
        right += kWidths[c];
    QRect grid = twipsRect(kGrid);
    grid.setWidth(PictureWindow::px(right + kScrollBarRoom));
    m_grid->setGeometry(grid);
    // Titles are centred in window coordinates: the grid's left edge and frame, plus the column's
    // viewport offset, plus half its width.
    const int inside = m_grid->x() + m_grid->frameWidth();
    for (int k = 1; k <= 6; ++k) {
        const int column = kTitleColumn[k - 1];
        const int centre = inside + m_grid->columnViewportPosition(column) + m_grid->columnWidth(column) / 2;
        QLabel *title = m_titles[k - 1];
        title->move(centre - title->width() / 2, PictureWindow::px(kTitleTop));
    }
}

// Called by the model for each cell and role and built from the row's values on every call, so a
// changed value shows once its row is refreshed.
QVariant frmMaintenance::look(const CompanyListModel &list, int row, int column, int role) const
{
    if (role == Qt::BackgroundRole)
        return row % 2 == 0 ? m_face : m_light;
    // Worked out for every role, although only the Buy Price text uses it.
    const bool poor = CompanyIcons::ratedPoorly(list.number(row, ColQuality));
    auto pictureName = [&]() -> QString {
        switch (column) {
        case ColMark:
            return list.rowData(row) != 0 ? QStringLiteral("Checkbox-selected.jpg")
                                          : QStringLiteral("Checkbox-empty.jpg");
        case ColQuality:
            return CompanyIcons::quality(list.number(row, ColQuality));
        case ColMood:
            return CompanyIcons::value(list.number(row, ColMood));
        case ColBuyPrice:
            return CompanyIcons::price(list.number(row, ColQuality), list.number(row, ColBuyPrice),
                                       list.isEmpty(row, ColPrice) ? std::nullopt
                                                                   : std::optional(list.number(row, ColPrice)));
        default:
            return QString();
        }
    };
    switch (role) {
    case PictureRole:
        return pictureName();
    case Qt::DecorationRole: {
        const QString name = pictureName();
        if (name.isEmpty())
            return QVariant();
        // The mark cell uses the two preloaded pictures; every other picture comes from m_icons by
        // its name.
        if (column == ColMark)
            return list.rowData(row) != 0 ? m_checkSelected : m_checkEmpty;
        return m_icons.picture(name);
    }
    case CellPictureDelegate::PictureAlignmentRole:
        // Every picture on the left of its text, "N/A" included.
        return column == ColMark ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::TextAlignmentRole:
        if (column == ColQuality || column == ColMood || column == ColBuyPrice || column == ColPrice)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // A date as wide as its column keeps clear of both its borders.
        if (column == ColStudyDate)
            return int(Qt::AlignCenter);
        return QVariant();
    case Qt::DisplayRole:
        break;
    default:
        return QVariant();
    }
    // Only the mark, study date and buy price cells get text from here.
    switch (column) {
    case ColMark:
        // The query's false: the box shows the mark.
        return QString();
    case ColStudyDate:
        return dateText(list.value(row, ColStudyDate));
    // A poorly rated company shows N/A whatever its price; a missing or negative buy price shows
    // blank; any other price shows two decimals unless refreshRowFromLibrary flagged the stored
    // form.
    case ColBuyPrice: {
        if (poor)
            return QStringLiteral("N/A");
        if (list.isEmpty(row, ColBuyPrice) || list.number(row, ColBuyPrice) < 0)
            return QString();
        if (list.data(list.index(row, column), AsStoredRole).toBool())
            return clsListHandler::valueText(list.value(row, ColBuyPrice));
        return UserNumber::show(list.value(row, ColBuyPrice).toDouble(), QStringLiteral("0.00"));
    }
    default:
        return QVariant();
    }
}

// The mark lives in the model's row data, not in the query's false column.
int32_t frmMaintenance::rowMark(int32_t row) const
{
    return m_lstctrl.model()->rowData(row);
}

void frmMaintenance::setMark(int32_t row, int32_t mark)
{
    m_lstctrl.model()->setRowData(row, mark);
}

// A missing or non-numeric id gives 0.
qint64 frmMaintenance::companyId(int32_t row) const
{
    const QVariant id = m_lstctrl.cellValue(row, ColId);
    bool ok = false;
    const qlonglong value = id.toLongLong(&ok);
    return ok ? value : 0;
}

// The picture name that look() gives for PictureRole; it is empty for columns without a picture.
QString frmMaintenance::cellPicture(int32_t row, int32_t column) const
{
    return m_lstctrl.model()->index(row, column).data(PictureRole).toString();
}

QString frmMaintenance::cellText(int32_t row, int32_t column) const
{
    return m_lstctrl.model()->index(row, column).data().toString();
}

bool frmMaintenance::buttonEnabled(int index) const
{
    return m_buttons[index].ctrl->enabled();
}

// Update and Delete need at least one mark and Open exactly one: with 2 marks Open is off, and
// with 1 all three are on.
void frmMaintenance::setSelectedCount(int32_t n)
{
    m_selectedCount = n;
    m_buttons[Update].ctrl->setEnabled(n >= 1);
    m_buttons[Delete].ctrl->setEnabled(n >= 1);
    m_buttons[Open].ctrl->setEnabled(n == 1);
}

// Redraws the whole row so that the check box picture follows the mark.
void frmMaintenance::showRowCheckBox(int32_t row)
{
    m_lstctrl.model()->refreshRows(row, row);
}

// Each of the four calls refreshes the same row, so the row is redrawn four times.
void frmMaintenance::refreshRowImages(int32_t row)
{
    showRowCheckBox(row);
    updateQualityRowImage(row);
    updateMoodRowImage(row);
    updatePriceRowImage(row);
}

// The pictures follow the row's figures; each of these only shows the row anew.
void frmMaintenance::updateQualityRowImage(int32_t row)
{
    m_lstctrl.model()->refreshRows(row, row);
}

void frmMaintenance::updateMoodRowImage(int32_t row)
{
    m_lstctrl.model()->refreshRows(row, row);
}

void frmMaintenance::updatePriceRowImage(int32_t row)
{
    m_lstctrl.model()->refreshRows(row, row);
}

void frmMaintenance::shadeRows()
{
    // Even rows on the button face, odd rows on the light colour (look).
    m_grid->viewport()->update();
}

// Rows outside the list, such as -1 when nothing is current, are ignored.
void frmMaintenance::toggleRowSelection(int32_t row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Marks are 0 or -1, so the bitwise NOT flips one into the other: ~0 is -1 (marked), and ~-1
    // is 0.
    const int32_t mark = ~rowMark(row);
    setMark(row, mark);
    // The count moves by one with the new mark: +1 when marked, -1 when cleared.
    setSelectedCount(m_selectedCount + (mark != 0 ? 1 : -1));
    showRowCheckBox(row);
}

// A flag of -1 marks every row and 0 clears every row; the count then becomes the row count or 0.
void frmMaintenance::selectAllRows(int32_t flag)
{
    for (int row = 0; row < rowCount(); ++row) {
        setMark(row, flag);
        showRowCheckBox(row);
    }
    setSelectedCount(flag == -1 ? rowCount() : 0);
    // The two selection buttons trade places: after Select All only Select None shows, and the
    // other way round.
    m_selectAll.box->setVisible(flag == 0);
    m_selectNone.box->setVisible(flag == -1);
}

void frmMaintenance::grid_Click()
{
    toggleRowSelection(m_grid->currentIndex().row());
}

// Finds the title that stands over the model's sorted column; when no title does, the mark is
// hidden.
void frmMaintenance::showSortMark()
{
    const int column = m_lstctrl.model()->sortedColumn();
    QLabel *sorted = nullptr;
    for (int k = 1; k <= 6; ++k)
        if (kTitleColumn[k - 1] == column)
            sorted = m_titles[k - 1];
    m_sortMark->setVisible(sorted != nullptr);
    if (!sorted)
        return;
    m_sortMark->setText(m_lstctrl.getSortAscending() ? QStringLiteral("\u25BC") : QStringLiteral("\u25B2"));
    m_sortMark->adjustSize();
    // Under its own title, centred: beside it the mark would touch the next
    // title and read as that one's.
    const QRect title = sorted->geometry();
    // Placed just below the title's bottom edge, one pixel right of its exact centre.
    m_sortMark->move(title.center().x() - m_sortMark->width() / 2 + 1, title.bottom() - 1);
}

void frmMaintenance::reload()
{
    // The user's marks follow their companies into the new order; a company
    // gone from the library takes its mark with it.
    QSet<qint64> marked;
    for (int row = 0; row < rowCount(); ++row)
        if (rowMark(row) != 0)
            marked.insert(m_lstctrl.cellValue(row, ColId).toLongLong());
    // The grid stays hidden while the rows are replaced and marked again, and shows again once the
    // count is set.
    m_grid->hide();
    m_lstctrl.LoadGrid();
    int32_t count = 0;
    // Stops as soon as every remembered id is found; ids no longer in the list leave the count
    // short, so 3 marked with 1 of them deleted gives 2.
    for (int row = 0; row < rowCount() && count < marked.size(); ++row) {
        if (marked.contains(m_lstctrl.cellValue(row, ColId).toLongLong())) {
            setMark(row, -1);
            ++count;
        }
    }
    showSortMark();
    shadeRows();
    // The count is set from the marks found again, not added to, so it matches the list after the
    // reload.
    setSelectedCount(count);
    m_grid->show();
}

// Title k sets sort order k + 2: Ticker (1) gives 3 and Buy Price (6) gives 8; the reload applies
// it and moves the mark.
void frmMaintenance::lblTitle_Click(int k)
{
    if (k < 1)
        return;
    m_lstctrl.setSortOrder(static_cast<int16_t>(k + 2));
    reload();
}

// Turns the title blue and has the tracker watch it under the key k, so that leaving it calls
// mouseExit with that key.
void frmMaintenance::lblTitle_MouseMove(int k)
{
    m_hoveredTitle = k;
    QPalette pal = m_titles[k - 1]->palette();
    PictureWindow::lightGroundText(pal, QPalette::WindowText, Qt::blue);
    m_titles[k - 1]->setPalette(pal);
    // The title itself is watched: the cursor over it is over the title, not
    // the window.
    tracker()->Register(this, m_titles[k - 1], QString::number(k));
}

// Restores a title's dark text; a key that is not a title number from 1 to 6 is passed over.
void frmMaintenance::mouseExit(const QString &key, QWidget *)
{
    const int k = key.toInt();
    if (k < 1 || k > 6)
        return;
    QPalette pal = m_titles[k - 1]->palette();
    PictureWindow::lightGroundText(pal);
    m_titles[k - 1]->setPalette(pal);
}

// A move that reaches the window itself means the cursor is off every title, since titles do not
// pass moves on, so the last hovered title is released and restored.
void frmMaintenance::mouseMoveEvent(QMouseEvent *event)
{
    if (m_hoveredTitle > 0) {
        tracker()->unregister(this, m_titles[m_hoveredTitle - 1]);
        mouseExit(QString::number(m_hoveredTitle), this);
    }
    QDialog::mouseMoveEvent(event);
}

// Serves the window and every child it filters: mouse moves over titles, and key presses for the
// typed command and for Space in the grid.
bool frmMaintenance::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        for (int k = 1; k <= 6; ++k)
            if (watched == m_titles[k - 1])
                lblTitle_MouseMove(k);
    } else if (event->type() == QEvent::KeyPress) {
        // A key the focus widget passes on reaches the window again: count it once.
        QWidget *focus = focusWidget();
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the focus widget's copy counts, or the window's own when no widget has focus.
        if (watched == focus || (!focus && watched == this))
            keyTyped(key->text());
        // Space marks the current row as a click on it does.
        if (watched == m_grid && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            toggleRowSelection(m_grid->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Keeps the last seven typed characters in lower case and starts the export when they read
// export$, so Export$ or xexport$ also start it.
void frmMaintenance::keyTyped(const QString &text)
{
    for (const QChar ch : text) {
        m_keys = (m_keys + ch.toLower()).right(7);
        if (m_keys == QLatin1String("export$"))
            LongJobs::exportCompanies(*this);
    }
}

void frmMaintenance::picButton_Click(int index)
{
    // A disabled button still reports its clicks.
    if (!buttonEnabled(index))
        return;
    // The indices follow the kButtons order: 0 is Update and 5 is Web.
    switch (index) {
    case Update:
        LongJobs::updateCompanies(*this);
        break;
    case Delete:
        deleteSelected();
        break;
    case Open:
        openSelected();
        break;
    case Help:
        // Help belongs to the window: the modal window would lock it out otherwise.
        modHelp::showHelpTopic(this, HelpTopic);
        break;
    case Exit:
        done(QDialog::Rejected);
        break;
    case Web:
        showWebLinks();
        break;
    default:
        break;
    }
}

// Deletes only after Yes; the grid is hidden while each marked company is removed from the
// library, and reload then shows the rows that are left.
void frmMaintenance::deleteSelected()
{
    if (Msg::box(QStringLiteral("Are you sure you want to delete the selected companies?"), MsgButtons::YesNo,
                 MsgIcon::Question, QStringLiteral("Confirm Delete")) != MsgResult::Yes)
        return;
    m_grid->hide();
    for (int row = 0; row < rowCount(); ++row)
        if (rowMark(row) != 0 && theCompanies)
            theCompanies->DeleteCompanyFromDBByID(companyId(row));
    // Marks of deleted companies vanish with their rows; any marked company that is still in the
    // library is marked again by reload.
    reload();
}

int32_t frmMaintenance::firstMarkedRow() const
{
    for (int row = 0; row < rowCount(); ++row)
        if (rowMark(row) != 0)
            return row;
    return -1;
}

// Opens the first marked row, which under the Open button's rule is the only one; nothing happens
// when no row is marked.
void frmMaintenance::openSelected()
{
    const int32_t row = firstMarkedRow();
    if (row < 0)
        return;
    // The list is hidden before the company loads, and it then closes as accepted through done, so
    // the settings are saved.
    hide();
    if (theCompanies)
        theCompanies->loadCompanyFromDBById(companyId(row));
    done(QDialog::Accepted);
}

void frmMaintenance::showWebLinks()
{
    if (!theViewMgr)
        return;
    // Only a single mark names a company; with none or several, the links window gets an empty
    // name and address.
    const int32_t row = m_selectedCount == 1 ? firstMarkedRow() : -1;
    if (row < 0) {
        theViewMgr->showWebLinks(QString(), QString(), false);
        return;
    }
    theViewMgr->showWebLinks(cellText(row, ColName).trimmed(), m_lstctrl.cellValue(row, ColURL).toString(), true,
                             m_lstctrl.cellValue(row, ColTicker).toString().trimmed());
}

// Keeps the row after row in view during a walk: when that row is not fully visible, row scrolls
// to the top. The last row needs nothing.
void frmMaintenance::followRow(int32_t row)
{
    if (row + 1 >= rowCount())
        return;
    const int top = m_grid->rowViewportPosition(row + 1);
    // A negative top means that the next row starts above the viewport.
    if (top >= 0 && top + m_grid->rowHeight(row + 1) <= m_grid->viewport()->height())
        return;
    m_grid->scrollTo(m_lstctrl.model()->index(row, ColTicker), QAbstractItemView::PositionAtTop);
}

// Reads the company's record from the library and copies five figures into the list row, each only
// when the record has that field; it returns false when no record is found, leaving the row as it
// was.
bool frmMaintenance::refreshRowFromLibrary(int32_t row, qint64 id)
{
    QSqlQuery rs = m_lstctrl.getSpecialRecordSet(QStringLiteral("CompanyID = ?"), {id});
    if (!rs.isActive() || !rs.next())
        return false;
    const struct {
        int column;
        const char *field;
    } cells[] = {{ColQuality, "QualityIndex"},
                 {ColMood, "hvr"},
                 {ColBuyPrice, "buyPrice"},
                 {ColPrice, "ciPECurrentPrice"},
                 {ColStudyDate, "StudyDate"}};
    const QSqlRecord record = rs.record();
    CompanyListModel *list = m_lstctrl.model();
    for (const auto &cell : cells) {
        const int at = record.indexOf(QLatin1String(cell.field));
        if (at >= 0)
            list->setValue(row, cell.column, rs.value(at));
    }
    // Written as the library holds it, not in the list's two decimals.
    list->setData(list->index(row, ColBuyPrice), true, AsStoredRole);
    // True even when some fields were missing from the record.
    return true;
}

int32_t frmMaintenance::rowCount() const
{
    return m_lstctrl.model()->rowCount();
}

// Scrolls along for every row the walk passes, marked or not, and makes only marked rows current.
bool frmMaintenance::takeUpRow(int32_t row)
{
    followRow(row);
    if (rowMark(row) == 0)
        return false;
    m_grid->setCurrentIndex(m_lstctrl.model()->index(row, ColTicker));
    return true;
}

QString frmMaintenance::companyName(int32_t row) const
{
    return cellText(row, ColName);
}

// The mark is cleared and the count goes down whether or not the row could be read again.
void frmMaintenance::rowUpdated(int32_t row)
{
    refreshRowFromLibrary(row, companyId(row));
    setMark(row, 0);
    setSelectedCount(m_selectedCount - 1);
    refreshRowImages(row);
}

// An export clears the mark and lowers the count; an export taken back marks the row again and
// raises the count.
void frmMaintenance::rowExported(int32_t row, bool exported)
{
    setMark(row, exported ? 0 : -1);
    showRowCheckBox(row);
    setSelectedCount(m_selectedCount + (exported ? -1 : 1));
}

// Only the first close unregisters the buttons and the window from the tracker and saves the sort
// order, direction and place; later calls only close.
void frmMaintenance::done(int result)
{
    if (!m_unloaded) {
        m_unloaded = true;
        m_selectAll.unregister();
        m_selectNone.unregister();
        for (DialogButton &b : m_buttons)
            b.unregister();
        tracker()->unregister(this, this);
        SettingsKeys::write(SettingsKeys::MaintenceSortorder, QString::number(m_lstctrl.sortOrder()));
        SettingsKeys::write(SettingsKeys::MaintenceSortacsending,
                            m_lstctrl.getSortAscending() ? QStringLiteral("True") : QStringLiteral("False"));
        DialogPlace::save(this, SettingsKeys::MaintenceOpenLeft, SettingsKeys::MaintenceOpenTop);
    }
    QDialog::done(result);
}
