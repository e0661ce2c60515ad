#pragma once

#include <QString>
#include <optional>

// The loosely typed value that settings, records and the view-data script pass
// around: Empty (never assigned), Null (absent), a number, a text or a date.
// Dates are days since 30 Dec 1899, as the stored files expect.
class Variant
{
  public:
    enum class Kind { Empty, Null, Number, Text, Date };

    Variant() = default;
    Variant(double v) : m_kind(Kind::Number), m_number(v) {}
    Variant(float v) : m_kind(Kind::Number), m_number(v) {}
    Variant(int v) : m_kind(Kind::Number), m_number(v) {}
    Variant(const QString &t) : m_kind(Kind::Text), m_text(t) {}
    Variant(const char *t) : m_kind(Kind::Text), m_text(QString::fromUtf8(t)) {}
    // The program's True is -1: a C++ bool would quietly become 1. Say which
    // number is meant (clsCollector::setItem takes a bool and stores -1 or 0).
    Variant(bool) = delete;
    template <typename T> Variant(const std::optional<T> &v) : Variant(v ? Variant(*v) : null()) {}

    static Variant null();
    static Variant date(double days);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isDate() const { return m_kind == Kind::Date; }
    // Number or date, or a text that reads as a number.
    bool isNumeric() const;

    // Empty and Null read as 0, a text as its number ("." decimals) or 0.
    double toDouble() const;
    float toSingle() const { return static_cast<float>(toDouble()); }
    std::optional<double> toOptional() const;
    // Empty reads as "", Null as "", numbers in their shortest round-trip form,
    // dates as "mm/dd/yyyy".
    QString toText() const;

    bool operator==(const Variant &o) const;
    bool operator!=(const Variant &o) const { return !(*this == o); }

  private:
    Kind m_kind = Kind::Empty;
    double m_number = 0.0;
    QString m_text;
};
