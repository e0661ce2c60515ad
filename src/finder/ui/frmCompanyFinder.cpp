/*
 * Builds and runs the company finder dialog. load creates the picture buttons, the delay timer and
 * the clsDBGridCtrl bound to DBGrid1 and Data1, fills the industry box and runs a first search. A
 * key typed into the ticker or name box clears the other box and restarts the frmTimer, whose tick
 * runs runSearch; an industry completion or choice and a heading click run the search at once.
 * runSearch builds the SQL through FinderSearch from both boxes, the industry filter and the sort
 * list, refreshes the grid and updates the sort marks. Every way out ends in acceptTicker or
 * cancelFind, which write the answer into parms.
 */
#include "frmCompanyFinder.h"

#include "CollectorKeys.h"
#include "CompanyDatabase.h"
#include "DataBoundGrid.h"
#include "Notifier.h"
#include "PictureWindow.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsCollector.h"
#include "clsDBGridCtrl.h"
#include "clsHighLightCtrl.h"
#include "clsLibMgr.h"
#include "clsMouseTracker.h"
#include "frmTimer.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <algorithm>

using PictureWindow::px;

namespace
{

// industryChosen compares item text with this whole string, leading space included.
const QString kAllIndustries = QStringLiteral(" [All Industries]");
// The timer interval: a search runs this long after the last restartDelay.
constexpr int kSearchDelayMs = 700;
constexpr int kNameLength = 25;

// In twips: the background picture, the least inner size the window keeps,
// the grid's corner and the widths of its fixed columns (the third takes
// the rest).
const QSize kDesignTwips(7245, 5175);
const QSize kLeastTwips(7126, 5100);
const QPoint kGridTwips(195, 2580);
// Column 2 holds 0 because applyColumnWidths gives it the width that is left over.
constexpr int kColumnTwips[] = {800, 2100, 0, 850};
constexpr int kCompanyColumn = 2;

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// A key that types into a box (a character, Backspace, Delete, Enter), as
// opposed to one that moves the focus, the cursor or nothing.
bool typesIntoBox(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Delete:
        return true;
    default:
        // A printable key, Backspace or Enter carries text and counts; an arrow or a bare modifier
        // carries none and does not.
        return !key->text().isEmpty();
    }
}

void reportSearchError(const QSqlError &error)
{
    Msg::box(QStringLiteral("An error occurred searching the Company Finder database.  ") +
             clsLibMgr::engineErrorText(error, QStringLiteral(" ")));
}

} // namespace

frmCompanyFinder::frmCompanyFinder(std::shared_ptr<clsCollector> bag, QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedNoControlBox)), parms(std::move(bag)),
      txtTicker(new QLineEdit(this)), txtCompany(new QLineEdit(this)), cboIndustry(new QComboBox(this)),
      lblSortInfo(new QLabel(this)), DBGrid1(new DataBoundGrid(this)), Data1(new QSqlQueryModel(this))
{
    setWindowTitle(QStringLiteral("Company Locator "));
    setModal(true);
    // A light ground on any desktop scheme, with dark text.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(230, 222, 208));
    PictureWindow::lightGroundText(pal);
    setPalette(pal);
    setAutoFillBackground(true);
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmcompanyfinder.jpg")), kDesignTwips);

    txtTicker->setObjectName(QStringLiteral("txtTicker"));
    place(txtTicker, 1425, 810, 825, 294);
    txtCompany->setObjectName(QStringLiteral("txtCompany"));
    place(txtCompany, 1425, 1290, 1785, 294);
    cboIndustry->setObjectName(QStringLiteral("cboIndustry"));
    place(cboIndustry, 1425, 1740, 3290, 315);
    // Editable with NoInsert, so typed text never becomes a new item; industryCompletion does the
    // completing.
    cboIndustry->setEditable(true);
    cboIndustry->setInsertPolicy(QComboBox::NoInsert);
    cboIndustry->setCompleter(nullptr); // the window completes the text itself
    lblSortInfo->setObjectName(QStringLiteral("lblSortInfo"));
    place(lblSortInfo, 270, 2100, 6660, 465);
    lblSortInfo->setWordWrap(true);
    lblSortInfo->setTextFormat(Qt::PlainText);
    lblSortInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSortInfo->setAttribute(Qt::WA_TranslucentBackground);
    lblSortInfo->setFont(WindowFont::make("Arial", 8.25, true));
    QPalette sortPal = lblSortInfo->palette();
    // The sort hint takes the desktop's highlighted-text colour.
    sortPal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Active, QPalette::HighlightedText));
    lblSortInfo->setPalette(sortPal);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const QFont gridFont = WindowFont::make("MS Sans Serif", 8.25);
    DBGrid1->setFont(gridFont);
    DBGrid1->horizontalHeader()->setFont(gridFont);
    // Rows are the font's height plus 4 pixels.
    DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(gridFont).height() + 4);
    DBGrid1->move(px(kGridTwips.x()), px(kGridTwips.y()));

    // load runs last because it connects and fills controls built above and runs the first search.
    load();
}

