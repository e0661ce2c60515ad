#pragma once

#include "ScriptBudget.h"
#include "ScriptValue.h"

#include <QString>
#include <vector>

// The built-in functions the pages use: CLng, CInt, CDbl, CStr, Int, Abs,
// Round, Len, Left, Right, Mid, InStr, UCase, LCase, Trim, String, Space,
// Replace, IsNumeric, IsNull, IsEmpty, and HTMLEncode, which escapes < > & " '
// so that a text written into a page stays text.
namespace ScriptBuiltins
{

using Function = ScriptValue (*)(const std::vector<ScriptValue> &args, ScriptBudget &budget);

struct Builtin {
    int minArgs;
    int maxArgs;
    Function function;
};

// nullptr for a name (lower-cased) that is no built-in.
const Builtin *find(const QString &name);

} // namespace ScriptBuiltins
