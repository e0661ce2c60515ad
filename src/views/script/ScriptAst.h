#pragma once

#include "ScriptValue.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The parsed form of page scripts. Names are kept lower-cased (the language
// ignores letter case) beside their spelling for messages.
namespace ScriptAst
{

enum class Op {
    Pow,
    Negate,
    Identity,
    Mul,
    Div,
    IntDiv,
    Mod,
    Add,
    Sub,
    Concat,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Not,
    And,
    Or,
    Xor
};

struct Expr {
    enum class Kind { Literal, Name, Member, Unary, Binary, New };
    Kind kind = Kind::Literal;
    int line = 0;
    // Height of the tree below and with this node; bounded by the parser.
    int depth = 1;
    Op op = Op::Add;
    ScriptValue value;
    QString name;
    QString spelled;
    // Unary: left; Binary: left and right; Member: left is the object.
    std::unique_ptr<Expr> left;
    std::unique_ptr<Expr> right;
    // Written with parentheses after the name: f() calls, a bare f may read.
    bool hasArgList = false;
    std::vector<std::unique_ptr<Expr>> args;
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct Stmt {
    enum class Kind { Dim, Assign, Set, Call, If, Select, For, ExitFor, ExitProcedure };
    Kind kind = Kind::Call;
    int line = 0;
    // Dim: the names; For: the counter.
    std::vector<QString> names;
    // Assign, Set: target and value; Call: target and, for "f a, b", args;
    // Select: value is the tested expression; For: value, limit and step.
    std::unique_ptr<Expr> target;
    std::unique_ptr<Expr> value;
    std::unique_ptr<Expr> limit;
    std::unique_ptr<Expr> step;
    std::vector<std::unique_ptr<Expr>> args;
    // If: one condition per block, the Else block after them.
    // Select: one list of values per block. For: blocks[0] is the body.
    std::vector<std::unique_ptr<Expr>> conditions;
    std::vector<std::vector<std::unique_ptr<Expr>>> caseValues;
    std::vector<Block> blocks;
    bool hasElse = false;
    Block elseBlock;
};

struct Procedure {
    enum class Kind { Function, Sub, PropertyGet };
    Kind kind = Kind::Function;
    QString name;
    QString spelled;
    std::vector<QString> params;
    Block body;
    QString source;
    int line = 0;
    bool isPublic = true;
    bool givesValue() const { return kind != Kind::Sub; }
};

struct ClassDef {
    QString name;
    QString spelled;
    // Field name and whether it is public.
    std::vector<std::pair<QString, bool>> fields;
    QHash<QString, std::shared_ptr<const Procedure>> properties;
    int line = 0;
};

struct Unit {
    std::vector<std::shared_ptr<const Procedure>> procedures;
    std::vector<std::shared_ptr<const ClassDef>> classes;
    Block statements;
};

} // namespace ScriptAst
