/*
 * Holds query results as rows of QVariant values and turns them into cell text, roles and headers
 * only when a view asks. select builds the ordered statement from setQuery's text and setOrder's
 * key, and fills m_rows at once, row by row through a callback, or, when reading on demand, with
 * each row's key alone. value and setValue then call readNear, which fetches a block of 64 rows by
 * key with the statement select left in m_nearQuery. data answers from a role set on the single
 * cell, then the Look, then the stored value; setValue and setRowData repaint the whole row
 * because the Look may read any cell.
 */
#include "CompanyListModel.h"

#include "UserNumber.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace
{

// The shortest text that reads back as the number. The library keeps most
// figures in single precision; such a value reads as the single it is (0.1,
// not 0.100000001490116).
QString numberText(double d)
{
    const QLocale c = QLocale::c();
    const float single = static_cast<float>(d);
    // Example: 0.1f widened to double is 0.100000001490116, which survives the round trip through
    // float, so 'G' with 7 digits gives 0.1; a true double 0.1 fails the first test and takes the
    // 15-digit form, also 0.1.
    if (std::isfinite(d) && static_cast<double>(single) == d) {
        const QString text = c.toString(d, 'G', 7);
        if (c.toFloat(text) == single)
            return text;
    }
    return c.toString(d, 'G', 15);
}

// A column name as SQL names it.
QString quoted(QString name)
{
    // Inner quotes are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Rows completed in one read: about a screenful, so that a view showing
// them costs one statement.
constexpr int kNearRows = 64;

} // namespace

CompanyListModel::CompanyListModel(int columns, QObject *parent) : QAbstractTableModel(parent), m_columns(columns)
{
}

CompanyListModel::~CompanyListModel() = default;

int CompanyListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CompanyListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CompanyListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows[static_cast<std::size_t>(index.row())];
    // Answered before any override, so this role always gives the same number as rowData.
    if (role == RowDataRole)
        return row.data;
    // The isEmpty test skips the hash lookup for rows on which no owner set anything.
    if (!row.own.isEmpty())
        if (const auto at = row.own.constFind(ownKey(index.column(), role)); at != row.own.cend())
            return *at;
    if (m_look)
        if (QVariant looked = m_look(*this, index.row(), index.column(), role); looked.isValid())
            return looked;
    switch (role) {
    // Both value paths go through value(), which may first complete the row's block from the
    // library.
    case ValueRole:
        return value(index.row(), index.column());
    case Qt::DisplayRole:
    case Qt::EditRole:
        return valueText(value(index.row(), index.column()));
    default:
        return QVariant();
    }
}

bool CompanyListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    Row &row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == ValueRole) {
        setValue(index.row(), index.column(), value);
        return true;
    }
    if (role == RowDataRole) {
        setRowData(index.row(), value.toInt());
        return true;
    }
    // An owner's text takes the place of the value's in both text roles.
    const QList<int> roles = role == Qt::EditRole ? QList<int>{Qt::DisplayRole} : QList<int>{role};
    for (int r : roles) {
        // An invalid value removes the cell's own role, handing it back to the Look and the stored
        // value.
        if (value.isValid())
            row.own.insert(ownKey(index.column(), r), value);
        else
            row.own.remove(ownKey(index.column(), r));
    }
    // Only the roles touched are announced, not the whole row.
    emit dataChanged(index, index, roles);
    return true;
}

Qt::ItemFlags CompanyListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No ItemIsEditable: cells change only through setData and setValue called from code.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant CompanyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section never named gives an empty string.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns)
        return m_headings.value(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < rowCount())
        return section + 1;
    return QVariant();
}

bool CompanyListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= m_columns)
        return false;
    m_headings.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

void CompanyListModel::sort(int column, Qt::SortOrder order)
{
    // value gives 0 for a column never given a key, so such a column leaves the order as it is.
    const int key = m_sortKeys.value(column);
    if (key < 1)
        return;
    setOrder(key, order == Qt::DescendingOrder);
    // Read without a callback, so the rows are replaced in one reset and read by key when on
    // demand is set.
    select();
}

void CompanyListModel::setColumnCount(int columns)
{
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    // Roles set on single cells are dropped, because their keys include the column number.
    for (Row &row : m_rows)
        row.own.clear();
    endResetModel();
}

void CompanyListModel::setLook(Look look)
{
    m_look = std::move(look);
    // Every row is repainted, since the new Look may change any cell.
    if (!m_rows.empty())
        refreshRows(0, rowCount() - 1);
}

