#pragma once

#include "ScriptAst.h"
#include "ScriptBudget.h"
#include "ScriptValue.h"

#include <optional>

// VBScript's operators on values. Null spreads through them (except where
// And and Or can tell without it); errors are thrown without a place.
namespace ScriptOperators
{

ScriptValue binary(ScriptAst::Op op, const ScriptValue &a, const ScriptValue &b, ScriptBudget &budget);
ScriptValue unary(ScriptAst::Op op, const ScriptValue &a);
// -1, 0 or 1; nullopt when either side is Null. Numbers compare smaller than
// any text; Empty is 0 against a number and "" against a text.
std::optional<int> compare(const ScriptValue &a, const ScriptValue &b, ScriptBudget &budget);

} // namespace ScriptOperators
