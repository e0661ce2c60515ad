/*
 * Cuts script text into a flat vector of tokens in one pass, keeping a line number on each token
 * for error messages. tokens() drives the scan and hands numbers and quoted texts to lexNumber and
 * lexText, which move m_pos past what they read. The joined flag records whether the previous
 * token touched the current one with no blank between; it decides whether '.' starts a number and
 * whether '_' continues a line. Runs of statement ends fold into one token, and the output always
 * closes with an end of statement and then EndOfInput.
 */
#include "ScriptLexer.h"

#include "ScriptError.h"

#include <charconv>
#include <cmath>

namespace
{

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

ScriptLexer::ScriptLexer(const QString &code, int firstLine) : m_code(code), m_line(firstLine)
{
}

void ScriptLexer::skipToLineEnd()
{
    while (m_pos < m_code.size() && !isLineBreak(m_code[m_pos]))
        ++m_pos;
}

std::vector<ScriptToken> ScriptLexer::tokens()
{
    std::vector<ScriptToken> out;
    const qsizetype n = m_code.size();
    bool joined = false;
    // The colon flag stays true only if every end in the run was a ':'. For example ": " followed
    // by a line break becomes one token with colon false, so the parser treats it as a line break.
    const auto endStatement = [&](bool colon) {
        // One end of statement stands for any run of them.
        if (!out.empty() && out.back().kind == ScriptToken::Kind::EndOfStatement) {
            out.back().colon = out.back().colon && colon;
            return;
        }
        ScriptToken t;
        t.kind = ScriptToken::Kind::EndOfStatement;
        t.line = m_line;
        t.colon = colon;
        out.push_back(std::move(t));
    };
    while (m_pos < n) {
        const QChar c = m_code[m_pos];
        if (isBlank(c)) {
            ++m_pos;
            joined = false;
            continue;
        }
        if (isLineBreak(c)) {
            endStatement(false);
            // CR LF counts as one break, so the line number goes up once for it.
            m_pos += (c == QLatin1Char('\r') && m_pos + 1 < n && m_code[m_pos + 1] == QLatin1Char('\n')) ? 2 : 1;
            ++m_line;
            joined = false;
            continue;
        }
        if (c == QLatin1Char(':')) {
            endStatement(true);
            ++m_pos;
            joined = false;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            skipToLineEnd();
            continue;
        }
        // joined is false only after a blank, a statement end or the start of input; "x_" never
        // gets here because names take in '_'. An '_' that touches the token before falls through
        // to the symbol branch and is rejected there as an invalid character.
        if (c == QLatin1Char('_') && !joined) {
            // A line continuation: " _" and nothing but blanks up to the break.
            qsizetype p = m_pos + 1;
            while (p < n && isBlank(m_code[p]))
                ++p;
            // Anything but blanks after the '_' on the same line is an error, e.g. "a _ b".
            if (p < n && !isLineBreak(m_code[p]))
                throw ScriptError(QStringLiteral("Invalid character '_'"), m_line);
            m_pos = p;
            if (p < n)
                m_pos += (m_code[p] == QLatin1Char('\r') && p + 1 < n && m_code[p + 1] == QLatin1Char('\n')) ? 2 : 1;
            ++m_line;
            continue;
        }
        ScriptToken t;
        t.line = m_line;
        t.joined = joined;
        if (isLetter(c)) {
            const qsizetype start = m_pos;
            while (m_pos < n &&
                   (isLetter(m_code[m_pos]) || isDigit(m_code[m_pos]) || m_code[m_pos] == QLatin1Char('_')))
                ++m_pos;
            t.kind = ScriptToken::Kind::Name;
            t.spelled = m_code.mid(start, m_pos - start);
            t.text = t.spelled.toLower();
            // Rem is matched only as a whole name, so "Remark" stays an ordinary name.
            if (t.text == QLatin1String("rem")) {
                skipToLineEnd();
                continue;
            }
        } else if (isDigit(c) ||
                   (c == QLatin1Char('.') && m_pos + 1 < n && isDigit(m_code[m_pos + 1]) &&
                    !(joined && !out.empty() &&
                      (out.back().kind == ScriptToken::Kind::Name || out.back().text == QLatin1String(")"))))) {
            // Reached for a digit, or for '.' followed by a digit. A '.' that touches a name or
            // ')' stays a member-access symbol instead, so "a.b" is not read as a number while "
            // .5" reads as 0.5.
            lexNumber(t);
        } else if (c == QLatin1Char('"')) {
            lexText(t);
        } else {
            // The two-character symbols are tried first, so "<=" becomes one token rather than "<"
            // then "=".
            static const QString twoCharacter[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            static const QString oneCharacter = QStringLiteral("()+-*/\\^&=<>,.");
            t.kind = ScriptToken::Kind::Symbol;
            for (const QString &s : twoCharacter)
                if (QStringView(m_code).mid(m_pos, 2) == s)
                    t.text = s;
            if (t.text.isEmpty() && oneCharacter.contains(c))
                t.text = c;
            if (t.text.isEmpty())
                throw ScriptError(QStringLiteral("Invalid character '%1'").arg(c), m_line);
            // Moves past one or two characters, matching the symbol found.
            m_pos += t.text.size();
        }
        out.push_back(std::move(t));
        // Only blanks and statement ends reset this, so the next token knows whether it touches
        // this one.
        joined = true;
    }
    // Ends the last statement even when the text has no final line break; it folds into an end
    // already there.
    endStatement(false);
    ScriptToken end;
    end.kind = ScriptToken::Kind::EndOfInput;
    end.line = m_line;
    out.push_back(std::move(end));
    return out;
}

void ScriptLexer::lexNumber(ScriptToken &t)
{
    const qsizetype n = m_code.size();
    const qsizetype start = m_pos;
    bool whole = true;
    while (m_pos < n && isDigit(m_code[m_pos]))
        ++m_pos;
    // A trailing '.' with no digits after it, as in "10.", still makes the number a Double.
    if (m_pos < n && m_code[m_pos] == QLatin1Char('.')) {
        whole = false;
        ++m_pos;
        while (m_pos < n && isDigit(m_code[m_pos]))
            ++m_pos;
    }
    // The exponent is taken only if a digit follows its optional sign. Otherwise the 'e' is left
    // for the next token, so "1e" reads as the number 1 and then the name "e".
    if (m_pos < n && (m_code[m_pos] == QLatin1Char('e') || m_code[m_pos] == QLatin1Char('E'))) {
        qsizetype p = m_pos + 1;
        if (p < n && (m_code[p] == QLatin1Char('+') || m_code[p] == QLatin1Char('-')))
            ++p;
        if (p < n && isDigit(m_code[p])) {
            whole = false;
            while (p < n && isDigit(m_code[p]))
                ++p;
            m_pos = p;
        }
    }
    // The text holds only ASCII digits, '.', 'e'/'E' and a sign, so Latin-1 keeps it intact for
    // from_chars.
    const QByteArray digits = m_code.mid(start, m_pos - start).toLatin1();
    double d = 0.0;
    const auto res = std::from_chars(digits.constData(), digits.constData() + digits.size(), d);
    // from_chars leaves d alone when out of range: too small reads as 0.
    qsizetype wholeDigits = 0;
    while (wholeDigits < digits.size() && digits[wholeDigits] >= '0' && digits[wholeDigits] <= '9')
        ++wholeDigits;
    // A number counts as tiny when its exponent is negative or all its whole digits are zero. For
    // example "1E-400" reads as 0, while "1E400" stays out of range and is reported as an
    // overflow.
    const bool tiny =
        digits.contains("e-") || digits.contains("E-") || digits.left(wholeDigits).count('0') == wholeDigits;
    if (res.ec == std::errc::result_out_of_range && tiny)
        d = 0.0;
    else if (res.ec != std::errc() || !std::isfinite(d))
        throw ScriptError(QStringLiteral("Overflow: the number %1 is too large").arg(QString::fromLatin1(digits)),
                          m_line);
    t.kind = ScriptToken::Kind::Number;
    // No sign is ever lexed, so d is not negative here. "2147483647" becomes a Long; "2147483648"
    // and "1.0" become Doubles.
    t.number = (whole && d <= 2147483647.0) ? ScriptValue::integer(static_cast<int32_t>(d)) : ScriptValue::number(d);
}

void ScriptLexer::lexText(ScriptToken &t)
{
    const qsizetype n = m_code.size();
    QString value;
    // Skips the opening quote; m_pos then moves past the closing quote when the loop ends.
    ++m_pos;
    for (;;) {
        // A text cannot cross a line break.
        if (m_pos >= n || isLineBreak(m_code[m_pos]))
            throw ScriptError(QStringLiteral("Unterminated string constant"), m_line);
        if (m_code[m_pos] == QLatin1Char('"')) {
            // A doubled quote stands for one quote in the value, so the source "a""b" gives a"b.
            if (m_pos + 1 < n && m_code[m_pos + 1] == QLatin1Char('"')) {
                value += QLatin1Char('"');
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        value += m_code[m_pos++];
    }
    t.kind = ScriptToken::Kind::Text;
    t.text = value;
}
