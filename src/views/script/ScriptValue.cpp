#include "ScriptValue.h"

#include "ScriptError.h"
#include "ScriptObject.h"
#include "VbMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>

ScriptValue ScriptValue::null()
{
    ScriptValue v;
    v.m_type = Type::Null;
    return v;
}

ScriptValue ScriptValue::boolean(bool b)
{
    ScriptValue v;
    v.m_type = Type::Boolean;
    // True is stored as -1 and False as 0, and m_double mirrors it.
    v.m_long = b ? -1 : 0;
    v.m_double = v.m_long;
    return v;
}

ScriptValue ScriptValue::integer(int32_t i)
{
    ScriptValue v;
    v.m_type = Type::Long;
    v.m_long = i;
    v.m_double = i;
    return v;
}

ScriptValue ScriptValue::number(double d)
{
    ScriptValue v;
    // m_long stays 0 here; a Double is read only through m_double.
    v.m_type = Type::Double;
    v.m_double = d;
    return v;
}

ScriptValue ScriptValue::text(QString s)
{
    ScriptValue v;
    v.m_type = Type::String;
    v.m_text = std::move(s);
    return v;
}

ScriptValue ScriptValue::object(std::shared_ptr<ScriptObject> o)
{
    ScriptValue v;
    v.m_type = Type::Object;
    v.m_object = std::move(o);
    return v;
}

bool ScriptValue::isNumberLike() const
{
    return m_type == Type::Empty || m_type == Type::Boolean || m_type == Type::Long || m_type == Type::Double;
}

ScriptValue ScriptValue::toArithmetic() const
{
    switch (m_type) {
    case Type::Empty:
        return integer(0);
    case Type::Boolean:
    case Type::Long:
        // A Boolean comes out as a Long, so True does arithmetic as -1.
        return integer(m_long);
    case Type::Double:
        return *this;
    case Type::String:
        if (const auto d = Vb::parseNumber(m_text))
            return number(*d);
        // Only the first 40 characters of the text go into the message.
        throw ScriptError(QStringLiteral("Type mismatch: \"%1\" is not a number").arg(m_text.left(40)));
    case Type::Null:
        throw ScriptError(QStringLiteral("Invalid use of Null"));
    case Type::Object:
        break;
    }
    throw ScriptError(QStringLiteral("Type mismatch: an object is not a number"));
}

double ScriptValue::toDouble() const
{
    return toArithmetic().m_double;
}

int32_t ScriptValue::toLong() const
{
    const ScriptValue a = toArithmetic();
    // A Long passes unchanged; a Double goes through Vb::clng, and an empty result means it is out
    // of range and becomes the Overflow error.
    if (a.m_type == Type::Long)
        return a.m_long;
    if (const auto l = Vb::clng(a.m_double))
        return *l;
    throw ScriptError(QStringLiteral("Overflow: %1 is not a Long").arg(numberText(a.m_double)));
}

QString ScriptValue::numberText(double d)
{
    const double a = std::fabs(d);
    // Zero, infinities, NaN and magnitudes from 1e-4 up to, but not including, 1e15 are written by
    // Vb::numberToText; everything else takes the exponent form below.
    if (a == 0.0 || !std::isfinite(d) || (a >= 1e-4 && a < 1e15))
        return Vb::numberToText(d);
    // d.ddddddddddddddE±xx, trailing zeros of the mantissa dropped.
    char buf[64];
    // Fourteen digits after the point give 15 significant digits; for 1e-5 this yields
    // "1.00000000000000e-05".
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        // Trailing zeros are stripped, and then a bare point: "1.00000000000000" becomes "1.",
        // then "1".
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    // stoi reads the sign as well, so "-05" gives -5 and "+20" gives 20.
    const int exponent = std::stoi(s.substr(e + 1));
    QString exp = QString::number(std::abs(exponent));
    // The exponent is padded to two digits, so -5 gives "1E-05". Three-digit exponents stay as
    // they are.
    if (exp.size() < 2)
        exp.prepend(QLatin1Char('0'));
    return QString::fromLatin1(mantissa.c_str()) + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + exp;
}

QString ScriptValue::toText() const
{
    switch (m_type) {
    case Type::Empty:
        return QString();
    case Type::Boolean:
        return m_long ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Long:
        return QString::number(m_long);
    case Type::Double:
        return numberText(m_double);
    case Type::String:
        return m_text;
    case Type::Null:
        throw ScriptError(QStringLiteral("Invalid use of Null"));
    case Type::Object:
        break;
    }
    throw ScriptError(QStringLiteral("Type mismatch: an object has no text"));
}

bool ScriptValue::toCondition() const
{
    switch (m_type) {
    case Type::Empty:
    case Type::Null:
        return false;
    case Type::Boolean:
    case Type::Long:
        return m_long != 0;
    case Type::Double:
        return m_double != 0.0;
    case Type::String:
        // Both words are matched without regard to case before any number is tried.
        if (m_text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (m_text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return toDouble() != 0.0;
    case Type::Object:
        break;
    }
    throw ScriptError(QStringLiteral("Type mismatch: an object is no condition"));
}
