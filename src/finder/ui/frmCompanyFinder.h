#pragma once

#include "DialogButton.h"
#include "FinderSearch.h"
#include "IndustryList.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class DataBoundGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class clsCollector;
class clsDBGridCtrl;
class frmTimer;

// "Company Locator ": lists the companies of the finder database by the
// beginning of the ticker, by the beginnings of up to three name words and by
// industry, 700 ms after the last key in the ticker or name box; the user
// accepts a ticker (Retrieve, Enter, or a double click on a chosen row) or
// cancels (the Cancel button, Esc, or closing the window). `parms` brings the
// open database ("Database") and takes the answer ("result", "Ticker").
class frmCompanyFinder : public QDialog
{
    Q_OBJECT

  public:
    explicit frmCompanyFinder(std::shared_ptr<clsCollector> bag, QWidget *parent = nullptr);
    ~frmCompanyFinder() override;

    std::shared_ptr<clsCollector> parms;

    QLineEdit *const txtTicker;
    QLineEdit *const txtCompany;
    QComboBox *const cboIndustry;
    QLabel *const lblSortInfo;
    DataBoundGrid *const DBGrid1;
    QSqlQueryModel *const Data1;
    // 0 Retrieve, 1 Cancel.
    QLabel *picCmd(int index) const { return m_buttons.at(static_cast<size_t>(index)).box; }
    bool retrieveEnabled() const;
    clsDBGridCtrl *lstctrl() const { return m_lstctrl; }
    frmTimer *timerform() const { return m_timerform; }

    // What the next search uses besides the boxes.
    QStringList sortList() const { return m_sortList; }
    std::optional<qint64> industryFilter() const;

    void reject() override;
    void done(int result) override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void load();
    void layoutControls();
    void applyColumnWidths();
    void runSearch();
    void selectMatchingTicker();
    void acceptTicker();
    void cancelFind();
    void restartDelay();
    void industryCompletion();
    // The industry goes into the box, filters the list and is remembered.
    void completeIndustry(const IndustryList::Industry &industry, int selectFrom);
    void industryChosen(int index);
    void putIndustry(const QString &text, int selectFrom);
    void sortByColumn(int column, int shift);
    void lstctrl_SelChanged(bool anyselected);

    std::array<DialogButton, 2> m_buttons;
    clsDBGridCtrl *m_lstctrl = nullptr;
    frmTimer *m_timerform = nullptr;
    FinderSearch m_search;
    QStringList m_sortList;
    IndustryList m_industryRecords;
    bool m_industryFilterOn = false;
    qint64 m_selectedIndustryId = 0;
    bool m_isLoaded = false;
    bool m_completionBusy = false;
    QString m_lastIndustryName;
    qint64 m_lastIndustryId = 0;
};
