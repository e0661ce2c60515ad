/*
 * Walks the parsed tree directly. run registers a unit's classes and procedures, then executes its
 * statements through exec, which charges a step and places unplaced errors at the statement's
 * line. Expressions go through eval. A name is looked up first as the function's result, then in
 * the locals, the current object's fields and properties, the globals, and finally the procedures
 * and built-ins. A call points m_frame at a Frame on the native stack and restores the previous
 * one on every exit. ScriptBudget::Level bounds nesting depth, and Exit statements travel upward
 * as Flow values.
 */
#include "ScriptInterpreter.h"

#include "ScriptBuiltins.h"
#include "ScriptError.h"
#include "ScriptObject.h"
#include "ScriptOperators.h"

#include <algorithm>

using namespace ScriptAst;

namespace
{

QString nameOf(const Expr &e)
{
    // Only a name or member has a spelling to quote; any other expression is called "the value" in
    // messages.
    return e.kind == Expr::Kind::Name || e.kind == Expr::Kind::Member ? e.spelled : QStringLiteral("the value");
}

const std::pair<QString, bool> *fieldOf(const ClassDef &cls, const QString &name)
{
    // A linear search over the declared fields that returns the (name, is public) pair, or nullptr
    // if the field is absent.
    const auto it = std::find_if(cls.fields.begin(), cls.fields.end(), [&](const auto &f) { return f.first == name; });
    return it == cls.fields.end() ? nullptr : &*it;
}

} // namespace

ScriptInterpreter::ScriptInterpreter(ScriptLimits limits) : m_budget(limits)
{
}

ScriptInterpreter::~ScriptInterpreter()
{
    // Resets here too, so that object cycles are broken before the interpreter goes away.
    reset();
}

void ScriptInterpreter::reset()
{
    // Fields are cleared before the weak list is dropped, so objects that hold each other through
    // fields lose those shared references and can be freed.
    for (const auto &weak : m_objects)
        if (const auto o = weak.lock())
            o->fields.clear();
    m_objects.clear();
    m_globals.clear();
    m_procedures.clear();
    m_classes.clear();
    m_budget.restart();
}

QString ScriptInterpreter::currentSource() const
{
    // Inside a procedure, errors are placed in the source that defined it rather than the one now
    // running.
    return m_frame ? m_frame->procedure->source : m_topSource;
}

void ScriptInterpreter::run(const Unit &unit, const QString &source)
{
    // Definitions are registered before any statement runs, so a statement may call a procedure
    // defined below it. A later unit using the same name replaces the earlier one.
    for (const auto &cls : unit.classes)
        m_classes.insert(cls->name, cls);
    for (const auto &proc : unit.procedures)
        m_procedures.insert(proc->name, proc);
    m_topSource = source;
    execBlock(unit.statements);
}

ScriptValue ScriptInterpreter::evaluate(const Expr &e, const QString &source)
{
    m_topSource = source;
    try {
        return eval(e);
    } catch (const ScriptError &error) {
        if (error.hasPlace())
            throw;
        // An unplaced error from the expression is placed at the expression's own line.
        throw error.placedAt(e.line, source);
    }
}

