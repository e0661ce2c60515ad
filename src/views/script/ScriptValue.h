#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class ScriptObject;

// A value of the page scripts, VBScript's variant as far as the pages use it.
// The conversions throw ScriptError (without a place) where VBScript fails.
class ScriptValue
{
  public:
    enum class Type { Empty, Null, Boolean, Long, Double, String, Object };

    ScriptValue() = default;
    static ScriptValue null();
    static ScriptValue boolean(bool b);
    static ScriptValue integer(int32_t v);
    static ScriptValue number(double d);
    static ScriptValue text(QString s);
    // nullptr is Nothing.
    static ScriptValue object(std::shared_ptr<ScriptObject> o);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Type::Empty; }
    bool isNull() const { return m_type == Type::Null; }
    bool isString() const { return m_type == Type::String; }
    bool isObject() const { return m_type == Type::Object; }
    // Empty, Boolean, Long or Double: what arithmetic takes without reading a text.
    bool isNumberLike() const;

    bool booleanValue() const { return m_long != 0; }
    int32_t longValue() const { return m_long; }
    double doubleValue() const { return m_double; }
    const QString &stringValue() const { return m_text; }
    const std::shared_ptr<ScriptObject> &objectValue() const { return m_object; }

    // Long or Double for arithmetic: Empty is 0, True is -1, a text must read as
    // a number ("." decimals). Null and objects are errors.
    ScriptValue toArithmetic() const;
    double toDouble() const;
    // Rounded half to even and range checked.
    int32_t toLong() const;
    // Empty is "", numbers with "." decimals; Null and objects are errors.
    QString toText() const;
    // An If condition: Null, Empty and 0 are False; a text must read "True",
    // "False" or a number.
    bool toCondition() const;
    // A Double as VBScript writes it: up to 15 significant digits, "."
    // decimals, an exponent ("1E-05", "1E+15") only outside 1E-04 .. 1E+15.
    static QString numberText(double d);

  private:
    Type m_type = Type::Empty;
    int32_t m_long = 0;
    double m_double = 0.0;
    QString m_text;
    std::shared_ptr<ScriptObject> m_object;
};
