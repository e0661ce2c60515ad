#pragma once

#include "ScriptLimits.h"
#include "ScriptValue.h"

#include <QString>
#include <memory>

class ScriptInterpreter;

// The script engine the page renderer runs templates and Company.txt in: the
// VBScript subset the pages are written in. It keeps the procedures, classes
// and global variables added to it until it is reset. It reads no file,
// starts nothing and evaluates no text it was not handed (there is no
// Execute, Eval or CreateObject). Every fault throws ScriptError with the
// source and line it was found at.
class ScriptEngine
{
  public:
    ScriptEngine();
    explicit ScriptEngine(ScriptLimits limits);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine &) = delete;
    ScriptEngine &operator=(const ScriptEngine &) = delete;

    // Only "VBScript" (in any letter case) is known.
    void setLanguage(const QString &language);
    // Forgets every procedure, class and variable, and restarts the limits.
    void reset();
    // Defines the procedures and classes of `code` (all of them before any
    // statement runs), then runs its statements. `source` and `firstLine`
    // place its errors.
    void addCode(const QString &code, const QString &source = QString(), int firstLine = 1);
    ScriptValue eval(const QString &expression, const QString &source = QString(), int firstLine = 1);

  private:
    std::unique_ptr<ScriptInterpreter> d;
};
