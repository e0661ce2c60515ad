#pragma once

#include <QItemSelectionModel>
#include <QTableView>

// The read-only grid that shows a record set: its mouse events in the grid's
// own coordinates (the heading row included), a double click, a click on a
// column heading, and every change of selection it would make by itself,
// which a listener may cancel. Buttons and shift keys come as the codes
// 1 left, 2 right, 4 middle and 1 Shift, 2 Ctrl, 4 Alt.
class DataBoundGrid : public QTableView
{
    Q_OBJECT

  public:
    explicit DataBoundGrid(QWidget *parent = nullptr);
    ~DataBoundGrid() override;

    // The data row at a height in the grid's coordinates; -1 over the
    // heading row and below the last row.
    int RowContaining(double y) const;

    // The columns the rows are sorted by, each in ascending order: every one
    // of them shows the sort mark on its heading.
    void setSortedColumns(const QList<int> &columns);
    QList<int> sortedColumns() const;

    static int buttonCode(Qt::MouseButtons buttons);
    static int shiftCode(Qt::KeyboardModifiers modifiers);

  signals:
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void DblClick();
    void HeadClick(int ColIndex, int Shift);
    void SelChange(bool &Cancel);

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void forwardMouse(QWidget *from, const QEvent *event);

    int m_headShift = 0;
    class SortMarkHeader *m_header;
};