frmCompanyFinder::~frmCompanyFinder()
{
    m_timerform->setEnabled(false);
    for (DialogButton &b : m_buttons)
        b.unregister();
    // The rows let go of the database before the bag does.
    Data1->clear();
}

void frmCompanyFinder::load()
{
    const DialogButton::Look looks[] = {
        {"Ok", "retrieve_off.jpg", "retrieve_ON.jpg", "retrieve_disabled.jpg", "Retrieve"},
        {"Ok", "canceloff.jpg", "cancelON.jpg", nullptr, "Cancel"}};
    // In twips, like the rest of the layout: Retrieve beside the boxes, Cancel at the bottom
    // right.
    const QRect places[] = {{5340, 780, 1410, 1320}, {6000, 4635, 1215, 510}};
    const std::function<void()> clicks[] = {[this] {
                                                // A click on a disabled Retrieve does nothing.
                                                if (retrieveEnabled())
                                                    acceptTicker();
                                            },
                                            [this] { cancelFind(); }};
    for (size_t i = 0; i < 2; ++i) {
        m_buttons[i].make(this, looks[i], places[i], clsMouseTracker::shared(), clicks[i]);
        m_buttons[i].box->setObjectName(QStringLiteral("picCmd%1").arg(i));
    }
    // Retrieve is enabled whenever the ticker box holds any text, blanks included; acceptTicker
    // turns blanks away.
    connect(txtTicker, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_buttons[0].ctrl->setEnabled(!text.isEmpty()); });

    // The window sees the keys before its controls do.
    for (QWidget *w : {static_cast<QWidget *>(txtTicker), static_cast<QWidget *>(txtCompany),
                       static_cast<QWidget *>(cboIndustry), static_cast<QWidget *>(DBGrid1)})
        w->installEventFilter(this);

    // runSearch switches the timer off at its end, so each restartDelay leads to one delayed
    // search.
    m_timerform = new frmTimer(this);
    m_timerform->setInterval(kSearchDelayMs);
    connect(m_timerform, &frmTimer::timer, this, &frmCompanyFinder::runSearch);

    const std::shared_ptr<CompanyDatabase> database =
        parms ? parms->object<CompanyDatabase>(CollectorKeys::Database) : nullptr;
    m_lstctrl = new clsDBGridCtrl(this);
    m_lstctrl->Register(DBGrid1, Data1);
    m_lstctrl->setGridDatabase(database);
    connect(DBGrid1, &DataBoundGrid::MouseDown, m_lstctrl, &clsDBGridCtrl::MouseDown);
    connect(DBGrid1, &DataBoundGrid::MouseMove, m_lstctrl, &clsDBGridCtrl::MouseMove);
    connect(DBGrid1, &DataBoundGrid::MouseUp, m_lstctrl, &clsDBGridCtrl::MouseUp);
    connect(DBGrid1, &DataBoundGrid::SelChange, m_lstctrl, &clsDBGridCtrl::SelChange);
    connect(DBGrid1, &DataBoundGrid::DblClick, m_lstctrl, &clsDBGridCtrl::DblClick);
    connect(DBGrid1, &DataBoundGrid::HeadClick, this, &frmCompanyFinder::sortByColumn);
    connect(m_lstctrl, &clsDBGridCtrl::SelChanged, this, &frmCompanyFinder::lstctrl_SelChanged);
    connect(m_lstctrl, &clsDBGridCtrl::Selected, this, &frmCompanyFinder::acceptTicker);

    lblSortInfo->setText(QStringLiteral("To sort, click on a column header.\rFor secondary sorts, hold the [Shift] key "
                                        "down while clicking on another column header."));

    QSqlError error;
    // The industry list is read only from an open database; on failure the error is shown and the
    // box still gets the All Industries item.
    if (database && database->isOpen() && !m_industryRecords.load(database->db(), &error))
        reportSearchError(error);
    cboIndustry->addItem(kAllIndustries);
    for (const IndustryList::Industry &i : m_industryRecords.industries())
        cboIndustry->addItem(i.name, i.id);
    // textEdited comes only from the user's typing, never from setEditText, so putIndustry does
    // not start a new completion.
    connect(cboIndustry->lineEdit(), &QLineEdit::textEdited, this, &frmCompanyFinder::industryCompletion);
    connect(cboIndustry, &QComboBox::activated, this, &frmCompanyFinder::industryChosen);

    txtCompany->setMaxLength(kNameLength);
    cboIndustry->setEditText(kAllIndustries);
    // industryCompletion does nothing until this is set.
    m_isLoaded = true;
    layoutControls();
    runSearch();
}

