#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A syntax or run-time error of a page script. The place (source and line) is
// filled in by the innermost statement that knows it.
class ScriptError : public std::exception
{
  public:
    explicit ScriptError(QString message, int line = 0, QString source = QString());

    const QString &message() const { return m_message; }
    int line() const { return m_line; }
    const QString &source() const { return m_source; }
    bool hasPlace() const { return m_line > 0; }
    ScriptError placedAt(int line, const QString &source) const;
    // "source line N: message", or the message alone while it has no place.
    QString describe() const;

    const char *what() const noexcept override { return m_what.constData(); }

  private:
    QString m_message;
    int m_line = 0;
    QString m_source;
    QByteArray m_what;
};