void CompanyListModel::clearHeadings()
{
    if (m_headings.isEmpty())
        return;
    m_headings.clear();
    // No announcement when there are no columns, as the range would be empty.
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void CompanyListModel::setSortKey(int column, int key)
{
    // A key of 0 or below makes the column unsortable; sort ignores it.
    m_sortKeys.insert(column, key);
}

int CompanyListModel::sortedColumn() const
{
    // The lowest column with the key, so that a shown column wins over the
    // hidden one of the same figure when both sort by it.
    int found = -1;
    // Example: columns 2 and 7 both keyed 3 while the order key is 3 gives 2.
    for (auto it = m_sortKeys.cbegin(); it != m_sortKeys.cend(); ++it)
        if (it.value() == m_key && (found < 0 || it.key() < found))
            found = it.key();
    return found;
}

void CompanyListModel::setQuery(const QSqlDatabase &db, const QString &sql)
{
    m_db = db;
    m_sql = sql;
}

void CompanyListModel::setOrder(int key, bool descending)
{
    m_key = key;
    m_descending = descending;
}

bool CompanyListModel::select(const std::function<void(int row)> &added)
{
    // Cleared so that lastError reports only this call.
    m_lastError = QSqlError();
    // On demand, only the keys are read, in the order the whole rows would
    // have: the query's own column ordered by its name.
    const bool byKey = m_onDemand && !added && m_key >= 1 && m_key <= columnNames().size();
    // By key, the outer select returns only the first column, so a column number would not exist
    // there and the order names the column instead; read whole, key 3 simply appends "Order by 3".
    QString text = byKey ? QStringLiteral("Select %1 From (%2) Order by %3")
                               .arg(quoted(m_names.first()), m_sql, quoted(m_names[m_key - 1]))
                         : m_sql + QStringLiteral(" Order by ") + QString::number(m_key);
    if (m_descending)
        text += QStringLiteral(" DESC");
    QSqlQuery rs(m_db);
    rs.setForwardOnly(true);
    // A refused statement returns before the reset, so views keep the old rows.
    m_refused = !rs.exec(text);
    if (m_refused) {
        m_lastError = rs.lastError();
        return false;
    }
    beginResetModel();
    m_rows.clear();
    // A failed-block mark belonged to the old rows.
    m_failedBlock = -1;
    // The rows read by key are completed from the query they were read with.
    m_nearDb = m_db;
    m_nearQuery =
        byKey ? QStringLiteral("Select * From (%1) Where %2 In (").arg(m_sql, quoted(m_names.first())) : QString();
    // The yes/no columns are taken from the record once, before the first row.
    const QList<bool> yesNo = yesNoColumns(rs.record());
    // With a callback the reset ends at once on an empty model, so addRow can announce each row as
    // an insertion that the callback sees immediately.
    if (added)
        endResetModel();
    while (rs.next()) {
        if (byKey) {
            // Marked not whole: only the key column is held.
            m_rows.push_back(Row{recordValues(rs, yesNo), 0, {}, false});
            continue;
        }
        if (!added) {
            m_rows.push_back(Row{recordValues(rs, yesNo), 0, {}, true});
            continue;
        }
        addRow(recordValues(rs, yesNo));
        added(rowCount() - 1);
    }
    // The statement is done with before anyone writes: an open one keeps a
    // later commit on the connection from succeeding.
    if (rs.lastError().isValid())
        m_lastError = rs.lastError();
    rs.finish();
    // Without a callback, views see the new rows when the reset ends, also after a read that
    // failed midway.
    if (!added)
        endResetModel();
    return !m_lastError.isValid();
}

int CompanyListModel::addRow(QVariantList values, int row)
{
    // Example: row -1 or anything beyond rowCount appends; row 0 inserts at the top.
    const int at = row < 0 || row > rowCount() ? rowCount() : row;
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(m_rows.begin() + at, Row{std::move(values), 0, {}, true});
    endInsertRows();
    return at;
}

QVariant CompanyListModel::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return QVariant();
    // Column 0 is the key and needs no read; any other column of a key-only row fetches its block
    // first.
    if (column > 0 && !m_rows[static_cast<std::size_t>(row)].whole)
        readNear(row);
    const QVariantList &values = m_rows[static_cast<std::size_t>(row)].values;
    // A record shorter than the column count gives an invalid value beyond its end.
    return column < values.size() ? values[column] : QVariant();
}

double CompanyListModel::number(int row, int column) const
{
    bool ok = false;
    const double v = value(row, column).toDouble(&ok);
    // Example: Null, a text such as "NMF" or an infinity all give 0.0.
    return ok && std::isfinite(v) ? v : 0.0;
}

bool CompanyListModel::isEmpty(int row, int column) const
{
    const QVariant v = value(row, column);
    // Out of range and SQL Null both count as empty.
    return !v.isValid() || v.isNull();
}

void CompanyListModel::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return;
    // The row is completed first: a later readNear replaces the whole value list and would
    // overwrite the new value.
    if (!m_rows[static_cast<std::size_t>(row)].whole)
        readNear(row);
    QVariantList &values = m_rows[static_cast<std::size_t>(row)].values;
    // Grows a short record with invalid values up to the column being set.
    while (values.size() <= column)
        values << QVariant();
    values[column] = value;
    // The Look may read the value in any cell of the row.
    refreshRows(row, row);
}

int32_t CompanyListModel::rowData(int row) const
{
    // Out of range gives 0.
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].data : 0;
}

