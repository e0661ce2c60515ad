/*
 * Declares a recursive-descent parser that walks a token vector with the cursor m_pos. parseUnit
 * reads a whole script and hands its source text on to parseProcedure and parseClass;
 * parseWholeExpression reads a single expression. Statement parsers pass a Context down, so each
 * nested block knows its procedure kind, its loop depth and whether it sits on a one-line If.
 * Expression parsing runs from parseExpression through parseBinary, parseOperand, parsePostfix and
 * parsePrimary. enter and leave count nesting depth in m_nesting.
 */
#pragma once

#include "ScriptAst.h"
#include "ScriptLexer.h"

#include <QString>
#include <memory>
#include <vector>

// Builds the tree of a script unit or of one expression; throws ScriptError
// at the first fault, with its line.
class ScriptParser
{
  public:
    // The parser owns the tokens it is given; nothing outside can change them while it reads.
    explicit ScriptParser(std::vector<ScriptToken> tokens);

    std::unique_ptr<ScriptAst::Unit> parseUnit(const QString &source);
    std::unique_ptr<ScriptAst::Expr> parseWholeExpression();

  private:
    using ExprPtr = std::unique_ptr<ScriptAst::Expr>;
    using StmtPtr = std::unique_ptr<ScriptAst::Stmt>;
    // What the statements being parsed stand in: which Exit is allowed, and
    // whether a one-line If is being read (Else ends a statement there).
    struct Context {
        ScriptAst::Procedure::Kind procedure = ScriptAst::Procedure::Kind::Sub;
        bool inProcedure = false;
        // Number of loops around the statement being read; it starts at zero outside any loop.
        int loops = 0;
        bool singleLine = false;
    };

    // Looks ahead without moving m_pos; ahead counts tokens past the current one.
    const ScriptToken &peek(int ahead = 0) const;
    const ScriptToken &next();
    bool atName(const char *word, int ahead = 0) const;
    bool atSymbol(const char *symbol) const;
    bool atStatementEnd(const Context &ctx) const;
    void expectName(const char *word);
    void expectSymbol(const char *symbol);
    void expectStatementEnd(const Context &ctx);
    QString expectIdentifier(QString *spelled = nullptr);
    // Throws and never returns, so a caller needs no value after calling it.
    [[noreturn]] void fail(const QString &message) const;
    [[noreturn]] void failUnexpected() const;
    void skipStatementEnds();

    // isPublic and kind come from the tokens already read before the procedure's own header.
    std::shared_ptr<ScriptAst::Procedure> parseProcedure(const QString &source, ScriptAst::Procedure::Kind kind,
                                                         bool isPublic);
    std::shared_ptr<ScriptAst::ClassDef> parseClass(const QString &source);
    ScriptAst::Block parseBlock(const Context &ctx);
    ScriptAst::Block parseLineStatements(const Context &ctx);
    StmtPtr parseStatement(const Context &ctx);
    StmtPtr parseIf(const Context &ctx);
    StmtPtr parseSelect(const Context &ctx);
    StmtPtr parseFor(const Context &ctx);
    StmtPtr parseExit(const Context &ctx);
    StmtPtr parseAssignOrCall(const Context &ctx);
    std::vector<QString> parseNameList();

    ExprPtr parseExpression();
    // minLevel is the lowest operator level this call may take, so tighter operators bind deeper
    // in the tree.
    ExprPtr parseBinary(int minLevel);
    ExprPtr parseOperand();
    ExprPtr finish(ExprPtr e);
    ExprPtr parsePostfix();
    ExprPtr parsePrimary();
    std::vector<ExprPtr> parseArgList();

    void enter();
    // Each leave must match one earlier enter, or m_nesting drifts and later depth checks go
    // wrong.
    void leave() { --m_nesting; }

    std::vector<ScriptToken> m_tokens;
    // Index of the current token in m_tokens.
    size_t m_pos = 0;
    int m_nesting = 0;
};
