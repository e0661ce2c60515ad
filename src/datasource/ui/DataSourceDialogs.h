#pragma once

#include "DataSourceWindows.h"

// The data source's windows: frmCheckConnect, frmSaveConfirmation and
// frmOverwrite.
class DataSourceDialogs : public DataSourceWindows
{
  public:
    void checkConnection(clsCollector &bag) override;
    void confirmSave(const QString &companyName) override;
    bool askOverwrite(const QString &companyName) override;

    // Puts these windows under the data source for the rest of the run.
    static void install();
};
