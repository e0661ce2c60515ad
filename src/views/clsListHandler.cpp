#include "clsListHandler.h"

#include "PictureWindow.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QSignalBlocker>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace
{

// The number in the C locale's form with the user's signs, which is the
// user's form without group signs.
QString numberText(double d, const QLocale &user)
{
    const QLocale c = QLocale::c();
    QString text;
    // The library keeps most figures in single precision; such a value reads
    // as the single it is (0.1, not 0.100000001490116).
    const float single = static_cast<float>(d);
    bool ok = false;
    if (std::isfinite(d) && static_cast<double>(single) == d) {
        text = c.toString(d, 'G', 7);
        ok = c.toFloat(text) == single;
    }
    if (!ok)
        text = c.toString(d, 'G', 15);
    text.replace(QLatin1Char('.'), user.decimalPoint());
    text.replace(QLatin1Char('-'), user.negativeSign());
    return text;
}

// A cell of a filled grid: it keeps the value it was made from and shows it
// as valueText does only when it is drawn or read, so that a long list is
// filled without writing a text for every hidden figure. What an owner sets
// on the cell takes the place of either.
class ValueItem : public QTableWidgetItem
{
  public:
    static constexpr int Type = QTableWidgetItem::UserType + 1;

    explicit ValueItem(QVariant value) : QTableWidgetItem(Type), m_value(std::move(value))
    {
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    // As if made anew: what the owner set on it is gone.
    void reset(QVariant value)
    {
        static const ValueItem blank{QVariant()};
        QTableWidgetItem::operator=(blank);
        m_value = std::move(value);
    }
    QVariant data(int role) const override
    {
        QVariant own = QTableWidgetItem::data(role);
        if (own.isValid())
            return own;
        if (role == Qt::UserRole)
            return m_value;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return clsListHandler::valueText(m_value);
        return own;
    }
    QTableWidgetItem *clone() const override { return new ValueItem(*this); }

  private:
    QVariant m_value;
};

} // namespace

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
    if (neworder == m_sortColumn) {
        m_descending = !m_descending;
    } else {
        m_sortColumn = neworder;
        m_descending = false;
    }
}

void clsListHandler::setSortDefaults(int16_t sortOrder, bool bSortAscending)
{
    m_sortColumn = sortOrder;
    m_descending = bSortAscending;
}

void clsListHandler::Register(const QSqlDatabase &db, QTableWidget *thegrid)
{
    lstctrlDB = db;
    gd = thegrid;
    if (!gd)
        return;
    // The handler decides the order of the rows; a sorting grid would move them under it.
    gd->setSortingEnabled(false);
    gd->horizontalHeader()->setVisible(m_heading);
}

void clsListHandler::SetCol(int16_t column, int16_t width, const QString &Heading)
{
    if (!gd || column < 0 || column >= gd->columnCount())
        return;
    gd->setHorizontalHeaderItem(column, new QTableWidgetItem(Heading));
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
    const int row = gd->currentRow();
    if (row >= 0 && gd->columnCount() > 0) {
        // The current cell goes to the first shown column: in a hidden one the
        // arrow keys would no longer move the row.
        int column = 0;
        while (column < gd->columnCount() - 1 && gd->isColumnHidden(column))
            ++column;
        gd->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
        gd->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, gd->columnCount() - 1), true);
    }
    SelectingInProgress = false;
}

bool clsListHandler::LoadGrid()
{
    m_lastError = QSqlError();
    if (!gd)
        return false;
    QString text = m_sql + QStringLiteral(" Order by ") + QString::number(m_sortColumn);
    if (m_descending)
        text += QStringLiteral(" DESC");
    QSqlQuery rs(lstctrlDB);
    rs.setForwardOnly(true);
    if (!rs.exec(text)) {
        m_lastError = rs.lastError();
        return false;
    }
    if (!m_heading)
        for (int c = 0; c < gd->columnCount(); ++c)
            delete gd->takeHorizontalHeaderItem(c);
    QAbstractItemModel *model = gd->model();
    // The view is told of the new rows once, as a new layout, rather than of
    // each row and cell as it comes; and the cells of the rows before are
    // made anew for the new rows rather than freed and made again. Together
    // they take most of the time of a long list away.
    emit model->layoutAboutToBeChanged();
    std::vector<ValueItem *> spare;
    {
        const QSignalBlocker quiet(model);
        spare.reserve(static_cast<std::size_t>(gd->rowCount()) * static_cast<std::size_t>(gd->columnCount()));
        for (int row = gd->rowCount() - 1; row >= 0; --row)
            for (int c = gd->columnCount() - 1; c >= 0; --c)
                if (const QTableWidgetItem *cell = gd->item(row, c); cell && cell->type() == ValueItem::Type)
                    spare.push_back(static_cast<ValueItem *>(gd->takeItem(row, c)));
        gd->setRowCount(0);
        const QList<bool> yesNo = yesNoColumns(rs.record());
        while (rs.next()) {
            const QVariantList values = recordValues(rs, yesNo);
            const int row = gd->rowCount();
            gd->insertRow(row);
            for (int c = 0; c < gd->columnCount(); ++c) {
                QVariant value = c < values.size() ? values[c] : QVariant();
                ValueItem *cell = nullptr;
                if (spare.empty()) {
                    cell = new ValueItem(std::move(value));
                } else {
                    cell = spare.back();
                    spare.pop_back();
                    cell->reset(std::move(value));
                }
                gd->setItem(row, c, cell);
            }
            emit rowAdded(row);
        }
    }
    qDeleteAll(spare);
    emit model->layoutChanged();
    if (rs.lastError().isValid())
        m_lastError = rs.lastError();
    return !m_lastError.isValid();
}

QList<bool> clsListHandler::yesNoColumns(const QSqlRecord &record)
{
    QList<bool> yesNo;
    for (int i = 0; i < record.count(); ++i)
        yesNo << (record.field(i).metaType().id() == QMetaType::Bool);
    return yesNo;
}

QVariantList clsListHandler::recordValues(const QSqlQuery &rs, const QList<bool> &yesNo)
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

QString clsListHandler::parceRSRow(const QSqlQuery &rs)
{
    QStringList texts;
    for (const QVariant &v : recordValues(rs, yesNoColumns(rs.record())))
        texts << valueText(v);
    return texts.join(QLatin1Char('\t'));
}

QString clsListHandler::valueText(const QVariant &value)
{
    const QLocale locale;
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble(), locale);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(value.toLongLong()).replace(QLatin1Char('-'), locale.negativeSign());
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        if (at.time() == QTime(0, 0))
            return locale.toString(at.date(), QLocale::ShortFormat);
        return locale.toString(at, QLocale::ShortFormat);
    }
    default:
        return value.toString();
    }
}

void clsListHandler::Add(const QString &Addtext, std::optional<int32_t> index)
{
    if (!gd)
        return;
    QVariantList values;
    for (const QString &t : Addtext.split(QLatin1Char('\t')))
        values << t;
    const int row = index ? std::clamp<int>(*index, 0, gd->rowCount()) : gd->rowCount();
    gd->insertRow(row);
    fillRow(row, values);
}

void clsListHandler::fillRow(int row, const QVariantList &values)
{
    for (int c = 0; c < gd->columnCount(); ++c)
        gd->setItem(row, c, new ValueItem(c < values.size() ? values[c] : QVariant()));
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
    const QTableWidgetItem *item = gd ? gd->item(row, column) : nullptr;
    return item ? item->data(Qt::UserRole) : QVariant();
}
