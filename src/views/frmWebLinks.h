#pragma once

#include "DialogButton.h"
#include "clsListHandler.h"
#include "clsMouseTracker.h"

#include <QDialog>
#include <QPixmap>
#include <array>
#include <cstdint>

class QLabel;
class QTableView;

// "Web Resources": research links for a company and a few general sites,
// opened in the user's web browser. Without a company only the general sites
// are listed.
class frmWebLinks : public QDialog
{
    Q_OBJECT
  public:
    // Links 1 to 14 are the program's; 15 is the company's own site.
    static constexpr int CompanySiteLink = 15;

    explicit frmWebLinks(QWidget *parent = nullptr);
    ~frmWebLinks() override;

    // Before the dialog is shown, when a company is given. The links take
    // `ticker`; without one, the ticker of the company loaded last.
    void initCompanyWebInfo(const QString &companyName, const QString &companyURL, bool companyIsLoaded,
                            const QString &ticker = QString());

    QString getLinkCaption(int32_t linkNumber) const;
    // The address template of a link ("$*" the ticker, "$1" its first letter);
    // empty for a link whose site has no host set.
    QString GetSearchURL(int32_t linkNumber) const;
    // The template with its placeholders replaced by the ticker, percent-encoded;
    // an empty text, after a message, for any other "$" symbol.
    static QString GetTickerSearchURL(const QString &url, const QString &ticker);
    void openLink(int32_t linkNumber);
    void stripeGrid();

    QTableView *grid() const { return m_grid; }
    // 0 Open, 1 Exit, 2 Help.
    QLabel *picButton(int index) const { return m_buttons[index].box; }
    bool openEnabled() const;
    clsListHandler &lstctrl() { return m_lstctrl; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void lstctrl_rowAdded(int32_t index);
    void listLinks();
    void grid_Click();
    void openCurrentLink();
    QString tickerForLinks() const;

    QString m_companyName;
    QString m_companyURL;
    bool m_companyGiven = false;
    QString m_ticker;
    bool m_listed = false;

    QTableView *m_grid = nullptr;
    clsListHandler m_lstctrl;
    QPixmap m_generalPicture;
    QPixmap m_companyPicture;
    // Declared before the buttons, which it must outlive.
    clsMouseTracker m_tracker;
    std::array<DialogButton, 3> m_buttons;
};
