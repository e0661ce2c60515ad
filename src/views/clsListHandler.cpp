#include "clsListHandler.h"

#include "FocusMark.h"
#include "PictureWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMetaMethod>
#include <QTableView>
#include <algorithm>

clsListHandler::clsListHandler(QObject *parent) : QObject(parent)
{
}

clsListHandler::~clsListHandler() = default;

void clsListHandler::setHasAHeading(bool on)
{
    m_heading = on;
    if (gd)
        gd->horizontalHeader()->setVisible(on);
}

bool clsListHandler::setSql(const QString &thesql)
{
    m_sql = thesql;
    return LoadGrid();
}

void clsListHandler::setSortOrder(int16_t neworder)
{
    if (neworder == m_model.orderKey())
        m_model.setOrder(neworder, !m_model.descending());
    else
        m_model.setOrder(neworder, false);
}

void clsListHandler::setSortDefaults(int16_t sortOrder, bool bSortAscending)
{
    m_model.setOrder(sortOrder, bSortAscending);
}

void clsListHandler::Register(const QSqlDatabase &db, QTableView *thegrid)
{
    lstctrlDB = db;
    gd = thegrid;
    if (!gd)
        return;
    gd->setModel(&m_model);
    // The handler decides the order of the rows; a sorting grid would move them under it.
    gd->setSortingEnabled(false);
    // Tab leaves the list for the window's next control, the arrows walk it;
    // the list shows round it that it has the keyboard.
    gd->setTabKeyNavigation(false);
    FocusMark::follow(gd, gd);
    gd->horizontalHeader()->setVisible(m_heading);
}

void clsListHandler::SetCol(int16_t column, int16_t width, const QString &Heading)
{
    if (!gd || column < 0 || column >= m_model.columnCount())
        return;
    m_model.setHeaderData(column, Qt::Horizontal, Heading);
    gd->setColumnWidth(column, PictureWindow::px(width));
    // A column of width 0 is hidden, not merely narrow: it cannot be dragged open.
    gd->setColumnHidden(column, width <= 0);
}

void clsListHandler::SelChange()
{
    if (SelectingInProgress)
        return;
    SelectOneEntireRow();
}

void clsListHandler::SelectOneEntireRow()
{
    if (SelectingInProgress || !gd)
        return;
    SelectingInProgress = true;
    // The current cell follows the mouse, so its row is where a click or drag ended.
    const int row = gd->currentIndex().row();
    const int columns = m_model.columnCount();
    if (row >= 0 && columns > 0) {
        // The current cell goes to the first shown column: in a hidden one the
        // arrow keys would no longer move the row.
        int column = 0;
        while (column < columns - 1 && gd->isColumnHidden(column))
            ++column;
        QItemSelectionModel *selection = gd->selectionModel();
        selection->setCurrentIndex(m_model.index(row, column), QItemSelectionModel::ClearAndSelect);
        selection->select(QItemSelection(m_model.index(row, 0), m_model.index(row, columns - 1)),
                          QItemSelectionModel::Select);
    }
    SelectingInProgress = false;
}

bool clsListHandler::LoadGrid()
{
    m_lastError = QSqlError();
    if (!gd)
        return false;
    m_model.setQuery(lstctrlDB, m_sql);
    // An owner that takes each row as it comes has it before the next one is
    // read; otherwise the rows arrive at once and the grid shows those in view.
    std::function<void(int)> added;
    if (isSignalConnected(QMetaMethod::fromSignal(&clsListHandler::rowAdded)))
        added = [this](int row) { emit rowAdded(row); };
    const bool loaded = m_model.select(added);
    m_lastError = m_model.lastError();
    // A refused query leaves the grid as it was.
    if (m_model.refused())
        return false;
    if (!m_heading)
        m_model.clearHeadings();
    showSortMark();
    return loaded;
}

void clsListHandler::showSortMark()
{
    QHeaderView *heading = gd->horizontalHeader();
    const int column = m_model.sortedColumn();
    heading->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        heading->setSortIndicator(column, m_model.descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString clsListHandler::parceRSRow(const QSqlQuery &rs)
{
    QStringList texts;
    for (const QVariant &v : CompanyListModel::recordValues(rs, CompanyListModel::yesNoColumns(rs.record())))
        texts << valueText(v);
    return texts.join(QLatin1Char('\t'));
}

QString clsListHandler::valueText(const QVariant &value)
{
    return CompanyListModel::valueText(value);
}

void clsListHandler::Add(const QString &Addtext, std::optional<int32_t> index)
{
    if (!gd)
        return;
    QVariantList values;
    for (const QString &t : Addtext.split(QLatin1Char('\t')))
        values << t;
    const int row = m_model.addRow(std::move(values), index ? std::clamp<int>(*index, 0, m_model.rowCount()) : -1);
    emit rowAdded(row);
}

QSqlQuery clsListHandler::getSpecialRecordSet(const QString &whereClause, const QVariantList &values)
{
    const QString join =
        m_sql.toUpper().contains(QLatin1String("WHERE ")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    QSqlQuery rs(lstctrlDB);
    rs.setForwardOnly(true);
    if (!rs.prepare(m_sql + join + whereClause)) {
        m_lastError = rs.lastError();
        return rs;
    }
    for (const QVariant &v : values)
        rs.addBindValue(v);
    if (!rs.exec())
        m_lastError = rs.lastError();
    return rs;
}

QVariant clsListHandler::cellValue(int row, int column) const
{
    return column < m_model.columnCount() ? m_model.value(row, column) : QVariant();
}
