#include "LibTransaction.h"

// Begins a transaction only when the database is open, and keeps the driver's error if it cannot
// begin.
LibTransaction::LibTransaction(QSqlDatabase db) : m_db(std::move(db))
{
    m_active = m_db.isOpen() && m_db.transaction();
    if (!m_active)
        m_error = m_db.lastError();
}

LibTransaction::~LibTransaction()
{
    rollback();
}

bool LibTransaction::commit()
{
    if (!m_active)
        return false;
    if (!m_db.commit()) {
        m_error = m_db.lastError();
        // A failed commit also rolls back, so active() turns false.
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void LibTransaction::rollback()
{
    if (!m_active)
        return;
    // Cleared first, so the destructor's later call does nothing.
    m_active = false;
    m_db.rollback();
}
