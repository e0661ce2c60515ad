/*
 * Holds a script error's message and place. The UTF-8 form of describe is kept so that what() can
 * return a pointer that lives as long as the error.
 */
#include "ScriptError.h"

#include <utility>

ScriptError::ScriptError(QString message, int line, QString source)
    : m_message(std::move(message)), m_line(line), m_source(std::move(source))
{
    m_what = describe().toUtf8();
}

ScriptError ScriptError::placedAt(int line, const QString &source) const
{
    return ScriptError(m_message, line, source);
}

QString ScriptError::describe() const
{
    if (!hasPlace())
        return m_message;
    const QString where = m_source.isEmpty() ? QStringLiteral("line %1").arg(m_line)
                                             : QStringLiteral("%1 line %2").arg(m_source).arg(m_line);
    return where + QStringLiteral(": ") + m_message;
}