void frmCompanyFinder::layoutControls()
{
    // The window's pixels times 15 give twips, raised to the least size: a 470-pixel width is 7050
    // twips and becomes 7126.
    const int width = std::max(rect().width() * 15, kLeastTwips.width());
    const int height = std::max(rect().height() * 15, kLeastTwips.height());
    const int cancelTwips = m_buttons[1].box->height() * 15;
    // The grid keeps the left margin on both sides and stops 50 twips above the Cancel button's
    // height: with a 5175-twip window and a 34-pixel (510-twip) button it is 5175 - 2580 - 560 =
    // 2035 twips high.
    DBGrid1->setGeometry(px(kGridTwips.x()), px(kGridTwips.y()), px(width - 2 * kGridTwips.x()),
                         px(height - kGridTwips.y() - (cancelTwips + 50)));
    applyColumnWidths();
}

void frmCompanyFinder::applyColumnWidths()
{
    QHeaderView *header = DBGrid1->horizontalHeader();
    int fixed = 0;
    for (int c = 0; c < 4; ++c)
        if (c != kCompanyColumn) {
            // A sorted column makes room for its mark beside its caption.
            int width = px(kColumnTwips[c]);
            // A sorted column widens to its heading's size hint so the mark fits beside the
            // caption.
            if (DBGrid1->sortedColumns().contains(c))
                width = std::max(width, header->sectionSizeHint(c));
            header->resizeSection(c, width);
            fixed += width;
        }
    // The company column takes what is left after 280 twips and the fixed columns, never less than
    // 1 pixel.
    header->resizeSection(kCompanyColumn, std::max(1, DBGrid1->width() - px(280) - fixed));
}

bool frmCompanyFinder::retrieveEnabled() const
{
    return m_buttons[0].ctrl->enabled();
}

std::optional<qint64> frmCompanyFinder::industryFilter() const
{
    return m_industryFilterOn ? std::optional<qint64>(m_selectedIndustryId) : std::nullopt;
}

void frmCompanyFinder::runSearch()
{
    // The wait cursor is restored before the error box, so the box is not shown under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_search.splitSearchWords(txtTicker->text(), txtCompany->text());
    const std::optional<qint64> industry = industryFilter();
    const std::shared_ptr<CompanyDatabase> &db = m_lstctrl->gridDatabase();
    // The measure is taken only from an open database; otherwise the query is built without it.
    const FinderSearch::Query q = db && db->isOpen()
                                      ? m_search.build(industry, m_sortList, m_search.measure(db->db(), industry))
                                      : m_search.build(industry, m_sortList);
    m_lstctrl->setSql(q.text, q.values);
    QSqlError error;
    const bool ok = m_lstctrl->refreshDB(&error);
    // The typed ticker is looked for only among rows that loaded.
    if (ok)
        selectMatchingTicker();
    QList<int> sorted;
    // Sort fields map to grid columns by their position in sortFields; a field that sortByColumn
    // added twice marks its column once.
    for (const QString &field : m_sortList)
        if (const int column = static_cast<int>(FinderSearch::sortFields().indexOf(field));
            column >= 0 && !sorted.contains(column))
            sorted << column;
    DBGrid1->setSortedColumns(sorted);
    applyColumnWidths();
    // A delay still pending would only repeat this search, so it is cancelled.
    m_timerform->setEnabled(false);
    QApplication::restoreOverrideCursor();
    if (!ok)
        reportSearchError(error);
}

