#pragma once

#include <QStyledItemDelegate>

// Draws a grid cell's picture (its decoration) at the cell's own picture
// alignment, over the cell's background and beside its text, as the company
// lists show their check boxes and indicator boxes.
class CellPictureDelegate : public QStyledItemDelegate
{
    Q_OBJECT
  public:
    // Data role of the picture's alignment (Qt::Alignment); left and centred
    // vertically when unset.
    static constexpr int PictureAlignmentRole = Qt::UserRole + 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
