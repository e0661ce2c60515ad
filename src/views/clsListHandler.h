#pragma once

#include "CompanyListModel.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

class QTableView;

// Fills a grid from a query on a database, one row per record in the order of
// a sort column, and keeps the grid's selection to one whole row. The rows
// live in the handler's model, which the grid shows; the grid's header is its
// heading row, and row numbers are the model's rows below it. Each cell keeps
// the value it was made from (Qt::UserRole) beside its text, so that owners
// never read back a text written in the user's locale.
class clsListHandler : public QObject
{
    Q_OBJECT
  public:
    explicit clsListHandler(QObject *parent = nullptr);
    ~clsListHandler() override;

    QPointer<QTableView> gd;
    // True while the handler itself moves the grid's selection.
    bool SelectingInProgress = false;
    QSqlDatabase lstctrlDB;

    // The rows the grid shows; its column count is the owner's.
    CompanyListModel *model() { return &m_model; }
    const CompanyListModel *model() const { return &m_model; }

    void setHasAHeading(bool on);
    bool hasAHeading() const { return m_heading; }

    QString sql() const { return m_sql; }
    // Stores the query (without ORDER BY) and loads the grid at once.
    bool setSql(const QString &thesql);

    int16_t sortOrder() const { return static_cast<int16_t>(m_model.orderKey()); }
    // The same column again turns the order round; a new column sorts
    // ascending. Nothing is reloaded.
    void setSortOrder(int16_t neworder);
    // The descending flag, under the name the settings keep ("Sortacsending").
    bool getSortAscending() const { return m_model.descending(); }
    // Sets both exactly as given: no toggle, no reload.
    void setSortDefaults(int16_t sortOrder, bool bSortAscending);

    // `register` is a keyword in C++. The grid is given the handler's model.
    void Register(const QSqlDatabase &db, QTableView *thegrid);
    // Heading text and width (twips) of a column.
    void SetCol(int16_t column, int16_t width, const QString &Heading);

    // For the grid's selection-change signal.
    void SelChange();
    void SelectOneEntireRow();

    // Runs the query in the sort order and refills the grid. False when the
    // database refused it (lastError); rows read before a failure stay.
    bool LoadGrid();
    // The record's values as one TAB-joined row text.
    static QString parceRSRow(const QSqlQuery &rs);
    // A value as the row text shows it (CompanyListModel::valueText).
    static QString valueText(const QVariant &value);

    // Adds a row of TAB-separated texts (at the end, or at `index`) and raises
    // rowAdded before it returns.
    void Add(const QString &Addtext, std::optional<int32_t> index = std::nullopt);

    // The query narrowed by a condition whose values are bound ("CompanyID = ?").
    QSqlQuery getSpecialRecordSet(const QString &whereClause, const QVariantList &values = {});

    // The value a cell was made from; an invalid value for no cell.
    QVariant cellValue(int row, int column) const;
    QSqlError lastError() const { return m_lastError; }

  signals:
    void rowAdded(int32_t index);

  private:
    // The header's sort mark on the column that shows the order.
    void showSortMark();

    CompanyListModel m_model;
    QString m_sql;
    bool m_heading = false;
    QSqlError m_lastError;
};
