#pragma once

#include "DataSourceStore.h"
#include "TestSupport.h"
#include "clsLibMgr.h"

#include <QSqlDatabase>
#include <QVariant>
#include <functional>

// A fresh library in a fresh data folder, open as theLibMgr, companies
// saved to and loaded from it through the data source's store.
class LibraryTest : public DataDirTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase db() const { return m_mgr.theDatabase(); }
    bool exec(const QString &sql);
    QVariant value(const QString &sql, const QVariantList &binds = {});
    // Every row of the four tables, in key order: what "unchanged" compares.
    QString dump();

    DataSourceStore::Installed m_store;
    clsLibMgr m_mgr;
};
