#pragma once

#include "TestSupport.h"
#include "clsLibMgr.h"

#include <QSqlDatabase>
#include <QVariant>
#include <functional>

// A fresh library in a fresh data folder, open as theLibMgr.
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

    clsLibMgr m_mgr;
};
