/*
 * Declares the interpreter that runs parsed script units and evaluates single expressions, keeping
 * its state from one run to the next. That state is the global variables, the procedure and class
 * definitions by name, weak handles to every object made, and a pointer to the frame of the call
 * in progress. Executing a statement returns a Flow value, so that Exit For and Exit Function, Sub
 * or Property can stop the blocks that enclose them early. Each Frame groups one call's procedure,
 * object handle, locals and result.
 */
#pragma once

#include "ScriptAst.h"
#include "ScriptBudget.h"
#include "ScriptValue.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class ScriptObject;

// Runs parsed script units; the state behind ScriptEngine.
class ScriptInterpreter
{
  public:
    explicit ScriptInterpreter(ScriptLimits limits);
    ~ScriptInterpreter();

    void reset();
    void run(const ScriptAst::Unit &unit, const QString &source);
    ScriptValue evaluate(const ScriptAst::Expr &e, const QString &source);

  private:
    struct Frame {
        const ScriptAst::Procedure *procedure = nullptr;
        std::shared_ptr<ScriptObject> self;
        QHash<QString, ScriptValue> locals;
        ScriptValue result;
    };
    // How a statement finished: normally, by Exit For, or by leaving the procedure. exec and
    // execBlock return it so an exit can pass outward through nested blocks until something
    // handles it.
    enum class Flow { Normal, ExitFor, ExitProcedure };
    using Args = std::vector<ScriptValue>;

    Flow execBlock(const ScriptAst::Block &block);
    Flow exec(const ScriptAst::Stmt &s);
    Flow execStatement(const ScriptAst::Stmt &s);
    Flow execFor(const ScriptAst::Stmt &s);
    ScriptValue eval(const ScriptAst::Expr &e);
    ScriptValue evalName(const ScriptAst::Expr &e);
    ScriptValue evalMember(const ScriptAst::Expr &e, const std::vector<std::unique_ptr<ScriptAst::Expr>> &args);
    ScriptValue newObject(const ScriptAst::Expr &e);
    Args evalArgs(const std::vector<std::unique_ptr<ScriptAst::Expr>> &args);
    ScriptValue callByName(const QString &name, const QString &spelled, const Args &args, bool wantValue);
    ScriptValue call(const ScriptAst::Procedure &p, const Args &args, std::shared_ptr<ScriptObject> self);
    ScriptValue *variable(const QString &name, bool create);
    void assign(const ScriptAst::Expr &target, const ScriptValue &value);
    QString currentSource() const;

    ScriptBudget m_budget;
    QHash<QString, ScriptValue> m_globals;
    QHash<QString, std::shared_ptr<const ScriptAst::Procedure>> m_procedures;
    QHash<QString, std::shared_ptr<const ScriptAst::ClassDef>> m_classes;
    // Every object made since the last reset, so that reset can break the
    // cycles fields may form between them.
    std::vector<std::weak_ptr<ScriptObject>> m_objects;
    Frame *m_frame = nullptr;
    QString m_topSource;
};
