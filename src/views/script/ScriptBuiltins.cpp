/*
 * Implements the built-in functions over arguments that are already evaluated, and find maps a
 * lower-cased name to one of them along with its allowed argument counts. The caller checks the
 * argument count against that range before calling, so each function indexes its required
 * arguments without testing the size; only the optional ones are tested. Most functions return
 * Null unchanged when given it. Those that build text charge its length to the budget, so a script
 * cannot grow a string past the text limit.
 */
#include "ScriptBuiltins.h"

#include "ScriptError.h"
#include "VbMath.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace
{

using Args = std::vector<ScriptValue>;

ScriptError invalidCall(const char *what)
{
    return ScriptError(QStringLiteral("Invalid procedure call or argument: %1").arg(QLatin1String(what)));
}

// A count or position argument: a whole number, not Null.
int32_t wholeArg(const ScriptValue &v, const char *what, int32_t least)
{
    // Null is refused here rather than converted, so Left("ab", Null) throws.
    if (v.isNull())
        throw ScriptError(QStringLiteral("Invalid use of Null"));
    const int32_t n = v.toLong();
    // `least` is 0 for lengths and counts and 1 for start positions, so a Mid start of 0 throws.
    if (n < least)
        throw invalidCall(what);
    return n;
}

ScriptValue madeText(QString s, ScriptBudget &budget)
{
    // The charge comes before the value is wrapped, so an over-long result throws instead of being
    // returned.
    budget.chargeText(s.size());
    return ScriptValue::text(std::move(s));
}

ScriptValue cLng(const Args &a, ScriptBudget &)
{
    if (a[0].isNull())
        throw ScriptError(QStringLiteral("Invalid use of Null"));
    return ScriptValue::integer(a[0].toLong());
}

ScriptValue cInt(const Args &a, ScriptBudget &)
{
    if (a[0].isNull())
        throw ScriptError(QStringLiteral("Invalid use of Null"));
    // Vb::cint gives no value when the number does not fit, and that case becomes an Overflow
    // error.
    const auto i = Vb::cint(a[0].toDouble());
    if (!i)
        throw ScriptError(QStringLiteral("Overflow: %1 is not an Integer").arg(a[0].toText()));
    return ScriptValue::integer(*i);
}

ScriptValue cDbl(const Args &a, ScriptBudget &)
{
    if (a[0].isNull())
        throw ScriptError(QStringLiteral("Invalid use of Null"));
    return ScriptValue::number(a[0].toDouble());
}

ScriptValue cStr(const Args &a, ScriptBudget &)
{
    return ScriptValue::text(a[0].toText());
}

ScriptValue intOf(const Args &a, ScriptBudget &)
{
    if (a[0].isNull())
        return a[0];
    // A Long is returned with its type kept; any other value goes through Vb::intFloor as a
    // double.
    const ScriptValue x = a[0].toArithmetic();
    if (x.type() == ScriptValue::Type::Long)
        return x;
    return ScriptValue::number(Vb::intFloor(x.doubleValue()));
}

ScriptValue absOf(const Args &a, ScriptBudget &)
{
    if (a[0].isNull())
        return a[0];
    const ScriptValue x = a[0].toArithmetic();
    // The smallest int32 takes the double path because its negation does not fit in 32 bits, so
    // Abs(-2147483648) gives 2147483648 as a Double.
    if (x.type() == ScriptValue::Type::Long && x.longValue() != std::numeric_limits<int32_t>::min())
        return ScriptValue::integer(std::abs(x.longValue()));
    return ScriptValue::number(std::fabs(x.doubleValue()));
}

ScriptValue roundOf(const Args &a, ScriptBudget &)
{
    if (a[0].isNull())
        return a[0];
    // Decimals are read only when given and must be at least 0; they are capped at 22 below, and a
    // Long is returned unchanged whatever the decimals.
    const int32_t digits = a.size() > 1 ? wholeArg(a[1], "Round's decimals", 0) : 0;
    const ScriptValue x = a[0].toArithmetic();
    if (x.type() == ScriptValue::Type::Long)
        return x;
    return ScriptValue::number(Vb::round(x.doubleValue(), std::min(digits, 22)));
}

ScriptValue len(const Args &a, ScriptBudget &)
{
    if (a[0].isNull())
        return a[0];
    // QString::size counts UTF-16 units, so a character outside the basic plane counts as 2.
    return ScriptValue::integer(static_cast<int32_t>(a[0].toText().size()));
}

ScriptValue left(const Args &a, ScriptBudget &budget)
{
    if (a[0].isNull())
        return a[0];
    // QString::left returns the whole text when the length exceeds it, so Left("abc", 10) gives
    // "abc".
    return madeText(a[0].toText().left(wholeArg(a[1], "Left's length", 0)), budget);
}

ScriptValue right(const Args &a, ScriptBudget &budget)
{
    if (a[0].isNull())
        return a[0];
    return madeText(a[0].toText().right(wholeArg(a[1], "Right's length", 0)), budget);
}

ScriptValue mid(const Args &a, ScriptBudget &budget)
{
    if (a[0].isNull())
        return a[0];
    const QString s = a[0].toText();
    const int32_t start = wholeArg(a[1], "Mid's start", 1);
    // -1 asks QString::mid for the rest of the text. The start is 1-based, so Mid("hello", 2, 3)
    // reads from index 1 and gives "ell".
    const int32_t length = a.size() > 2 ? wholeArg(a[2], "Mid's length", 0) : -1;
    return madeText(s.mid(start - 1, length), budget);
}

ScriptValue inStr(const Args &a, ScriptBudget &budget)
{
    // With three arguments the first one is the start position; with two, the search starts at 1.
    const bool hasStart = a.size() == 3;
    const int32_t start = hasStart ? wholeArg(a[0], "InStr's start", 1) : 1;
    const ScriptValue &in = a[hasStart ? 1 : 0];
    const ScriptValue &what = a[hasStart ? 2 : 1];
    if (in.isNull() || what.isNull())
        return ScriptValue::null();
    const QString s = in.toText();
    // The searched text is charged as text work even though nothing new is built.
    budget.chargeText(s.size());
    // A start past the end finds nothing and gives 0 without searching.
    if (start > s.size())
        return ScriptValue::integer(0);
    // indexOf gives -1 when the text is absent, which +1 turns into 0. InStr("abcd", "c") finds
    // index 2 and returns position 3.
    return ScriptValue::integer(static_cast<int32_t>(s.indexOf(what.toText(), start - 1) + 1));
}

ScriptValue uCase(const Args &a, ScriptBudget &budget)
{
    return a[0].isNull() ? a[0] : madeText(a[0].toText().toUpper(), budget);
}

ScriptValue lCase(const Args &a, ScriptBudget &budget)
{
    return a[0].isNull() ? a[0] : madeText(a[0].toText().toLower(), budget);
}

ScriptValue trim(const Args &a, ScriptBudget &budget)
{
    if (a[0].isNull())
        return a[0];
    // Blanks only, as VBScript: tabs and line breaks stay.
    const QString s = a[0].toText();
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return madeText(s.mid(from, to - from), budget);
}

ScriptValue repeated(int32_t count, QChar c, ScriptBudget &budget)
{
    // The count is checked against the text limit before a QString of that size is allocated.
    budget.chargeText(count);
    return ScriptValue::text(QString(count, c));
}

ScriptValue stringOf(const Args &a, ScriptBudget &budget)
{
    if (a[0].isNull() || a[1].isNull())
        return ScriptValue::null();
    const int32_t count = wholeArg(a[0], "String's count", 0);
    // A text argument repeats its first character, so String(3, "xyz") gives "xxx"; a number is
    // taken as a character code.
    if (a[1].isString()) {
        if (a[1].stringValue().isEmpty())
            throw invalidCall("String of no character");
        return repeated(count, a[1].stringValue().front(), budget);
    }
    const int32_t code = a[1].toLong();
    // Codes outside 0..0xFFFF do not fit in one QChar and are refused.
    if (code < 0 || code > 0xFFFF)
        throw invalidCall("String's character code");
    return repeated(count, QChar(static_cast<char16_t>(code)), budget);
}

ScriptValue space(const Args &a, ScriptBudget &budget)
{
    return repeated(wholeArg(a[0], "Space's count", 0), QLatin1Char(' '), budget);
}

ScriptValue replace(const Args &a, ScriptBudget &budget)
{
    if (a[0].isNull())
        return a[0];
    const QString s = a[0].toText();
    const QString find = a[1].toText();
    const QString with = a[2].toText();
    // This first charge covers scanning the input.
    budget.chargeText(s.size());
    // An empty search text returns the input unchanged.
    if (find.isEmpty())
        return ScriptValue::text(s);
    const qsizetype count = s.count(find);
    // The second charge is the result's size, worked out before replacing. Replacing "a" with
    // "xyz" in "aaa" charges 3 + 3 * (3 - 1) = 9.
    budget.chargeText(s.size() + count * (with.size() - find.size()));
    return ScriptValue::text(QString(s).replace(find, with));
}

ScriptValue isNumeric(const Args &a, ScriptBudget &)
{
    // Empty and Boolean count as numeric, a text counts when Vb::parseNumber accepts it, and any
    // other type gives False.
    switch (a[0].type()) {
    case ScriptValue::Type::Empty:
    case ScriptValue::Type::Boolean:
    case ScriptValue::Type::Long:
    case ScriptValue::Type::Double:
        return ScriptValue::boolean(true);
    case ScriptValue::Type::String:
        return ScriptValue::boolean(Vb::parseNumber(a[0].stringValue()).has_value());
    default:
        return ScriptValue::boolean(false);
    }
}

ScriptValue isNull(const Args &a, ScriptBudget &)
{
    return ScriptValue::boolean(a[0].isNull());
}

ScriptValue isEmpty(const Args &a, ScriptBudget &)
{
    return ScriptValue::boolean(a[0].isEmpty());
}

ScriptValue htmlEncode(const Args &a, ScriptBudget &budget)
{
    if (a[0].isNull())
        return a[0];
    const QString s = a[0].toText();
    // Charged at six characters per input character, the length of the longest escape "&quot;", so
    // the limit holds for any mix of characters before the output is built.
    budget.chargeText(s.size() * 6);
    QString out;
    // Reserves only the input's size; escapes grow the string further as needed.
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return ScriptValue::text(out);
}

} // namespace