void CompanyListModel::setRowData(int row, int32_t data)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[static_cast<std::size_t>(row)].data = data;
    refreshRows(row, row);
}

void CompanyListModel::refreshRows(int first, int last)
{
    // A reversed range or no columns would give invalid indexes, so nothing is announced.
    if (first > last || m_columns < 1)
        return;
    emit dataChanged(index(first, 0), index(last, m_columns - 1));
}

const QStringList &CompanyListModel::columnNames()
{
    // Cached per query text, so a new setQuery text probes again.
    if (m_namesOf == m_sql)
        return m_names;
    // Set before the probe, so a refused probe is not repeated for the same text.
    m_namesOf = m_sql;
    m_names.clear();
    QSqlQuery probe(m_db);
    // "Limit 0" yields the column list without any rows.
    if (!probe.exec(m_sql + QStringLiteral(" Limit 0")))
        return m_names;
    const QSqlRecord record = probe.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        // SQL knows a name in any letter case: two alike would be one.
        for (const QString &name : names)
            if (name.compare(record.fieldName(i), Qt::CaseInsensitive) == 0)
                return m_names;
        names << record.fieldName(i);
    }
    m_names = names;
    return m_names;
}

void CompanyListModel::readNear(int row) const
{
    // Example: row 130 gives the block of rows 128 up to 191, or up to the last row when fewer
    // exist.
    const int first = row / kNearRows * kNearRows;
    const int last = std::min(rowCount(), first + kNearRows);
    // A block that failed is tried again when the view next asks, not for
    // every cell and role of the same painting.
    if (first == m_failedBlock)
        return;
    QHash<qint64, int> rowOf;
    for (int r = first; r < last; ++r) {
        const Row &near = m_rows[static_cast<std::size_t>(r)];
        // Keyed by the first column as a 64-bit number; rows already whole are left out.
        if (!near.whole)
            rowOf.insert(near.values.value(0).toLongLong(), r);
    }
    // Every row of the block is already whole.
    if (rowOf.isEmpty())
        return;
    QStringList marks;
    // One placeholder per key: three keys give "(?,?,?)".
    for (qsizetype i = 0; i < rowOf.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery rs(m_nearDb);
    rs.setForwardOnly(true);
    bool read = rs.prepare(m_nearQuery + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    if (read) {
        // Bound in the hash's own order, one key per placeholder.
        for (auto it = rowOf.cbegin(); it != rowOf.cend(); ++it)
            rs.addBindValue(it.key());
        read = rs.exec();
    }
    if (read) {
        const QList<bool> yesNo = yesNoColumns(rs.record());
        while (rs.next())
            if (const auto at = rowOf.constFind(rs.value(0).toLongLong()); at != rowOf.cend())
                m_rows[static_cast<std::size_t>(*at)].values = recordValues(rs, yesNo);
        // A failure midway keeps the rows already filled but marks none of the block read, so all
        // are asked for again.
        read = !rs.lastError().isValid();
    }
    if (!read) {
        // The rows stay to be read when next asked for; one word for a run of
        // failures.
        if (!m_nearFailed)
            qWarning().noquote() << QStringLiteral("The company list could not read rows %1 to %2: %3")
                                        .arg(first + 1)
                                        .arg(last)
                                        .arg(rs.lastError().text());
        m_nearFailed = true;
        m_failedBlock = first;
        // The timer has the model as context, so the mark is cleared once control returns to the
        // event loop, and only while the model exists.
        QTimer::singleShot(0, this, [this] { m_failedBlock = -1; });
        return;
    }
    rs.finish();
    m_nearFailed = false;
    // Read once: a row gone from the library since keeps only its key.
    for (const int r : std::as_const(rowOf))
        m_rows[static_cast<std::size_t>(r)].whole = true;
}

QList<bool> CompanyListModel::yesNoColumns(const QSqlRecord &record)
{
    QList<bool> yesNo;
    for (int i = 0; i < record.count(); ++i)
        yesNo << (record.field(i).metaType().id() == QMetaType::Bool);
    return yesNo;
}

QVariantList CompanyListModel::recordValues(const QSqlQuery &rs, const QList<bool> &yesNo)
{
    QVariantList values;
    values.reserve(yesNo.size());
    for (int i = 0; i < yesNo.size(); ++i) {
        QVariant v = rs.value(i);
        // SQLite hands a yes/no column over as the number it stores.
        if (yesNo[i] && !v.isNull())
            v = QVariant(v.toBool());
        values << v;
    }
    return values;
}

QString CompanyListModel::valueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Fixed words, whatever the locale.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // Whole numbers print in full, without digit grouping.
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return UserNumber::showDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        // Example: 14:05 shows the date and then 2:05 PM; a value at exactly midnight shows the
        // date alone.
        if (at.time() == QTime(0, 0))
            return UserNumber::showDate(at.date());
        return UserNumber::showDate(at.date()) + QLatin1Char(' ') + at.time().toString(QStringLiteral("h:mm AP"));
    }
    default:
        // Texts and other types use QVariant's own conversion.
        return value.toString();
    }
}
