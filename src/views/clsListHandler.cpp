#include "clsListHandler.h"

#include "PictureWindow.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace
{

QLocale userLocale()
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc;
}

QString numberText(double d)
{
    const QLocale loc = userLocale();
    // The library keeps most figures in single precision; such a value reads
    // as the single it is (0.1, not 0.100000001490116).
    const float single = static_cast<float>(d);
    if (std::isfinite(d) && static_cast<double>(single) == d) {
        const QString seven = loc.toString(d, 'G', 7);
        bool ok = false;
        if (loc.toFloat(seven, &ok) == single && ok)
            return seven;
    }
    return loc.toString(d, 'G', 15);
}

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
        gd->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect);
        gd->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, gd->columnCount() - 1), true);
    }
    SelectingInProgress = false;
}

bool clsListHandler::LoadGrid()
{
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
    gd->setRowCount(0);
    if (!m_heading)
        for (int c = 0; c < gd->columnCount(); ++c)
            delete gd->takeHorizontalHeaderItem(c);
    while (rs.next()) {
        const QVariantList values = recordValues(rs);
        QStringList texts;
        for (const QVariant &v : values)
            texts << valueText(v);
        addRow(texts, values, std::nullopt);
    }
    if (rs.lastError().isValid()) {
        m_lastError = rs.lastError();
        return false;
    }
    return true;
}

QVariantList clsListHandler::recordValues(const QSqlQuery &rs)
{
    const QSqlRecord record = rs.record();
    QVariantList values;
    for (int i = 0; i < record.count(); ++i) {
        QVariant v = rs.value(i);
        // SQLite hands a yes/no column over as the number it stores.
        if (record.field(i).metaType().id() == QMetaType::Bool && !v.isNull())
            v = QVariant(v.toBool());
        values << v;
    }
    return values;
}

QString clsListHandler::parceRSRow(const QSqlQuery &rs)
{
    QStringList texts;
    for (const QVariant &v : recordValues(rs))
        texts << valueText(v);
    return texts.join(QLatin1Char('\t'));
}

QString clsListHandler::valueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return userLocale().toString(value.toLongLong());
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        if (at.time() == QTime(0, 0))
            return QLocale().toString(at.date(), QLocale::ShortFormat);
        return QLocale().toString(at, QLocale::ShortFormat);
    }
    default:
        return value.toString();
    }
}

void clsListHandler::Add(const QString &Addtext, std::optional<int32_t> index)
{
    const QStringList texts = Addtext.split(QLatin1Char('\t'));
    QVariantList values;
    for (const QString &t : texts)
        values << t;
    addRow(texts, values, index);
}

void clsListHandler::addRow(const QStringList &texts, const QVariantList &values, std::optional<int32_t> index)
{
    if (!gd)
        return;
    const int row = index ? std::clamp<int>(*index, 0, gd->rowCount()) : gd->rowCount();
    gd->insertRow(row);
    for (int c = 0; c < gd->columnCount(); ++c) {
        auto *item = new QTableWidgetItem(c < texts.size() ? texts[c] : QString());
        if (c < values.size())
            item->setData(Qt::UserRole, values[c]);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        gd->setItem(row, c, item);
    }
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
