#pragma once

#include "ScriptValue.h"

#include <QString>
#include <vector>

struct ScriptToken {
    enum class Kind { Name, Number, Text, Symbol, EndOfStatement, EndOfInput };
    Kind kind = Kind::EndOfInput;
    int line = 0;
    // Name: lower-cased; Symbol: the symbol; Text: the text's value.
    QString text;
    // A name as written.
    QString spelled;
    ScriptValue number;
    // An end of statement made by ":" rather than a line break.
    bool colon = false;
    // Nothing but blanks stood between this token and the one before.
    bool joined = false;
};

// Cuts a script into tokens: names in any letter case, numbers ("10.", ".5",
// "1E-05"), texts with doubled quotes, the operators; CR, LF and ":" end a
// statement, "'" and Rem start a comment, " _" continues a line.
class ScriptLexer
{
  public:
    ScriptLexer(const QString &code, int firstLine);
    // Throws ScriptError at the first character it cannot read.
    std::vector<ScriptToken> tokens();

  private:
    void skipToLineEnd();
    void lexNumber(ScriptToken &t);
    void lexText(ScriptToken &t);

    const QString &m_code;
    qsizetype m_pos = 0;
    int m_line;
};