void frmCompanyFinder::selectMatchingTicker()
{
    const QString typed = txtTicker->text();
    if (typed.isEmpty() || Data1->rowCount() == 0)
        return;
    const QModelIndex first = Data1->index(0, 0);
    DBGrid1->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    // Shown selected without a word to the window: the box keeps what was typed.
    if (Data1->data(first).toString() == typed.toUpper())
        DBGrid1->selectionModel()->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void frmCompanyFinder::lstctrl_SelChanged(bool anyselected)
{
    // SelChanged(false), sent whenever the selection is cleared, leaves the box alone; a selected
    // row writes its Ticker into the box, and setText runs no key filter, so no new search starts.
    if (anyselected)
        txtTicker->setText(m_lstctrl->selectedRowColumnValues(QStringLiteral("Ticker")).toString());
}

void frmCompanyFinder::acceptTicker()
{
    // Stopped so a pending search does not run while the window closes or the message box shows.
    m_timerform->setEnabled(false);
    // Blanks alone are no ticker either.
    if (txtTicker->text().trimmed().isEmpty()) {
        Msg::box(QStringLiteral("Please supply a ticker symbol."));
        return;
    }
    if (parms) {
        parms->setItem(CollectorKeys::Result, true);
        parms->setItem(CollectorKeys::Ticker, Variant(txtTicker->text()));
    }
    // QDialog::done is called directly, since the override would call acceptTicker again.
    QDialog::done(QDialog::Accepted);
}

void frmCompanyFinder::cancelFind()
{
    if (parms)
        parms->setItem(CollectorKeys::Result, false);
    // Likewise past the override, which would call cancelFind again.
    QDialog::done(QDialog::Rejected);
}

void frmCompanyFinder::reject()
{
    // Esc and closing the window both come here and record a false result.
    cancelFind();
}

void frmCompanyFinder::done(int result)
{
    // However the window closes, only an accepted ticker is an answer.
    if (result == QDialog::Accepted)
        acceptTicker();
    else
        cancelFind();
}

void frmCompanyFinder::restartDelay()
{
    m_timerform->setEnabled(false);
    // Switching off and on starts the interval over, so each key pushes the search back by the
    // full delay.
    m_timerform->setEnabled(true);
}

bool frmCompanyFinder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Enter accepts from anywhere in the window, and still reaches the control.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        acceptTicker();
    // The ticker box and the name box are used one at a time: typing into either clears the other.
    if (watched == txtTicker && typesIntoBox(key)) {
        txtCompany->clear();
        restartDelay();
    } else if (watched == txtCompany && typesIntoBox(key)) {
        txtTicker->clear();
        restartDelay();
    } else if (watched == cboIndustry && key->key() == Qt::Key_Backspace) {
        // Backspace takes the completed tail and the last typed character.
        QLineEdit *edit = cboIndustry->lineEdit();
        // With "Agri" typed and "culture" completed, start is 4, so the selection runs from 3 to
        // the end and the Backspace, still passed on, leaves "Agr".
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (start > 0)
            edit->setSelection(start - 1, static_cast<int>(edit->text().size()) - (start - 1));
    }
    return false;
}

void frmCompanyFinder::putIndustry(const QString &text, int selectFrom)
{
    cboIndustry->setEditText(text);
    // Selects from selectFrom to the end, so the next typed character replaces the completed tail.
    cboIndustry->lineEdit()->setSelection(selectFrom, static_cast<int>(text.size()) - selectFrom);
}

void frmCompanyFinder::industryCompletion()
{
    // Guards against a nested completion and against edits made before load has finished.
    if (m_completionBusy || !m_isLoaded)
        return;
    m_completionBusy = true;
    // The filter stays off unless one of the branches below finds an industry.
    m_industryFilterOn = false;
    const QString typed = cboIndustry->currentText();
    // An empty box shows All Industries with the whole text selected.
    if (typed.isEmpty()) {
        m_lastIndustryName.clear();
        putIndustry(kAllIndustries, 0);
    } else if (const auto above = m_industryRecords.firstAtOrAbove(typed)) {
        // Typing "Agr" against "Agriculture" selects from 3, so what was typed stays and only the
        // tail is selected.
        completeIndustry(*above, static_cast<int>(std::min(typed.size(), above->name.size())));
    } else if (!m_lastIndustryName.isEmpty()) {
        m_industryFilterOn = true;
        m_selectedIndustryId = m_lastIndustryId;
        putIndustry(m_lastIndustryName, 0);
    } else if (const auto below = m_industryRecords.lastBelow(typed)) {
        // Failing that, the industry found below the text is completed with everything selected.
        completeIndustry(*below, 0);
    }
    // Completion searches at once instead of waiting for the delay.
    runSearch();
    m_completionBusy = false;
}

void frmCompanyFinder::completeIndustry(const IndustryList::Industry &industry, int selectFrom)
{
    m_industryFilterOn = true;
    m_selectedIndustryId = industry.id;
    m_lastIndustryName = industry.name;
    m_lastIndustryId = industry.id;
    putIndustry(industry.name, selectFrom);
}

void frmCompanyFinder::industryChosen(int index)
{
    // Index 0 is the All Industries item, added first in load.
    if (index <= 0 || cboIndustry->itemText(index) == kAllIndustries) {
        m_industryFilterOn = false;
    } else {
        m_industryFilterOn = true;
        m_selectedIndustryId = cboIndustry->itemData(index).toLongLong();
    }
    runSearch();
}

void frmCompanyFinder::sortByColumn(int column, int shift)
{
    // A click outside the columns that have sort fields is ignored.
    if (column < 0 || column >= FinderSearch::sortFields().size())
        return;
    const QString field = FinderSearch::sortFields().at(column);
    // Shift adds a further sort column, even one already in the list.
    if (!m_sortList.isEmpty() && (shift & 1))
        m_sortList << field;
    else
        m_sortList = QStringList{field};
    runSearch();
}
