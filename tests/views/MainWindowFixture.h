#pragma once

#include "FakeHtmlPane.h"
#include "TestSupport.h"
#include "WindowGlobals.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class frmQuarrin;

// A main window as the start makes it, over a data folder of its own: the
// data service's client (no service set up), the library, the companies
// facade, the view manager, the event registry and the shared cursor tracker
// made in the start's order, the browser a fake pane.
class MainWindowTest : public DataDirTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new window, shown; the one before it is closed first.
    frmQuarrin *open();
    // Closes the window as the user does and lets it go.
    void close();
    // A golden study company, loaded as the list loads one (no wizard).
    void load(const QString &golden);
    // Saved companies: name, quality index, relative value, buy price and
    // price (empty texts for Null), straight into the library.
    void addCompany(const QString &name, const QString &quality, const QString &hvr, const QString &buy,
                    const QString &price);

    // The mouse over a region of the map, and a click on its hover look
    // (false when it has none).
    void hover(const QString &tag);
    bool hoverShown() const;
    bool clickRegion(const QString &tag);

    // Runs `action` and tells the class of the modal window it opened (which
    // `look` sees, then closed), "" for none.
    QString modalOpenedBy(const std::function<void()> &action, const std::function<void(QWidget *)> &look = {});

    RecordingNotifier notes;
    FakeHtmlPane *pane = nullptr;
    QPointer<frmQuarrin> main;
    std::unique_ptr<WindowGlobals> globals;
    clsLibMgr *library = nullptr;
    clsCompanies *companies = nullptr;
    clsViewMgr *views = nullptr;
};
