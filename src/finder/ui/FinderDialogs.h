#pragma once

#include "FinderWindows.h"

// The finder's windows: frmCompanyFinder, frmPatchCompDB, frmOkCancel and
// frmPrompt.
class FinderDialogs : public FinderWindows
{
  public:
    void findCompany(const std::shared_ptr<clsCollector> &bag, QWidget *owner) override;
    std::unique_ptr<UpdateLogWindow> newUpdateLog() override;
    std::unique_ptr<FinderQuestion> invalidDatabaseQuestion() override;
    std::unique_ptr<FinderQuestion> mediaQuestion() override;

    // Puts these windows under the finder for the rest of the run.
    static void install();
};
