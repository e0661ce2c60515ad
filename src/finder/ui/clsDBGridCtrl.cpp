/*
 * Keeps a grid and its query model in step with one SQL query and a mouse-only selection. Register
 * ties the grid to the model; setGridDatabase and setSql set what refreshDB runs, which prepares
 * the query, binds its values, hands the executed query to the model and then clears the
 * selection. The mouse handlers, forwarded from DataBoundGrid, replace the selection with the row
 * under the pointer through selectBookmark, and SelChanged tells the owner whether a row is now
 * selected. SelChange refuses every change the grid would make on its own.
 */
#include "clsDBGridCtrl.h"

#include "CompanyDatabase.h"
#include "DataBoundGrid.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <algorithm>

clsDBGridCtrl::clsDBGridCtrl(QObject *parent) : QObject(parent)
{
}

clsDBGridCtrl::~clsDBGridCtrl()
{
    // The rows let go of the database before the database is let go of.
    if (m_ctrl)
        m_ctrl->clear();
}

void clsDBGridCtrl::setGridDatabase(std::shared_ptr<CompanyDatabase> db)
{
    m_db = std::move(db);
}

void clsDBGridCtrl::setSql(const QString &thesql, const QVariantList &values)
{
    m_sql = thesql;
    m_values = values;
}

void clsDBGridCtrl::Register(DataBoundGrid *thegrid, QSqlQueryModel *thectrl)
{
    m_grid = thegrid;
    m_ctrl = thectrl;
    // setModel gives the view a new selection model, so it is skipped when the grid already shows
    // this model.
    if (m_grid->model() != m_ctrl)
        m_grid->setModel(m_ctrl);
}

QList<int> clsDBGridCtrl::selectedRows() const
{
    QList<int> rows;
    if (m_grid && m_grid->selectionModel())
        for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
            rows << i.row();
    // The selection model lists rows in selection order; sorting makes first() the topmost
    // selected row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QVariant clsDBGridCtrl::selectedRowColumnValues(int column)
{
    const QList<int> rows = selectedRows();
    // The empty text for "no row" is kept apart from the invalid QVariant that means the column is
    // not there.
    if (rows.isEmpty())
        return QString();
    const QModelIndex cell = m_ctrl->index(rows.first(), column);
    if (!cell.isValid())
        return QVariant();
    // NoUpdate moves the current row to the cell without touching the selection.
    m_grid->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    return m_ctrl->data(cell);
}

QVariant clsDBGridCtrl::selectedRowColumnValues(const QString &dataField)
{
    if (selectedRows().isEmpty())
        return QString();
    // The name is looked up in the model's record; an unknown name gives -1 and so an invalid
    // QVariant.
    const int column = m_ctrl->record().indexOf(dataField);
    return column < 0 ? QVariant() : selectedRowColumnValues(column);
}

bool clsDBGridCtrl::refreshDB(QSqlError *error)
{
    bool ok = false;
    if (!m_db || !m_db->isOpen()) {
        if (error)
            *error = QSqlError(QString(), QStringLiteral("The database is not open."), QSqlError::ConnectionError);
        // Without an open database the old rows are dropped, so the grid never shows rows from an
        // earlier query.
        m_ctrl->clear();
    } else {
        QSqlQuery q(m_db->db());
        ok = q.prepare(m_sql);
        if (ok) {
            // Values are bound positionally in list order, so m_values must line up with the
            // placeholders in m_sql.
            for (const QVariant &v : std::as_const(m_values))
                q.addBindValue(v);
            ok = q.exec();
        }
        if (ok) {
            m_ctrl->setQuery(std::move(q));
            // The model reads its first rows now; an error there counts too.
            ok = !m_ctrl->lastError().isValid();
            if (!ok && error)
                *error = m_ctrl->lastError();
        } else if (error) {
            *error = q.lastError();
        }
        // Any failure, at prepare, exec or the model's first fetch, leaves the grid without rows.
        if (!ok)
            m_ctrl->clear();
    }
    // The first record is the current row.
    if (m_grid && m_grid->selectionModel() && m_ctrl->rowCount() > 0)
        m_grid->selectionModel()->setCurrentIndex(m_ctrl->index(0, 0), QItemSelectionModel::NoUpdate);
    // Every refresh, failed or not, ends with no selection and SelChanged(false).
    SetNoStocksSelected();
    return ok;
}

void clsDBGridCtrl::SetNoStocksSelected()
{
    if (m_grid && m_grid->selectionModel())
        m_grid->selectionModel()->clearSelection();
    emit SelChanged(false);
}

void clsDBGridCtrl::selectBookmark(int row)
{
    // Selecting the column-0 cell with Rows selects the whole row.
    m_grid->selectionModel()->select(m_ctrl->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit SelChanged(true);
}

void clsDBGridCtrl::MouseDown(int, int, double X, double Y)
{
    // A second press at the very same point (the second half of a double
    // click) keeps the selection.
    if (X == m_lastDownPoint.x() && Y == m_lastDownPoint.y())
        return;
    m_lastDownPoint = QPointF(X, Y);
    // Clearing before selecting keeps the selection to at most one row; a press over the heading
    // or below the last row leaves it empty.
    SetNoStocksSelected();
    const int row = m_grid->RowContaining(Y);
    if (row >= 0)
        selectBookmark(row);
}

void clsDBGridCtrl::MouseMove(int Button, int, double X, double Y)
{
    // A repeat at the same point is dropped before anything else, so it does not even update the
    // recorded point.
    if (X == m_lastMovePoint.x() && Y == m_lastMovePoint.y())
        return;
    m_lastMovePoint = QPointF(X, Y);
    // m_moveBusy stops a nested call while this one runs, and only the left button alone (code 1)
    // drags the selection; left plus right is 3 and does nothing.
    if (m_moveBusy || Button != 1)
        return;
    m_moveBusy = true;
    SetNoStocksSelected();
    const int row = m_grid->RowContaining(Y);
    if (row >= 0)
        selectBookmark(row);
    m_moveBusy = false;
}

void clsDBGridCtrl::MouseUp(int, int, double, double)
{
}

void clsDBGridCtrl::SelChange(bool &Cancel)
{
    // Refuses every change the grid would make by itself; the changes made here go straight to the
    // selection model and are not asked about.
    Cancel = true;
}

void clsDBGridCtrl::DblClick()
{
    // A double click accepts only when a row is selected.
    if (!selectedRows().isEmpty())
        emit Selected();
}
