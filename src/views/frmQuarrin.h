#pragma once

#include "clsCompany.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class clsQNSW;

// The main window: type a ticker to retrieve a company, see its name and the
// main study figures, save it, and reopen a saved company from the list.
class frmQuarrin : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmQuarrin(QWidget *parent = nullptr);
    ~frmQuarrin() override;

    clsCompany *loadedCompany() const { return m_company; }
    clsQNSW *worksheet() const { return m_worksheet.get(); }
    QLineEdit *tickerBox() const { return m_ticker; }
    QPushButton *viewFrontButton() const { return m_viewFront; }
    QPushButton *viewBackButton() const { return m_viewBack; }
    QTableWidget *companyList() const { return m_list; }
    // Text of the figure shown under the caption, for tests.
    QString figureText(const QString &caption) const;

    // The window's place and size from [DefaultOpen], kept on the screen.
    static QRect placeFromSettings(const QRect &available);

public slots:
    void retrieve();
    // The worksheet window on a side ("FRONT" or "BACK") of the loaded company.
    void showWorksheet(const QString &viewKey);
    // The print options for the loaded company's worksheet.
    void printWorksheet();
    // The finder; the ticker the user accepts there is retrieved.
    void findCompany();
    void save();
    void reloadCompanyList();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void companies_companyLoaded(clsCompany *aCompany);
    void showFigures();
    void openListRow(int row);

    QPointer<clsCompany> m_company;
    std::unique_ptr<clsQNSW> m_worksheet;
    QLineEdit *m_ticker;
    QPushButton *m_retrieve;
    QPushButton *m_find;
    QPushButton *m_save;
    QPushButton *m_viewFront;
    QPushButton *m_viewBack;
    QLabel *m_name;
    QList<QPair<QString, QLabel *>> m_figures;
    QTableWidget *m_list;
    int m_sortColumn = 2;
    bool m_sortDescending = false;
    bool m_closed = false;
    bool m_finderUpdated = false; // the finder database is brought up to date once a run
};
