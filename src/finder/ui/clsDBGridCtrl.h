#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class CompanyDatabase;
class DataBoundGrid;
class QSqlQueryModel;

// Drives a read-only data-bound grid and the model it shows: runs a query on
// a database and shows its rows, and keeps the grid's selection to at most
// one row, which only the mouse chooses (a press selects the row under the
// pointer, a left-button drag moves it); the grid's own selection changes are
// refused, so the arrow keys move the current row only. The owner forwards the
// grid's events to it.
class clsDBGridCtrl : public QObject
{
    Q_OBJECT

  public:
    explicit clsDBGridCtrl(QObject *parent = nullptr);
    ~clsDBGridCtrl() override;

    void setGridDatabase(std::shared_ptr<CompanyDatabase> db);
    const std::shared_ptr<CompanyDatabase> &gridDatabase() const { return m_db; }
    // The value of a column, by index or data field, in the selected row,
    // which becomes the current row; the empty text when no row is selected,
    // no value when the column is not there.
    QVariant selectedRowColumnValues(int column);
    QVariant selectedRowColumnValues(const QString &dataField);
    // The query for refreshDB, with the values of its placeholders.
    void setSql(const QString &thesql, const QVariantList &values = {});
    // `register` is a keyword in C++. Called once, before anything else.
    void Register(DataBoundGrid *thegrid, QSqlQueryModel *thectrl);

    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void SelChange(bool &Cancel);
    void DblClick();
    void SetNoStocksSelected();
    // Runs the query and shows its rows, then empties the selection. A query
    // that fails leaves the grid without rows and gives the engine's error.
    bool refreshDB(QSqlError *error = nullptr);

    // The selected rows, by position in the record set.
    QList<int> selectedRows() const;

  signals:
    void SelChanged(bool anyselected);
    void Selected();

  private:
    void selectBookmark(int row);

    std::shared_ptr<CompanyDatabase> m_db;
    QString m_sql;
    QVariantList m_values;
    QPointer<DataBoundGrid> m_grid;
    QPointer<QSqlQueryModel> m_ctrl;
    QPointF m_lastDownPoint;
    QPointF m_lastMovePoint;
    bool m_moveBusy = false;
};
