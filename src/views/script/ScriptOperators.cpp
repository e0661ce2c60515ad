/*
 * Implements VBScript-style unary and binary operators on ScriptValue. binary sends concatenation,
 * the logical operators and the comparisons to their own helpers. It then lets Null pass through,
 * handles addition of texts, and sends the rest to arithmetic. arithmetic converts both sides with
 * toArithmetic and works in 64-bit integers when both are Longs; through fromWide, a result past
 * the Long range becomes a Double. Text work is charged to the caller's ScriptBudget, and errors
 * are thrown as ScriptError carrying only a message.
 */
#include "ScriptOperators.h"

#include "ScriptError.h"

#include <cmath>
#include <limits>

using ScriptAst::Op;

namespace
{

// For example, 2147483647 + 1 gives 2147483648, which is returned as a Double.
ScriptValue fromWide(int64_t v)
{
    // Past the range of a Long the result becomes a Double, as in VBScript.
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return ScriptValue::integer(static_cast<int32_t>(v));
    return ScriptValue::number(static_cast<double>(v));
}

// Turns an infinite or NaN result into an Overflow error, e.g. 1E308 * 10.
ScriptValue finite(double d)
{
    if (!std::isfinite(d))
        throw ScriptError(QStringLiteral("Overflow"));
    return ScriptValue::number(d);
}

ScriptValue arithmetic(Op op, const ScriptValue &a, const ScriptValue &b)
{
    const ScriptValue x = a.toArithmetic();
    const ScriptValue y = b.toArithmetic();
    // The integer paths are taken only when both converted operands are Longs; anything else is
    // computed in double.
    const bool longs = x.type() == ScriptValue::Type::Long && y.type() == ScriptValue::Type::Long;
    const int64_t lx = x.longValue();
    const int64_t ly = y.longValue();
    switch (op) {
    case Op::Add:
        return longs ? fromWide(lx + ly) : finite(x.doubleValue() + y.doubleValue());
    case Op::Sub:
        return longs ? fromWide(lx - ly) : finite(x.doubleValue() - y.doubleValue());
    case Op::Mul:
        // The product of two 32-bit values always fits in 64 bits, so lx * ly cannot overflow
        // before fromWide checks the range.
        return longs ? fromWide(lx * ly) : finite(x.doubleValue() * y.doubleValue());
    // Division always yields a Double, so 6 / 3 gives the Double 2. The zero check uses the
    // converted divisor.
    case Op::Div:
        if (y.doubleValue() == 0.0)
            throw ScriptError(QStringLiteral("Division by zero"));
        return finite(x.doubleValue() / y.doubleValue());
    case Op::Pow: {
        const double r = std::pow(x.doubleValue(), y.doubleValue());
        // A NaN result, as from (-8) ^ (1 / 3), is an invalid call; an infinite one becomes
        // Overflow through finite.
        if (std::isnan(r))
            throw ScriptError(
                QStringLiteral("Invalid procedure call: %1 ^ %2")
                    .arg(ScriptValue::numberText(x.doubleValue()), ScriptValue::numberText(y.doubleValue())));
        return finite(r);
    }
    case Op::IntDiv:
    case Op::Mod: {
        const int64_t n = a.toLong();
        const int64_t d = b.toLong();
        if (d == 0)
            throw ScriptError(QStringLiteral("Division by zero"));
        const int64_t r = op == Op::IntDiv ? n / d : n % d;
        if (r > std::numeric_limits<int32_t>::max())
            throw ScriptError(QStringLiteral("Overflow"));
        return ScriptValue::integer(static_cast<int32_t>(r));
    }
    default:
        break;
    }
    throw ScriptError(QStringLiteral("Unknown operator"));
}

// An operand of Not, And, Or, Xor: a truth value or a whole number.
struct Logical {
    bool isNull = false;
    bool isBoolean = false;
    int32_t bits = 0;
};

// Texts equal to "True" or "False", in any letter case, count as truth values with bits -1 or 0.
Logical logical(const ScriptValue &v)
{
    Logical l;
    switch (v.type()) {
    case ScriptValue::Type::Null:
        l.isNull = true;
        return l;
    case ScriptValue::Type::Boolean:
        l.isBoolean = true;
        l.bits = v.longValue();
        return l;
    case ScriptValue::Type::String:
        if (v.stringValue().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            v.stringValue().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            l.isBoolean = true;
            l.bits = v.toCondition() ? -1 : 0;
            return l;
        }
        break;
    default:
        break;
    }
    // Every other type, including a text that is not "True" or "False", goes through toLong.
    l.bits = v.toLong();
    return l;
}

ScriptValue logicalResult(int32_t bits, bool boolean)
{
    return boolean ? ScriptValue::boolean(bits != 0) : ScriptValue::integer(bits);
}

ScriptValue logicalBinary(Op op, const ScriptValue &a, const ScriptValue &b)
{
    const Logical x = logical(a);
    const Logical y = logical(b);
    // The result is a Boolean only when each side is a Boolean or Null; otherwise it is a Long. So
    // Null And 0 gives the Long 0, and Null And False gives False.
    const bool boolean = (x.isBoolean || x.isNull) && (y.isBoolean || y.isNull);
    if (x.isNull || y.isNull) {
        const Logical &known = x.isNull ? y : x;
        // Only And with a zero side and Or with an all-ones side decide the result without the
        // Null. Xor with Null, or Or Null with 5, gives Null.
        if (!known.isNull && op == Op::And && known.bits == 0)
            return logicalResult(0, boolean);
        if (!known.isNull && op == Op::Or && known.bits == -1)
            return logicalResult(-1, boolean);
        return ScriptValue::null();
    }
    const int32_t bits = op == Op::And ? (x.bits & y.bits) : op == Op::Or ? (x.bits | y.bits) : (x.bits ^ y.bits);
    return logicalResult(bits, boolean);
}

// Null is read as empty text unless both sides are Null, so Null & "a" gives "a". The budget is
// charged for the joined length.
ScriptValue concat(const ScriptValue &a, const ScriptValue &b, ScriptBudget &budget)
{
    if (a.isNull() && b.isNull())
        return ScriptValue::null();
    const QString left = a.isNull() ? QString() : a.toText();
    const QString right = b.isNull() ? QString() : b.toText();
    budget.chargeText(left.size() + right.size());
    return ScriptValue::text(left + right);
}

} // namespace

