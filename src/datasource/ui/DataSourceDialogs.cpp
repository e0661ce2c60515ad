/*
 * Serves the data source's window requests with three modal windows, each built on the stack, run
 * until it closes and then destroyed; install registers one static instance for the whole run.
 */
#include "DataSourceDialogs.h"

#include "frmCheckConnect.h"
#include "frmOverwrite.h"
#include "frmSaveConfirmation.h"

#include <QApplication>

void DataSourceDialogs::checkConnection(clsCollector &bag)
{
    frmCheckConnect check(QApplication::activeWindow());
    check.initForm(bag);
    check.exec();
}

void DataSourceDialogs::confirmSave(const QString &companyName)
{
    frmSaveConfirmation window;
    window.initForm(companyName);
    window.showAndWait();
}

bool DataSourceDialogs::askOverwrite(const QString &companyName)
{
    frmOverwrite form;
    return form.PromptUserToContinue(companyName);
}

void DataSourceDialogs::install()
{
    static DataSourceDialogs dialogs;
    DataSourceWindows::install(&dialogs);
}
