#pragma once

#include "CompanyIcons.h"
#include "DialogButton.h"
#include "MarkedCompanies.h"
#include "clsListHandler.h"
#include "mouseTrackable.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QTableView;
class clsMouseTracker;

// The maintenance list: every company of the library with its study date and
// the quality, mood and buy price pictures. The user marks companies and
// updates them from the data service, deletes them, exports them
// ("export$" typed anywhere in the window), opens one in the main window or
// opens the research links of one. A click on a column title sorts by it.
//
// A row's mark is the row's own number in the list's model: 0 unmarked, -1
// marked. Every cell keeps the value it was made from (clsListHandler), and
// the pictures and texts are drawn from the stored figures when a row shows,
// never from a text written in the user's locale.
class frmMaintenance : public QDialog, public mouseTrackable, public MarkedCompanies
{
    Q_OBJECT
  public:
    enum Column : int {
        ColId = 0,
        ColMark = 1,
        ColTicker = 2,
        ColName = 3,
        ColStudyDate = 4,
        ColQuality = 5,
        ColMood = 6,
        ColPriceKey = 7,
        ColBuyPrice = 8,
        ColPrice = 9,
        ColURL = 10,
        ColumnCount = 11
    };
    enum Button : int { Update = 0, Delete = 1, Open = 2, Help = 3, Exit = 4, Web = 5 };
    static constexpr int HelpTopic = 3;
    // Data role of a cell's picture name, for readers that check the list.
    static constexpr int PictureRole = Qt::UserRole + 1;

    // The query the list is filled from (the list handler adds the order).
    static QString query();

    explicit frmMaintenance(QWidget *parent = nullptr);
    ~frmMaintenance() override;

    // A new list over the active window, shown modally; returns when it has closed.
    static void showModal();

    clsListHandler &lstctrl() { return m_lstctrl; }
    int32_t selectedCount() const { return m_selectedCount; }

    // Stores the count: Update and Delete work from one mark on, Open with exactly one.
    void setSelectedCount(int32_t n);
    void showRowCheckBox(int32_t row);
    // The check box and the three indicator pictures of a row.
    void refreshRowImages(int32_t row);
    void shadeRows();
    void toggleRowSelection(int32_t row);
    // flag -1 marks every row, 0 none.
    void selectAllRows(int32_t flag);
    void updateQualityRowImage(int32_t row);
    void updateMoodRowImage(int32_t row);
    void updatePriceRowImage(int32_t row);

    // The rows as the long jobs work through them.
    int32_t rowCount() const override;
    bool takeUpRow(int32_t row) override;
    qint64 companyId(int32_t row) const override;
    QString companyName(int32_t row) const override;
    void rowUpdated(int32_t row) override;
    void rowExported(int32_t row, bool exported) override;

    QTableView *grid() const { return m_grid; }
    // A cell's text as the list shows it.
    QString cellText(int32_t row, int32_t column) const;
    int32_t rowMark(int32_t row) const;
    // The picture file name shown in a cell; empty for none.
    QString cellPicture(int32_t row, int32_t column) const;
    QLabel *picButton(int index) const { return m_buttons[index].box; }
    bool buttonEnabled(int index) const;
    QLabel *picButtonSelectAll() const { return m_selectAll.box; }
    QLabel *picButtonSelectNone() const { return m_selectNone.box; }
    // Titles 1 to 6: Ticker, Company, Study Date, Quality, Mood, Buy Price.
    QLabel *lblTitle(int k) const { return m_titles[k - 1]; }
    // The mark beside the title of the sorted column.
    QLabel *sortMark() const { return m_sortMark; }

    void mouseExit(const QString &key, QWidget *hwnd) override;
    void done(int result) override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

  private:
    void loadSortDefaults();
    void placeTitles();
    void showSortMark();
    void picButton_Click(int index);
    void lblTitle_Click(int k);
    void lblTitle_MouseMove(int k);
    void grid_Click();
    void keyTyped(const QString &text);
    void deleteSelected();
    void openSelected();
    void showWebLinks();
    void reload();
    // Keeps the row in work in view while a job walks down the list.
    void followRow(int32_t row);
    bool refreshRowFromLibrary(int32_t row, qint64 id);
    int32_t firstMarkedRow() const;
    void setMark(int32_t row, int32_t mark);
    // Texts, pictures and shades of the cells, from the row's figures.
    QVariant look(const CompanyListModel &list, int row, int column, int role) const;
    clsMouseTracker *tracker();

    QTableView *m_grid = nullptr;
    clsListHandler m_lstctrl;
    int32_t m_selectedCount = 0;
    CompanyIcons m_icons;
    QPixmap m_checkEmpty;
    QPixmap m_checkSelected;
    QColor m_face;
    QColor m_light;
    std::array<QLabel *, 6> m_titles{};
    QLabel *m_sortMark = nullptr;
    int m_hoveredTitle = 0;
    QString m_keys;
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    // After the tracker, which they must not outlive.
    DialogButton m_selectAll;
    DialogButton m_selectNone;
    std::array<DialogButton, 6> m_buttons;
    bool m_unloaded = false;
};