ScriptInterpreter::Flow ScriptInterpreter::execBlock(const Block &block)
{
    for (const auto &s : block) {
        const Flow flow = exec(*s);
        // Exit For or an Exit of a procedure stops the block and is passed up to the enclosing For
        // or call.
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

ScriptInterpreter::Flow ScriptInterpreter::exec(const Stmt &s)
{
    try {
        // Every statement costs one step before it runs, so a long loop ends at the step limit.
        m_budget.step();
        return execStatement(s);
    } catch (const ScriptError &error) {
        if (error.hasPlace())
            throw;
        // The innermost failing statement places the error; outer statements see hasPlace and
        // rethrow it unchanged.
        throw error.placedAt(s.line, currentSource());
    }
}

ScriptInterpreter::Flow ScriptInterpreter::execStatement(const Stmt &s)
{
    switch (s.kind) {
    case Stmt::Kind::Dim:
        for (const QString &name : s.names) {
            // Dim declares into the locals inside a call and into the globals otherwise. A name
            // already there keeps its value, so a repeated Dim does not reset it.
            QHash<QString, ScriptValue> &scope = m_frame ? m_frame->locals : m_globals;
            if (!scope.contains(name))
                scope.insert(name, ScriptValue());
        }
        return Flow::Normal;
    case Stmt::Kind::Assign: {
        const ScriptValue v = eval(*s.value);
        // A plain assignment refuses an object and Set below requires one, so each form is checked
        // for the kind of value it carries.
        if (v.isObject())
            throw ScriptError(QStringLiteral("An object is assigned with Set: '%1'").arg(nameOf(*s.target)));
        assign(*s.target, v);
        return Flow::Normal;
    }
    case Stmt::Kind::Set: {
        const ScriptValue v = eval(*s.value);
        if (!v.isObject())
            throw ScriptError(QStringLiteral("Object required: Set '%1' takes an object").arg(nameOf(*s.target)));
        assign(*s.target, v);
        return Flow::Normal;
    }
    case Stmt::Kind::Call: {
        const Expr &t = *s.target;
        // "f(a)" keeps its arguments on the target, while "f a, b" keeps them on the statement.
        const auto &args = t.hasArgList ? t.args : s.args;
        if (t.kind == Expr::Kind::Member) {
            evalMember(t, args);
        } else {
            ScriptBudget::Level level(m_budget);
            // wantValue is false, so a Sub may be called as a statement.
            callByName(t.name, t.spelled, evalArgs(args), false);
        }
        return Flow::Normal;
    }
    case Stmt::Kind::If: {
        ScriptBudget::Level level(m_budget);
        // Conditions are tried in order, and only the block of the first true one runs.
        for (size_t i = 0; i < s.conditions.size(); ++i)
            if (eval(*s.conditions[i]).toCondition())
                return execBlock(s.blocks[i]);
        return s.hasElse ? execBlock(s.elseBlock) : Flow::Normal;
    }
    case Stmt::Kind::Select: {
        ScriptBudget::Level level(m_budget);
        const ScriptValue subject = eval(*s.value);
        for (size_t i = 0; i < s.caseValues.size(); ++i)
            for (const auto &value : s.caseValues[i]) {
                // An empty result from compare counts as no match; only equality runs a case.
                const auto c = ScriptOperators::compare(subject, eval(*value), m_budget);
                if (c && *c == 0)
                    return execBlock(s.blocks[i]);
            }
        return s.hasElse ? execBlock(s.elseBlock) : Flow::Normal;
    }
    case Stmt::Kind::For:
        return execFor(s);
    case Stmt::Kind::ExitFor:
        return Flow::ExitFor;
    case Stmt::Kind::ExitProcedure:
        return Flow::ExitProcedure;
    }
    return Flow::Normal;
}

ScriptInterpreter::Flow ScriptInterpreter::execFor(const Stmt &s)
{
    ScriptBudget::Level level(m_budget);
    const QString &counter = s.names.front();
    const ScriptValue start = eval(*s.value).toArithmetic();
    const ScriptValue limit = eval(*s.limit).toArithmetic();
    const ScriptValue step = s.step ? eval(*s.step).toArithmetic() : ScriptValue::integer(1);
    // The direction is fixed once from the sign of the step, so For i = 3 To 1 Step -1 runs with
    // 3, 2 and 1, then stops when 0 < 1.
    const bool up = step.doubleValue() >= 0;
    *variable(counter, true) = start;
    for (;;) {
        // The counter is read again on each pass, so an assignment to it in the body changes the
        // iteration.
        const ScriptValue current = variable(counter, true)->toArithmetic();
        // For i = 1 To 3 runs with 1, 2 and 3, and stops when 4 > 3.
        if (up ? current.doubleValue() > limit.doubleValue() : current.doubleValue() < limit.doubleValue())
            return Flow::Normal;
        const Flow flow = execBlock(s.blocks.front());
        // Exit For ends only this loop, while the Exit of a procedure is passed upward.
        if (flow == Flow::ExitFor)
            return Flow::Normal;
        if (flow == Flow::ExitProcedure)
            return flow;
        // The increment costs a step of its own and uses the script's Add operator, so the
        // counter's type follows that operator's rules.
        m_budget.step();
        const ScriptValue next = ScriptOperators::binary(Op::Add, *variable(counter, true), step, m_budget);
        *variable(counter, true) = next;
    }
}

ScriptInterpreter::Args ScriptInterpreter::evalArgs(const std::vector<std::unique_ptr<Expr>> &args)
{
    Args values;
    values.reserve(args.size());
    for (const auto &a : args)
        values.push_back(eval(*a));
    return values;
}

ScriptValue ScriptInterpreter::eval(const Expr &e)
{
    switch (e.kind) {
    case Expr::Kind::Literal:
        return e.value;
    case Expr::Kind::Name:
        return evalName(e);
    case Expr::Kind::Member:
        return evalMember(e, e.args);
    case Expr::Kind::New:
        return newObject(e);
    case Expr::Kind::Unary: {
        ScriptBudget::Level level(m_budget);
        return ScriptOperators::unary(e.op, eval(*e.left));
    }
    case Expr::Kind::Binary: {
        ScriptBudget::Level level(m_budget);
        // The left operand is evaluated before the right, so calls inside them take effect from
        // left to right.
        const ScriptValue a = eval(*e.left);
        return ScriptOperators::binary(e.op, a, eval(*e.right), m_budget);
    }
    }
    return ScriptValue();
}

ScriptValue ScriptInterpreter::evalName(const Expr &e)
{
    ScriptBudget::Level level(m_budget);
    // With parentheses the name is always called; a bare name is looked up as a variable first.
    if (e.hasArgList)
        return callByName(e.name, e.spelled, evalArgs(e.args), true);
    if (m_frame) {
        // Inside a Function or Property Get, its own name reads the result being built.
        if (m_frame->procedure->givesValue() && e.name == m_frame->procedure->name)
            return m_frame->result;
        if (const auto it = m_frame->locals.constFind(e.name); it != m_frame->locals.constEnd())
            return it.value();
        if (m_frame->self) {
            if (const auto it = m_frame->self->fields.constFind(e.name); it != m_frame->self->fields.constEnd())
                return it.value();
            // A property of the current object that has the same name is called with no arguments.
            if (m_frame->self->classDef().properties.contains(e.name))
                return callByName(e.name, e.spelled, {}, true);
        }
    }
    if (const auto it = m_globals.constFind(e.name); it != m_globals.constEnd())
        return it.value();
    // A bare procedure or built-in name is called with no arguments, so a Function without
    // parameters can be read without parentheses.
    if (m_procedures.contains(e.name) || ScriptBuiltins::find(e.name))
        return callByName(e.name, e.spelled, {}, true);
    // An undeclared name reads as Empty.
    return ScriptValue();
}

ScriptValue ScriptInterpreter::callByName(const QString &name, const QString &spelled, const Args &args, bool wantValue)
{
    // Inside a method, the object's own properties shadow global procedures of the same name.
    if (m_frame && m_frame->self) {
        const auto &properties = m_frame->self->classDef().properties;
        if (const auto it = properties.constFind(name); it != properties.constEnd())
            return call(**it, args, m_frame->self);
    }
    if (const auto it = m_procedures.constFind(name); it != m_procedures.constEnd()) {
        // A Sub used where a value is needed is an error, but it is allowed as a statement.
        if (wantValue && !(*it)->givesValue())
            throw ScriptError(QStringLiteral("'%1' is a Sub and gives no value").arg(spelled));
        return call(**it, args, nullptr);
    }
    if (const ScriptBuiltins::Builtin *b = ScriptBuiltins::find(name)) {
        // A built-in's argument count is checked against its table range, while a script procedure
        // needs the exact count, which call checks.
        if (static_cast<int>(args.size()) < b->minArgs || static_cast<int>(args.size()) > b->maxArgs)
            throw ScriptError(QStringLiteral("Wrong number of arguments: '%1'").arg(spelled));
        return b->function(args, m_budget);
    }
    // The name exists as a variable, so the message says it is not a procedure rather than
    // unknown.
    if (variable(name, false))
        throw ScriptError(QStringLiteral("'%1' is not a procedure").arg(spelled));
    throw ScriptError(QStringLiteral("Unknown procedure '%1'").arg(spelled));
}

ScriptValue ScriptInterpreter::call(const Procedure &p, const Args &args, std::shared_ptr<ScriptObject> self)
{
    // The count is checked before the Level and the step, so a wrong call charges nothing.
    if (args.size() != p.params.size())
        throw ScriptError(QStringLiteral("Wrong number of arguments: '%1'").arg(p.spelled));
    ScriptBudget::Level level(m_budget);
    m_budget.step();
    Frame frame;
    frame.procedure = &p;
    frame.self = std::move(self);
    for (size_t i = 0; i < args.size(); ++i)
        frame.locals.insert(p.params[i], args[i]);
    // Restore puts back the caller's frame on every exit, including a thrown ScriptError, so
    // m_frame never keeps pointing at this destroyed Frame.
    struct Restore {
        Frame *&current;
        Frame *saved;
        ~Restore() { current = saved; }
    } restore{m_frame, m_frame};
    m_frame = &frame;
    execBlock(p.body);
    // The result stays Empty unless the body assigned to the procedure's name. An Exit of the
    // procedure ends execBlock early and is not passed further.
    return frame.result;
}

ScriptValue ScriptInterpreter::evalMember(const Expr &e, const std::vector<std::unique_ptr<Expr>> &args)
{
    ScriptBudget::Level level(m_budget);
    const ScriptValue target = eval(*e.left);
    if (!target.isObject())
        throw ScriptError(QStringLiteral("Object required: '%1'").arg(nameOf(*e.left)));
    const std::shared_ptr<ScriptObject> object = target.objectValue();
    if (!object)
        throw ScriptError(QStringLiteral("Object variable not set: '%1'").arg(nameOf(*e.left)));
    const ClassDef &cls = object->classDef();
    // `inside` is true while code runs in a method of this same object, which opens its private
    // properties and fields.
    const bool inside = m_frame && m_frame->self == object;
    // Properties are looked up before fields, so a property wins over a field of the same name.
    if (const auto it = cls.properties.constFind(e.name);
        it != cls.properties.constEnd() && ((*it)->isPublic || inside))
        return call(**it, evalArgs(args), object);
    if (const auto *field = fieldOf(cls, e.name); field && (field->second || inside)) {
        if (!args.empty())
            throw ScriptError(QStringLiteral("'%1' is not a procedure").arg(e.spelled));
        // value() is used instead of [] so that reading does not insert an entry.
        return object->fields.value(e.name);
    }
    throw ScriptError(QStringLiteral("Object doesn't support this property or method: '%1'").arg(e.spelled));
}

ScriptValue ScriptInterpreter::newObject(const Expr &e)
{
    const auto it = m_classes.constFind(e.name);
    if (it == m_classes.constEnd())
        throw ScriptError(QStringLiteral("Unknown class '%1'").arg(e.spelled));
    auto object = std::make_shared<ScriptObject>(*it);
    // Each declared field starts as Empty, so fields.value and the field lookups in variable find
    // it.
    for (const auto &field : (*it)->fields)
        object->fields.insert(field.first, ScriptValue());
    // Drop the dead entries now and then so a loop of New stays small.
    if (m_objects.size() >= 64 && m_objects.size() == m_objects.capacity())
        std::erase_if(m_objects, [](const auto &w) { return w.expired(); });
    // Only a weak reference is kept here, for reset to break cycles; the script's values own the
    // object.
    m_objects.push_back(object);
    m_budget.step();
    return ScriptValue::object(std::move(object));
}

ScriptValue *ScriptInterpreter::variable(const QString &name, bool create)
{
    if (m_frame) {
        // The same lookup order as evalName, so reading and writing a name reach the same storage.
        if (m_frame->procedure->givesValue() && name == m_frame->procedure->name)
            return &m_frame->result;
        if (const auto it = m_frame->locals.find(name); it != m_frame->locals.end())
            return &it.value();
        if (m_frame->self)
            if (const auto it = m_frame->self->fields.find(name); it != m_frame->self->fields.end())
                return &it.value();
    }
    if (const auto it = m_globals.find(name); it != m_globals.end())
        return &it.value();
    if (!create)
        return nullptr;
    // Assigned without Dim: a local inside a procedure, else a global.
    return m_frame ? &m_frame->locals[name] : &m_globals[name];
}

void ScriptInterpreter::assign(const Expr &target, const ScriptValue &value)
{
    if (target.kind == Expr::Kind::Name) {
        *variable(target.name, true) = value;
        return;
    }
    // The object part is evaluated first. Only a declared field can be written this way, never a
    // property.
    const ScriptValue holder = eval(*target.left);
    if (!holder.isObject() || !holder.objectValue())
        throw ScriptError(QStringLiteral("Object required: '%1'").arg(nameOf(*target.left)));
    const std::shared_ptr<ScriptObject> object = holder.objectValue();
    const bool inside = m_frame && m_frame->self == object;
    const auto *field = fieldOf(object->classDef(), target.name);
    if (!field || !(field->second || inside))
        throw ScriptError(QStringLiteral("Object doesn't support this property or method: '%1'").arg(target.spelled));
    // insert replaces the field's existing value, since newObject created every declared field.
    object->fields.insert(target.name, value);
}
