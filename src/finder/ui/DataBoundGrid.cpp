/*
 * A read-only table that selects a single row at a time and reports mouse presses, moves and
 * releases on its cells and its column heading as signals. Each signal carries a button bit code,
 * a modifier bit code, and coordinates in the grid's own space. The heading is a SortMarkHeader,
 * which marks every column in its list as sorted; setSortedColumns stores the list and repaints
 * the heading. Each selection command first asks listeners through SelChange, which can cancel it.
 * A heading click emits HeadClick with the modifiers captured by the event filter at the press.
 */
#include "DataBoundGrid.h"

#include "FocusMark.h"
#include "PictureWindow.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <cmath>

namespace
{

// Cells show no marker for the current cell.
class NoCurrentCellMarker : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Clearing the focus state drops the rectangle around the current cell, while FocusMark
        // shows the focus around the whole list.
        option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

// A heading that can mark several columns as sorted, where QHeaderView marks one.
class SortMarkHeader : public QHeaderView
{
  public:
    using QHeaderView::QHeaderView;
    // Logical column indexes, set through setSortedColumns.
    QList<int> sorted;

  protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // Pointing up, as the maintenance list marks an ascending sort.
        if (sorted.contains(logicalIndex))
            option->sortIndicator = QStyleOptionHeader::SortUp;
    }
    // The room QHeaderView gives its one mark, for each marked section.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // Room is added only when QHeaderView's own indicator is off, so that room is never
        // counted twice. Example: a height of 20 and a margin of 4 make the section 24 pixels
        // wider.
        if (sorted.contains(logicalIndex) && !isSortIndicatorShown()) {
            QStyleOptionHeader option;
            initStyleOption(&option);
            size.rwidth() += size.height() + style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
        }
        return size;
    }
};

// Created before setHorizontalHeader and kept as its own type, so the sorted list can be reached
// without a cast.
DataBoundGrid::DataBoundGrid(QWidget *parent) : QTableView(parent), m_header(new SortMarkHeader(Qt::Horizontal, this))
{
    setHorizontalHeader(m_header);
    setItemDelegate(new NoCurrentCellMarker(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves the focus out of the grid instead of moving between cells.
    setTabKeyNavigation(false);
    // No cell is marked: the list shows round it that it has the keyboard.
    FocusMark::follow(this, this);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No record selectors, and rows the user cannot resize.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    // Lets a column be narrowed to a single pixel.
    horizontalHeader()->setMinimumSectionSize(1);
    // Presses on the heading do not reach viewportEvent, so heading mouse events are reported
    // through this filter.
    horizontalHeader()->viewport()->installEventFilter(this);
    // The filter sees the press before the heading does, so m_headShift holds the press's
    // modifiers when sectionClicked fires.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit HeadClick(column, m_headShift); });

    // White whatever the desktop scheme, so its rows are black. The selected
    // row looks the same whether or not the grid has the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    PictureWindow::lightGroundText(pal, QPalette::Text);
    // The active highlight colours are copied into the inactive group.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    setPalette(pal);
}

DataBoundGrid::~DataBoundGrid() = default;

int DataBoundGrid::RowContaining(double y) const
{
    // y is in the grid's coordinates, as the mouse signals give it. Example: with the viewport top
    // at 24, y 30.7 becomes 6.7, floored to 6, and rowAt(6) is returned; rowAt also gives -1 below
    // the last row.
    const double inside = y - viewport()->geometry().top();
    if (inside < 0 || inside >= viewport()->height())
        return -1;
    return rowAt(static_cast<int>(std::floor(inside)));
}

int DataBoundGrid::buttonCode(Qt::MouseButtons buttons)
{
    // Left 1, right 2, middle 4, or-ed together; left and right held together give 3.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int DataBoundGrid::shiftCode(Qt::KeyboardModifiers modifiers)
{
    // Shift 1, Control 2, Alt 4; Shift with Alt gives 5.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

void DataBoundGrid::setSortedColumns(const QList<int> &columns)
{
    m_header->sorted = columns;
    m_header->viewport()->update();
}

QList<int> DataBoundGrid::sortedColumns() const
{
    return m_header->sorted;
}

QItemSelectionModel::SelectionFlags DataBoundGrid::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    bool cancel = false;
    // Asking is an event of the grid; the view's own state stays as it is.
    emit const_cast<DataBoundGrid *>(this)->SelChange(cancel);
    return cancel ? QItemSelectionModel::NoUpdate : QTableView::selectionCommand(index, event);
}

bool DataBoundGrid::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Reported first, then handled by the table as usual, so selection and scrolling still
        // work.
        forwardMouse(viewport(), event);
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

bool DataBoundGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_headShift = shiftCode(static_cast<const QMouseEvent *>(event)->modifiers());
            forwardMouse(horizontalHeader()->viewport(), event);
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            forwardMouse(horizontalHeader()->viewport(), event);
            break;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DataBoundGrid::forwardMouse(QWidget *from, const QEvent *event)
{
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    const QPointF at = from->mapTo(this, mouse->position());
    const int shift = shiftCode(mouse->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Press and release report the one button that changed, while a move reports every button
        // held. Coordinates are mapped into the grid, so cell and heading events share one space,
        // which RowContaining expects.
        emit MouseDown(buttonCode(mouse->button()), shift, at.x(), at.y());
        break;
    case QEvent::MouseMove:
        emit MouseMove(buttonCode(mouse->buttons()), shift, at.x(), at.y());
        break;
    default:
        // Only presses, moves and releases are forwarded, so this branch handles the release.
        emit MouseUp(buttonCode(mouse->button()), shift, at.x(), at.y());
        break;
    }
}
