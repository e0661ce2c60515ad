/*
 * Checks the script engine that runs view-data scripts and page templates. Each test either feeds
 * code to addCode, which parses and runs it, or evaluates an expression with eval. It then
 * compares the text written, or the ScriptError's message, line and source. The tables cover
 * operator precedence, number text, Null and Empty, conversions, string functions, statements,
 * parse and run faults, and resource limits. The last tests read back the golden company scripts
 * and run the pages' format procedure.
 */
#include "CommaLocale.h"
#include "ScriptEngine.h"
#include "ScriptError.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>

namespace
{

// The text a page would receive for `expression`, or "error: <message>".
QString written(ScriptEngine &engine, const QString &expression)
{
    // Only ScriptError is turned into text; any other exception leaves the test.
    try {
        return engine.eval(expression).toText();
    } catch (const ScriptError &e) {
        return QStringLiteral("error: ") + e.message();
    }
}

struct ExpressionCase {
    const char *expression;
    const char *text;
};

TEST(ScriptEngineTest, ExpressionsWriteAsVBScriptDoes)
{
    const ExpressionCase cases[] = {
        // precedence
        {"-2 ^ 2", "-4"},
        {"2 ^ 3 ^ 2", "64"},
        {"2 ^ -1", "0.5"},
        {"2 + 3 & 4", "54"},
        {"1 + 2 * 3 - 4 / 2", "5"},
        {"7 \\ 2 * 2", "1"},
        {"7 Mod 3 + 1", "2"},
        {"-7 Mod 3", "-1"},
        {"Not 1 = 2", "True"},
        {"1 < 2 And 2 < 1 Or True Xor True", "False"},
        // numbers: "." decimals, literals, Long overflow to Double, shortest text
        {"10.", "10"},
        {".5 + 1", "1.5"},
        {"0.1 + 0.2", "0.3"},
        {"1 / 3", "0.333333333333333"},
        {"2147483647 + 1", "2147483648"},
        {"0.00001", "1E-05"},
        {"0.0001", "0.0001"},
        {"1E15", "1E+15"},
        {"999999999999999", "999999999999999"},
        {"1.5 & \"\"", "1.5"},
        {"1 / 0", "error: Division by zero"},
        {"5 Mod 0", "error: Division by zero"},
        {"10 ^ 400", "error: Overflow"},
        // texts and mixed operands
        {"\"1\" + \"2\"", "12"},
        {"1 + \"2\"", "3"},
        {"\"a\" + 1", "error: Type mismatch: \"a\" is not a number"},
        {"Empty + \"x\"", "x"},
        {"Empty + Empty", "0"},
        {"True + 1", "0"},
        // comparisons: a number is smaller than any text, texts binary
        {"12.5 < \"N/A\"", "True"},
        {"12.5 = \"N/A\"", "False"},
        {"\"N/A\" > 1E300", "True"},
        {"\"abc\" < \"abd\"", "True"},
        {"\"a\" < \"B\"", "False"},
        {"Empty = 0", "True"},
        {"Empty = \"\"", "True"},
        {"1 = 1.0", "True"},
        // Null spreads; & reads it as ""; a written Null is an error
        {"Null & \"a\"", "a"},
        {"Empty & \"a\"", "a"},
        {"Null & Null", "error: Invalid use of Null"},
        {"Null + 1", "error: Invalid use of Null"},
        {"Null = Null", "error: Invalid use of Null"},
        {"False And Null", "False"},
        {"True Or Null", "True"},
        {"IsNull(True And Null)", "True"},
        {"5 And 3", "1"},
        {"Not 0", "-1"},
        // conversions: half to even, range checked
        {"CLng(2.5)", "2"},
        {"CLng(-2.5)", "-2"},
        {"CLng(3.5)", "4"},
        {"CLng(\"12.5\")", "12"},
        {"CLng(2147483648)", "error: Overflow: 2147483648 is not a Long"},
        {"CInt(-32768.5)", "-32768"},
        {"CInt(32767.5)", "error: Overflow: 32767.5 is not an Integer"},
        {"CLng(Null)", "error: Invalid use of Null"},
        {"CDbl(\"2.5\") * 2", "5"},
        {"CStr(1.25)", "1.25"},
        {"Int(-2.5)", "-3"},
        {"Abs(-3.25)", "3.25"},
        {"Round(2.5)", "2"},
        {"Round(2.675, 2)", "2.68"},
        {"Round(0.125, 2)", "0.12"},
        // texts
        {"Len(\"abc\") & Len(123)", "33"},
        {"Left(\"abcdef\", 2) & Right(\"abcdef\", 2) & Mid(\"abcdef\", 3, 2) & Mid(\"abcdef\", 5)", "abefcdef"},
        {"InStr(\"abcabc\", \"c\") & InStr(4, \"abcabc\", \"a\") & InStr(\"abc\", \"x\")", "340"},
        {"UCase(\"aB\") & LCase(\"aB\")", "ABab"},
        {"\"[\" & Trim(\"  a b  \") & \"]\"", "[a b]"},
        {"String(3, \"xy\") & Space(2) & String(2, 65)", "xxx  AA"},
        {"Replace(\"a-b-c\", \"-\", \"+\")", "a+b+c"},
        {"Left(\"abc\", -1)", "error: Invalid procedure call or argument: Left's length"},
        {"IsNumeric(\"12.5\") & IsNumeric(\"N/A\") & IsNumeric(Empty) & IsNumeric(Null)", "TrueFalseTrueFalse"},
        {"IsEmpty(neverSet) & IsEmpty(\"\")", "TrueFalse"},
        {"HTMLEncode(\"<b>Tom & Jerry's \"\"Q\"\"</SCRIPT>\")",
         "&lt;b&gt;Tom &amp; Jerry&#39;s &quot;Q&quot;&lt;/SCRIPT&gt;"},
        {"Len()", "error: Wrong number of arguments: 'Len'"},
        {"Execute(\"x = 1\")", "error: Unknown procedure 'Execute'"},
        {"CreateObject(\"Scripting.FileSystemObject\")", "error: Unknown procedure 'CreateObject'"},
    };
    // One engine evaluates every row. Worked rows: "True + 1" is 0 because True counts as -1. "-7
    // Mod 3" keeps the dividend's sign, giving -1. "5 And 3" is bitwise, giving 1. CLng and Round
    // go half to even, so 2.5 gives 2, 3.5 gives 4 and Round(0.125, 2) gives 0.12. The InStr
    // results 3, 4 and 0 join into "340".
    ScriptEngine engine;
    for (const auto &c : cases)
        EXPECT_EQ(written(engine, QString::fromUtf8(c.expression)), QString::fromUtf8(c.text)) << c.expression;
}

TEST(ScriptEngineTest, NumbersIgnoreTheMachinesLocale)
{
    // While comma is in scope, the engine still reads "2.25" with a dot and does not treat "1,5"
    // as a number.
    CommaDecimalLocale comma;
    ScriptEngine engine;
    EXPECT_EQ(written(engine, QStringLiteral("1.5 + CDbl(\"2.25\") & \"\"")), QStringLiteral("3.75"));
    EXPECT_EQ(written(engine, QStringLiteral("IsNumeric(\"1,5\")")), QStringLiteral("False"));
}

struct ScriptCase {
    const char *code;
    const char *expression;
    const char *text;
};

TEST(ScriptEngineTest, StatementsRunAsVBScriptDoes)
{
    // Each row runs code and then evaluates an expression over what it left. For example, "For i =
    // 3 To 1 Step -1" appends 3, 2 and 1, and leaves i one step past the end, at 0.
    const ScriptCase cases[] = {
        // a class with fields and Property Get, read through a member chain
        {"Class Box\r\nPublic inner\r\nProperty Get size\r\n size = 5\r\nEnd Property\r\nEnd Class\r\n"
         "Dim b\r\nSet b = New Box\r\nSet b.inner = New Box",
         "b.size + b.inner.size", "10"},
        // procedures are defined before any statement runs
        {"x = f()\nFunction f()\n f = 7\nEnd Function", "x", "7"},
        // a bare name calls a procedure without arguments
        {"Function greeting\n greeting = \"hi\"\nEnd Function", "greeting & \"!\"", "hi!"},
        // the three ways to call a Sub
        {"Dim t\nSub add(a)\n t = t & a\nEnd Sub\nadd \"a\"\nCall add(\"b\")\nadd(\"c\")", "t", "abc"},
        // parameters by value
        {"Sub change(a)\n a = 5\nEnd Sub\nx = 1\nchange x", "x", "1"},
        // undeclared names in a procedure are local, declared globals are shared
        {"Dim g\nFunction f()\n y = 3\n g = 4\n f = y\nEnd Function\nz = f()", "IsEmpty(y) & z & g", "True34"},
        // the function's name holds its result
        {"Function f(a)\n f = a\n f = f & \"!\"\nEnd Function", "f(\"x\")", "x!"},
        {"Function f(n)\n If n <= 1 Then\n  f = 1\n Else\n  f = n * f(n - 1)\n End If\nEnd Function", "f(5)", "120"},
        {"Function f(a)\n f = \"early\"\n If a Then Exit Function\n f = \"late\"\nEnd Function", "f(True) & f(False)",
         "earlylate"},
        {"Select Case \"b\"\nCase \"a\", \"b\"\n r = 1\nCase Else\n r = 2\nEnd Select", "r", "1"},
        {"Select Case 3\nCase 1\n r = 1\nCase Else\n r = 2\nEnd Select", "r", "2"},
        {"For i = 3 To 1 Step -1\n s = s & i\nNext", "s & \"/\" & i", "321/0"},
        {"For i = 1 To 10\n If i = 3 Then Exit For\nNext", "i", "3"},
        {"For i = 0 To 1 Step 0.5\n s = s & i & \" \"\nNext", "s", "0 0.5 1 "},
        {"If 1 > 2 Then a = 1 : b = 2 Else a = 3 : b = 4", "a & b", "34"},
        {"x = 5\nIf x < 3 Then\n r = \"low\"\nElseIf x < 10 Then\n r = \"mid\"\nElse\n r = \"high\"\nEnd If", "r",
         "mid"},
        {"If Null Then r = 1 Else r = 2", "r", "2"},
        {"If \"True\" Then r = 1", "r", "1"},
        // comments, Rem, ":" and " _"
        {"x = 1 ' one\r\nRem two\r\ny = 2 + _\r\n 3 : z = x + y", "z", "6"},
        // names in any letter case
        {"DIM X\nx = 2\nFUNCTION Twice\n twice = X * 2\nEND FUNCTION", "TWICE", "4"},
        {"s = \"say \"\"hi\"\"\"", "s", "say \"hi\""},
        {"Set o = Nothing", "IsEmpty(o)", "False"},
    };
    for (const auto &c : cases) {
        // A fresh engine per case keeps one case's globals and procedures out of the next.
        ScriptEngine engine;
        try {
            engine.addCode(QString::fromUtf8(c.code));
        } catch (const ScriptError &e) {
            // A fault in the code fails only this case and skips its expression; the remaining
            // cases still run.
            ADD_FAILURE() << c.code << "\n" << e.what();
            continue;
        }
        EXPECT_EQ(written(engine, QString::fromUtf8(c.expression)), QString::fromUtf8(c.text)) << c.code;
    }
}

struct ErrorCase {
    const char *code;
    const char *message;
    int line;
};

TEST(ScriptEngineTest, FaultsNameTheirReasonAndLine)
{
    const ErrorCase cases[] = {
        {"x = 1\ny = foo(1)", "Unknown procedure 'foo'", 2},
        {"x = 1\nIf x Then\n y = 2\n", "'If' has no 'End If'", 2},
        {"Function f()\n If 1 Then\n  f = 1\nEnd Function", "'If' has no 'End If'", 2},
        {"For i = 1 To 2\n", "'For' has no 'Next'", 1},
        {"Class c\n Property Get p\n  p = 1\n End Property\n", "'Class c' has no 'End Class'", 1},
        {"x = \"abc\ny = 1", "Unterminated string constant", 1},
        {"\r\n\r\nx = 1 / 0", "Division by zero", 3},
        {"Set o = New Nowhere", "Unknown class 'Nowhere'", 1},
        {"Function f(n)\n f = f(n + 1)\nEnd Function\nx = f(1)", "Out of stack space: calls nested too deeply", 2},
        {"x = company.cname", "Object required: 'company'", 1},
        {"x = (1 + 2", "Expected ')' but found the end of the line", 1},
        {"x = 1 +", "Expected an expression but found the end of the line", 1},
        {"Class c\nEnd Class\nSet o = New c\nx = o.missing",
         "Object doesn't support this property or method: 'missing'", 4},
        {"Class c\nEnd Class\nx = New c", "An object is assigned with Set: 'x'", 3},
        {"Set x = 5", "Object required: Set 'x' takes an object", 1},
        {"Sub s\nEnd Sub\nx = s", "'s' is a Sub and gives no value", 3},
        {"Function f\nEnd Function\nFunction F\nEnd Function", "Name redefined: 'F'", 3},
        {"Sub s(ByRef a)\nEnd Sub", "ByRef is not supported: parameters are passed by value", 1},
        {"Exit For", "'Exit For' outside a For", 1},
        {"Do While True\nLoop", "'Do' is not supported", 1},
        {"x = 1 # 2", "Invalid character '#'", 1},
        {"x = 1E999", "Overflow: the number 1E999 is too large", 1},
    };
    for (const auto &c : cases) {
        ScriptEngine engine;
        try {
            // The second argument names the source, and each ScriptError must carry that name
            // back.
            engine.addCode(QString::fromUtf8(c.code), QStringLiteral("TEST"));
            // Reaching this line means addCode accepted code that should have faulted.
            ADD_FAILURE() << "no error for:\n" << c.code;
        } catch (const ScriptError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.code;
            EXPECT_EQ(e.line(), c.line) << c.code;
            EXPECT_EQ(e.source(), QStringLiteral("TEST")) << c.code;
        }
    }
}

TEST(ScriptEngineTest, LimitsStopARunawayScript)
{
    ScriptLimits limits;
    limits.steps = 10000;
    limits.textLength = 4096;
    const ErrorCase cases[] = {
        {"For i = 1 To 2 Step 0\nNext", "The script ran too long and was stopped after 10000 steps", 1},
        {"Sub s\n s\nEnd Sub\ns", "Out of stack space: calls nested too deeply", 2},
        {"x = \"ab\"\nFor i = 1 To 20\n x = x & x\nNext", "A text of more than 4096 characters is too long", 3},
        {"x = Space(5000)", "A text of more than 4096 characters is too long", 1},
    };
    for (const auto &c : cases) {
        // The limits are given at construction and hold for everything this engine runs.
        ScriptEngine engine(limits);
        try {
            engine.addCode(QString::fromUtf8(c.code));
            ADD_FAILURE() << "no error for:\n" << c.code;
        } catch (const ScriptError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.code;
            EXPECT_EQ(e.line(), c.line) << c.code;
        }
    }
}

TEST(ScriptEngineTest, CodeStaysUntilReset)
{
    ScriptEngine engine;
    // VBSCRIPT is accepted here and VBScript is accepted below, while JScript is refused with a
    // ScriptError.
    engine.setLanguage(QStringLiteral("VBSCRIPT"));
    engine.addCode(QStringLiteral("Dim n\nn = 1\nFunction f\n f = \"one\"\nEnd Function"));
    // Later code runs against the globals left by earlier code, so n becomes 2. Its f replaces the
    // earlier one rather than raising Name redefined, which only a single addCode reports.
    engine.addCode(QStringLiteral("Function f\n f = \"two\"\nEnd Function\nn = n + 1"));
    EXPECT_EQ(written(engine, QStringLiteral("f & n")), QStringLiteral("two2"));
    // reset drops both the procedures and the variables, so n reads as Empty again.
    engine.reset();
    EXPECT_EQ(written(engine, QStringLiteral("f()")), QStringLiteral("error: Unknown procedure 'f'"));
    EXPECT_EQ(written(engine, QStringLiteral("IsEmpty(n)")), QStringLiteral("True"));
    EXPECT_THROW(engine.setLanguage(QStringLiteral("JScript")), ScriptError);
}

// The golden view-data scripts the worksheet writes: every property reads back
// as its value line says.
TEST(ScriptEngineTest, GoldenCompanyScriptsReadBack)
{
    // The properties checked in each golden script; any one missing from a script fails that case.
    const QStringList properties = {"cname",
                                    "ticker",
                                    "profitMarginTrend",
                                    "ignoreProfitMarginTrend",
                                    "ROEIndicator",
                                    "currentPrice",
                                    "totReturn",
                                    "riskIndex",
                                    "riskTargetPrice",
                                    "growthIndicator",
                                    "qualityIndicator",
                                    "efficiencyIndicator",
                                    "stabilitySales",
                                    "stabilityEPS",
                                    "historicalSalesGrowth",
                                    "historicalEPSGrowth",
                                    "returnTargetPrice",
                                    "buyPrice",
                                    "forcastLowPrice",
                                    "forcastHighPrice",
                                    "recentSalesGrowth",
                                    "recentEPSGrowth",
                                    "PositiveEPSYears",
                                    "minimumGrowthRate",
                                    "desiredGrowthRate",
                                    "hvr",
                                    "bigEnough",
                                    "oldEnough",
                                    "NoviceMode",
                                    "ShowBack",
                                    "rewardAtBuyPrice",
                                    "riskAtBuyPrice",
                                    "picNum"};
    for (const QString company : {"normal", "young", "losses"}) {
        QFile file(fixturePath(QStringLiteral("study/%1/Company.txt").arg(company)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString script = QString::fromUtf8(file.readAll());
        ScriptEngine engine;
        // The script is given the source name COMPANY.TXT, which any fault from it would carry.
        ASSERT_NO_THROW(engine.addCode(script, QStringLiteral("COMPANY.TXT"))) << company.toStdString();
        for (const QString &property : properties) {
            // A value line is a tab, the property, " = ", the literal and CRLF, matched without
            // regard to case.
            const QRegularExpression line(QStringLiteral("\t%1 = (.*)\r\n").arg(property),
                                          QRegularExpression::CaseInsensitiveOption);
            const QString literal = line.match(script).captured(1);
            ASSERT_FALSE(literal.isEmpty()) << property.toStdString();
            // Each property is read through company, the object the script must have set up by the
            // time it finishes.
            const ScriptValue v = engine.eval(QStringLiteral("company.") + property);
            // The literal decides the check. A quoted text must read back as that text with its
            // doubled quotes undoubled, e.g. "say ""x""" as say "x". A true or false literal must
            // read back as a Boolean, and anything else as the same double.
            if (literal.startsWith(QLatin1Char('"'))) {
                EXPECT_EQ(v.type(), ScriptValue::Type::String) << property.toStdString();
                EXPECT_EQ(v.stringValue(),
                          literal.mid(1, literal.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
            } else if (literal.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                       literal.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                EXPECT_EQ(v.type(), ScriptValue::Type::Boolean) << property.toStdString();
                EXPECT_EQ(v.booleanValue(), literal.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
            } else {
                EXPECT_EQ(v.toDouble(), literal.toDouble()) << property.toStdString() << " " << literal.toStdString();
            }
        }
    }
}

} // namespace

// The pages' number procedure, as the templates carry it: every number comes
// out as text, those past the range of a Long and the largest a study holds
// included.
TEST(ScriptEngineTest, ThePagesFormatProcedureWritesEveryNumber)
{
    // The template is found relative to the fixtures folder that the QUARRIN_FIXTURES macro names.
    QFile source(QStringLiteral(QUARRIN_FIXTURES "/../../resources/templates/shared/format.vbs"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    ScriptEngine engine;
    engine.setLanguage(QStringLiteral("VBScript"));
    engine.addCode(QString::fromUtf8(source.readAll()), QStringLiteral("format.vbs"));
    // Among the cases, a value under 1 has no leading zero, so 0.5 gives .50. The pair 21474836
    // and 21474837 lies on either side of 2147483647 / 100. The largest values come out in
    // exponent form, e.g. 3.30979700518287E+38 as 3.31E+38.
    const struct {
        const char *call;
        const char *text;
    } cases[] = {
        {"format(12.341, 2)", "12.35"},
        {"format(0.5, 2)", ".50"},
        {"format(-0.05, 2)", "-.05"},
        {"format(0, 2)", ".00"},
        {"format(48.35, 1)", "48.4"},
        {"format(21474836, 2)", "21474836.00"},
        {"format(21474837, 2)", "21474837.00"},
        {"format(30000000, 2)", "30000000.00"},
        {"format(-30000000, 2)", "-30000000.00"},
        {"format(9999999999999, 2)", "9999999999999.00"},
        {"format(1E+30, 1)", "1E+30"},
        {"format(-3E+38, 2)", "-3E+38"},
        {"format(3.30979700518287E+38, 1)", "3.31E+38"},
        {"format(10000000000000, 2)", "10000000000000"},
        {"format(1E+300, 2)", "1E+300"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(written(engine, QLatin1String(c.call)), QLatin1String(c.text)) << c.call;
}
