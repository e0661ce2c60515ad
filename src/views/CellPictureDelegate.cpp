/*
 * Paints the cell in two passes: the style draws background, selection and text with the
 * decoration removed, then the decoration pixmap is drawn on top at the alignment given under
 * PictureAlignmentRole.
 */
#include "CellPictureDelegate.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

void CellPictureDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // The picture is placed below, not in the style's icon slot, which would
    // push the text aside.
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    opt.icon = QIcon();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    else
        QStyledItemDelegate::paint(painter, option, index);
    if (picture.isNull())
        return;
    const QVariant aligned = index.data(PictureAlignmentRole);
    const Qt::Alignment alignment =
        aligned.isValid() ? Qt::Alignment(aligned.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Logical size, so a high-density pixmap takes the same room as a plain one.
    const QSize size = picture.deviceIndependentSize().toSize();
    const QRect cell = opt.rect.adjusted(1, 0, -1, 0);
    // alignedRect follows the option's direction, so left alignment lands on the right in a
    // right-to-left layout; the cell is inset one pixel each side.
    const QRect at = QStyle::alignedRect(opt.direction, alignment, size, cell);
    painter->drawPixmap(at.topLeft(), picture);
}
