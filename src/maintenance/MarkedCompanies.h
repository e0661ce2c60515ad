#pragma once

#include <QString>
#include <cstdint>

// The companies a bulk job works through: the rows of the maintenance list
// from the top, as the list shows them. The list follows the job's steps.
class MarkedCompanies
{
  public:
    virtual ~MarkedCompanies() = default;

    virtual int32_t rowCount() const = 0;
    // Brings the row into view; false for an unmarked one, else it becomes
    // the current row.
    virtual bool takeUpRow(int32_t row) = 0;
    virtual qint64 companyId(int32_t row) const = 0;
    virtual QString companyName(int32_t row) const = 0;
    // The row's company was brought up to date: the row shows the stored
    // figures and is no longer marked.
    virtual void rowUpdated(int32_t row) = 0;
    // The row's company went to the export file (no longer marked), or was
    // taken back from it (marked again).
    virtual void rowExported(int32_t row, bool exported) = 0;
};
