#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QSqlQuery;
class QSqlRecord;

// The rows of a query on the library, one per record, in the order of one of
// the query's columns. A cell keeps the value it was made from (ValueRole) and
// shows it as valueText does, only when a view asks for it: what the view
// does not show costs nothing beyond the value. An owner adds its own look
// (pictures, texts, alignment) through a Look, which sees the values, or sets
// a single cell's role through setData.
class CompanyListModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    // The value a cell was made from.
    static constexpr int ValueRole = Qt::UserRole;
    // The row's own number (the mark of the maintenance list).
    static constexpr int RowDataRole = Qt::UserRole + 3;

    // An invalid value leaves the role to the model.
    using Look = std::function<QVariant(const CompanyListModel &, int row, int column, int role)>;

    explicit CompanyListModel(int columns = 0, QObject *parent = nullptr);
    ~CompanyListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    // Orders by the query column that the column sorts by (setSortKey) and
    // reads the rows again; a column without one changes nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setColumnCount(int columns);
    void setLook(Look look);
    void clearHeadings();

    // The query's column (from 1) that a click on the column sorts by.
    void setSortKey(int column, int key);
    // 0 for a column that sorts by nothing.
    int sortKey(int column) const { return m_sortKeys.value(column); }
    // The column that shows the current order, -1 for none.
    int sortedColumn() const;

    // The query without its order; nothing is read until select.
    void setQuery(const QSqlDatabase &db, const QString &sql);
    QString query() const { return m_sql; }
    QSqlDatabase database() const { return m_db; }
    // The query's column (from 1) the rows are ordered by, and the direction.
    void setOrder(int key, bool descending);
    int orderKey() const { return m_key; }
    bool descending() const { return m_descending; }
    // Reads the rows in the order. A refused query keeps the rows as they
    // were; a read that fails on the way keeps the rows read before it. With
    // `added`, each row is announced and handed over as it is read, before
    // the next one; without it, the rows arrive at once.
    bool select(const std::function<void(int row)> &added = {});
    QSqlError lastError() const { return m_lastError; }
    // Reads only the first column of every row at select, the row's key (a
    // whole number of its own), and a row's other values when they are first
    // asked for, together with the rows near it: a view asks only for the
    // rows it shows. Rows handed over one by one are read whole.
    void setReadOnDemand(bool on) { m_onDemand = on; }
    // The last select's query was refused, so the rows stayed as they were.
    bool refused() const { return m_refused; }

    // Adds a row (at the end, or before `row`); returns where it went.
    int addRow(QVariantList values, int row = -1);

    QVariant value(int row, int column) const;
    // A number as the lists read one: what holds no finite number counts as 0.
    double number(int row, int column) const;
    bool isEmpty(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    int32_t rowData(int row) const;
    void setRowData(int row, int32_t data);
    // Every row's cells and row data shown anew (after a change the Look sees).
    void refreshRows(int first, int last);

    // A value as a cell shows it, the same in every locale: the shortest
    // number with "." for the decimals (7 digits for a value held in single
    // precision, else up to 15), True/False, the date month first; nothing
    // for Null.
    static QString valueText(const QVariant &value);
    // The record's values, a yes/no column's as a Boolean.
    static QVariantList recordValues(const QSqlQuery &rs, const QList<bool> &yesNo);
    static QList<bool> yesNoColumns(const QSqlRecord &record);

  private:
    struct Row {
        QVariantList values;
        int32_t data = 0;
        // The roles an owner set on single cells, by role and column.
        QHash<int, QVariant> own;
        // False while only the key has been read.
        bool whole = true;
    };
    static int ownKey(int column, int role) { return (role << 8) | column; }
    // The query's column names, or none when a row cannot be found by its
    // key (names not unique, or the query refused).
    const QStringList &columnNames();
    // Reads the rows near `row` of which only the key has been read; they
    // count as read once the read succeeds, and a failure is logged.
    void readNear(int row) const;

    // Rows read by key only are completed when their values are asked for.
    mutable std::vector<Row> m_rows;
    int m_columns = 0;
    QHash<int, QString> m_headings;
    QHash<int, int> m_sortKeys;
    Look m_look;
    QSqlDatabase m_db;
    QString m_sql;
    int m_key = 1;
    bool m_descending = false;
    QSqlError m_lastError;
    bool m_refused = false;
    bool m_onDemand = false;
    QString m_namesOf;
    QStringList m_names;
    QSqlDatabase m_nearDb;
    QString m_nearQuery;
    // The last read of rows near one asked for failed, and was logged.
    mutable bool m_nearFailed = false;
    // The first row of the block whose read failed in this turn of the event
    // loop, -1 for none.
    mutable int m_failedBlock = -1;
};
