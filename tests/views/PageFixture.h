#pragma once

#include "TestSupport.h"

#include <QList>
#include <QPair>
#include <QString>

// A data folder with a view-data script: a golden study's Company.txt, its
// values changed where a test says, and the pages rendered from it.
class PageFixture : public DataDirTest
{
  public:
    using Values = QList<QPair<QString, QString>>;

  protected:
    void SetUp() override;

    // Writes companyviews/Company.txt: the golden study's, with each named
    // property's value replaced by the text given (a script literal).
    void useCompany(const QString &golden, const Values &values = {}) const;
    // The page of a key rendered from the Company.txt in use; empty when it
    // failed.
    QString render(const QString &key) const;
    // A page file of companyviews as written; "<missing>" when there is none.
    QString pageFile(const QString &name) const;
};

// What a reader sees of a page: its text without markup, entities read,
// blanks collapsed.
QString visibleText(const QString &page);