namespace ScriptOperators
{

// Texts compare with QStringView::compare, which is case-sensitive, and are charged for the
// shorter length. A text against a number does not convert, so "5" compared with 5 gives 1. Empty
// against a text equals "" and is smaller than any other text.
std::optional<int> compare(const ScriptValue &a, const ScriptValue &b, ScriptBudget &budget)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    if (a.isObject() || b.isObject())
        throw ScriptError(QStringLiteral("Type mismatch: objects do not compare"));
    // Reduces any ordering to -1, 0 or 1; it is used for the text compare result and for doubles.
    const auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.isString() || b.isString()) {
        if (a.isString() && b.isString()) {
            budget.chargeText(std::min(a.stringValue().size(), b.stringValue().size()));
            return sign(QStringView(a.stringValue()).compare(b.stringValue()), 0);
        }
        const ScriptValue &other = a.isString() ? b : a;
        if (other.isEmpty())
            return a.isString() ? (a.stringValue().isEmpty() ? 0 : 1) : (b.stringValue().isEmpty() ? 0 : -1);
        return a.isString() ? 1 : -1;
    }
    // Numbers, Booleans and Empty all compare as doubles here.
    return sign(a.toDouble(), b.toDouble());
}

ScriptValue binary(Op op, const ScriptValue &a, const ScriptValue &b, ScriptBudget &budget)
{
    switch (op) {
    case Op::Concat:
        return concat(a, b, budget);
    case Op::And:
    case Op::Or:
    case Op::Xor:
        return logicalBinary(op, a, b);
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Gt:
    case Op::Le:
    case Op::Ge: {
        const auto c = compare(a, b, budget);
        if (!c)
            return ScriptValue::null();
        // Maps the three-way result onto the operator; op can only be one of the six comparisons
        // at this point.
        const bool r = op == Op::Eq   ? *c == 0
                       : op == Op::Ne ? *c != 0
                       : op == Op::Lt ? *c < 0
                       : op == Op::Gt ? *c > 0
                       : op == Op::Le ? *c <= 0
                                      : *c >= 0;
        return ScriptValue::boolean(r);
    }
    default:
        break;
    }
    // Past the special cases above, a Null operand makes any arithmetic result Null.
    if (a.isNull() || b.isNull())
        return ScriptValue::null();
    if (op == Op::Add) {
        // Two texts joined with + are concatenated. A text with a number falls through to
        // arithmetic and its toArithmetic conversion.
        if (a.isString() && b.isString()) {
            budget.chargeText(a.stringValue().size() + b.stringValue().size());
            return ScriptValue::text(a.stringValue() + b.stringValue());
        }
        // Empty and a text: the text, as it is.
        if ((a.isEmpty() && b.isString()) || (a.isString() && b.isEmpty()))
            return a.isString() ? a : b;
    }
    return arithmetic(op, a, b);
}

ScriptValue unary(Op op, const ScriptValue &a)
{
    // Null passes through every unary operator unchanged.
    if (a.isNull())
        return a;
    if (op == Op::Not) {
        const Logical l = logical(a);
        // Flips all bits: Not 0 gives the Long -1, and Not on a truth value, including the text
        // "True", gives a Boolean.
        return logicalResult(~l.bits, l.isBoolean);
    }
    const ScriptValue x = a.toArithmetic();
    if (op == Op::Identity)
        return x;
    // Negation is done in 64 bits, so negating -2147483648 gives 2147483648 as a Double.
    if (x.type() == ScriptValue::Type::Long)
        return fromWide(-static_cast<int64_t>(x.longValue()));
    return ScriptValue::number(-x.doubleValue());
}

} // namespace ScriptOperators
