/*
 * Puts a lexer and parser in front of ScriptInterpreter: addCode and eval turn text into tokens,
 * parse them into a tree, and hand the tree to the interpreter, which keeps its definitions and
 * globals between calls.
 */
#include "ScriptEngine.h"

#include "ScriptError.h"
#include "ScriptInterpreter.h"
#include "ScriptLexer.h"
#include "ScriptParser.h"

ScriptEngine::ScriptEngine() : ScriptEngine(ScriptLimits())
{
}

ScriptEngine::ScriptEngine(ScriptLimits limits) : d(std::make_unique<ScriptInterpreter>(limits))
{
}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::setLanguage(const QString &language)
{
    if (language.compare(QLatin1String("VBScript"), Qt::CaseInsensitive) != 0)
        throw ScriptError(QStringLiteral("The script language '%1' is not supported").arg(language));
}

void ScriptEngine::reset()
{
    d->reset();
}

void ScriptEngine::addCode(const QString &code, const QString &source, int firstLine)
{
    try {
        ScriptParser parser(ScriptLexer(code, firstLine).tokens());
        const auto unit = parser.parseUnit(source);
        d->run(*unit, source);
    } catch (const ScriptError &error) {
        // An error carrying no source, such as one from the lexer or parser, is rethrown with the
        // caller's source and its own line. An error that already names a source is rethrown
        // unchanged.
        if (error.source().isEmpty() && !source.isEmpty())
            throw error.placedAt(error.line(), source);
        throw;
    }
}

ScriptValue ScriptEngine::eval(const QString &expression, const QString &source, int firstLine)
{
    try {
        ScriptParser parser(ScriptLexer(expression, firstLine).tokens());
        const auto e = parser.parseWholeExpression();
        return d->evaluate(*e, source);
    } catch (const ScriptError &error) {
        if (error.source().isEmpty() && !source.isEmpty())
            throw error.placedAt(error.line(), source);
        throw;
    }
}
