/*
 * Implements Variant's conversions and comparison: text is read as a number through
 * Vb::parseNumber, and numbers and dates are written through Vb::numberToText and Vb::dateToText.
 */
#include "Variant.h"

#include "VbDate.h"
#include "VbMath.h"

// The constructors make only Empty, Number and Text, so Null and Date are made here by setting the
// kind directly.
Variant Variant::null()
{
    Variant v;
    v.m_kind = Kind::Null;
    return v;
}

Variant Variant::date(double days)
{
    Variant v;
    v.m_kind = Kind::Date;
    v.m_number = days;
    return v;
}

bool Variant::isNumeric() const
{
    if (m_kind == Kind::Number || m_kind == Kind::Date)
        return true;
    if (m_kind == Kind::Text)
        return Vb::parseNumber(m_text).has_value();
    return false;
}

double Variant::toDouble() const
{
    switch (m_kind) {
    case Kind::Number:
    case Kind::Date:
        return m_number;
    case Kind::Text:
        return Vb::parseNumber(m_text).value_or(0.0);
    default:
        return 0.0;
    }
}

std::optional<double> Variant::toOptional() const
{
    switch (m_kind) {
    case Kind::Number:
    case Kind::Date:
        return m_number;
    case Kind::Text:
        return Vb::parseNumber(m_text);
    default:
        return std::nullopt;
    }
}

QString Variant::toText() const
{
    switch (m_kind) {
    case Kind::Number:
        return Vb::numberToText(m_number);
    case Kind::Date:
        return Vb::dateToText(m_number);
    case Kind::Text:
        return m_text;
    default:
        return QString();
    }
}

bool Variant::operator==(const Variant &o) const
{
    // The kinds must match, so the number 1 and the text "1" differ, as do a date and a number of
    // equal value; two Empty or two Null values compare equal.
    if (m_kind != o.m_kind)
        return false;
    if (m_kind == Kind::Text)
        return m_text == o.m_text;
    return m_number == o.m_number;
}
