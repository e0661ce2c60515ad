#pragma once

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

class QTableWidget;

// Fills a grid from a query on a database, one row per record in the order of
// a sort column, and keeps the grid's selection to one whole row. The grid's
// header is its heading row; row numbers are the grid's own rows below it.
// Each cell keeps the value it was made from (Qt::UserRole) beside its text,
// so that owners never read back a text written in the user's locale.
class clsListHandler : public QObject
{
    Q_OBJECT
  public:
    explicit clsListHandler(QObject *parent = nullptr);
    ~clsListHandler() override;

    QPointer<QTableWidget> gd;
    // True while the handler itself moves the grid's selection.
    bool SelectingInProgress = false;
    QSqlDatabase lstctrlDB;

    void setHasAHeading(bool on);
    bool hasAHeading() const { return m_heading; }

    QString sql() const { return m_sql; }
    // Stores the query (without ORDER BY) and loads the grid at once.
    bool setSql(const QString &thesql);

    int16_t sortOrder() const { return m_sortColumn; }
    // The same column again turns the order round; a new column sorts
    // ascending. Nothing is reloaded.
    void setSortOrder(int16_t neworder);
    // The descending flag, under the name the settings keep ("Sortacsending").
    bool getSortAscending() const { return m_descending; }
    // Sets both exactly as given: no toggle, no reload.
    void setSortDefaults(int16_t sortOrder, bool bSortAscending);

    // `register` is a keyword in C++.
    void Register(const QSqlDatabase &db, QTableWidget *thegrid);
    // Heading text and width (twips) of a column.
    void SetCol(int16_t column, int16_t width, const QString &Heading);

    // For the grid's selection-change signal.
    void SelChange();
    void SelectOneEntireRow();

    // Runs the query in the sort order and refills the grid. False when the
    // database refused it (lastError); rows added before the failure stay.
    bool LoadGrid();
    // The record's values as one TAB-joined row text.
    static QString parceRSRow(const QSqlQuery &rs);
    // A value as the row text shows it: the shortest number with the user's
    // decimal sign (7 digits for a value held in single precision, else up
    // to 15), True/False, the short date; nothing for Null.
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
    // The record's values, a yes/no column's as a Boolean.
    static QList<bool> yesNoColumns(const QSqlRecord &record);
    static QVariantList recordValues(const QSqlQuery &rs, const QList<bool> &yesNo);
    // Fills an empty row of the grid and raises rowAdded.
    void fillRow(int row, const QVariantList &values);

    QString m_sql;
    int16_t m_sortColumn = 1;
    bool m_heading = false;
    bool m_descending = false;
    QSqlError m_lastError;
};