namespace ScriptBuiltins
{

const Builtin *find(const QString &name)
{
    // Built once on first use. Keys are lower-case, so callers must lower-case the name first. The
    // pair gives the least and most argument counts, for example 2 and 3 for Mid.
    static const QHash<QString, Builtin> table = {{QStringLiteral("clng"), {1, 1, cLng}},
                                                  {QStringLiteral("cint"), {1, 1, cInt}},
                                                  {QStringLiteral("cdbl"), {1, 1, cDbl}},
                                                  {QStringLiteral("cstr"), {1, 1, cStr}},
                                                  {QStringLiteral("int"), {1, 1, intOf}},
                                                  {QStringLiteral("abs"), {1, 1, absOf}},
                                                  {QStringLiteral("round"), {1, 2, roundOf}},
                                                  {QStringLiteral("len"), {1, 1, len}},
                                                  {QStringLiteral("left"), {2, 2, left}},
                                                  {QStringLiteral("right"), {2, 2, right}},
                                                  {QStringLiteral("mid"), {2, 3, mid}},
                                                  {QStringLiteral("instr"), {2, 3, inStr}},
                                                  {QStringLiteral("ucase"), {1, 1, uCase}},
                                                  {QStringLiteral("lcase"), {1, 1, lCase}},
                                                  {QStringLiteral("trim"), {1, 1, trim}},
                                                  {QStringLiteral("string"), {2, 2, stringOf}},
                                                  {QStringLiteral("space"), {1, 1, space}},
                                                  {QStringLiteral("replace"), {3, 3, replace}},
                                                  {QStringLiteral("isnumeric"), {1, 1, isNumeric}},
                                                  {QStringLiteral("isnull"), {1, 1, isNull}},
                                                  {QStringLiteral("isempty"), {1, 1, isEmpty}},
                                                  {QStringLiteral("htmlencode"), {1, 1, htmlEncode}}};
    const auto it = table.constFind(name);
    // The pointer refers into the static table and stays valid for the life of the program.
    return it == table.constEnd() ? nullptr : &it.value();
}

} // namespace ScriptBuiltins
