/*
 * A recursive-descent parser that turns the lexer's token vector into ScriptAst units or single
 * expressions. parseUnit reads top-level procedures, classes, Public or Private declarations and
 * statements. Statements go through parseStatement to one parser per keyword, each building a Stmt
 * node. Expressions go through precedence climbing in parseBinary, down to parseOperand,
 * parsePostfix and parsePrimary. A Context is copied down through nested blocks and decides which
 * Exit forms and one-line If rules apply. enter bounds the nesting of blocks and operands, finish
 * bounds the depth of expression trees, and every error is thrown as ScriptError with a line
 * number.
 */
#include "ScriptParser.h"

#include "ScriptError.h"

#include <QSet>
#include <algorithm>

using namespace ScriptAst;

namespace
{

// Deep enough for any page; shallow enough that parsing and running stay far
// from the end of the stack.
constexpr int maxNesting = 100;
// Checked in finish against each node's depth, which counts the levels of the tree beneath it.
constexpr int maxExpressionDepth = 250;

// Lower-cased, because they are matched against the lexer's lower-cased token text.
// expectIdentifier rejects them as names, and parseStatement rejects them as the start of a
// statement.
const QSet<QString> &reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("and"),   QStringLiteral("byref"),    QStringLiteral("byval"),    QStringLiteral("call"),
        QStringLiteral("case"),  QStringLiteral("class"),    QStringLiteral("const"),    QStringLiteral("dim"),
        QStringLiteral("do"),    QStringLiteral("each"),     QStringLiteral("else"),     QStringLiteral("elseif"),
        QStringLiteral("empty"), QStringLiteral("end"),      QStringLiteral("exit"),     QStringLiteral("false"),
        QStringLiteral("for"),   QStringLiteral("function"), QStringLiteral("if"),       QStringLiteral("is"),
        QStringLiteral("let"),   QStringLiteral("loop"),     QStringLiteral("mod"),      QStringLiteral("new"),
        QStringLiteral("next"),  QStringLiteral("not"),      QStringLiteral("nothing"),  QStringLiteral("null"),
        QStringLiteral("or"),    QStringLiteral("private"),  QStringLiteral("property"), QStringLiteral("public"),
        QStringLiteral("redim"), QStringLiteral("rem"),      QStringLiteral("select"),   QStringLiteral("set"),
        QStringLiteral("step"),  QStringLiteral("sub"),      QStringLiteral("then"),     QStringLiteral("to"),
        QStringLiteral("true"),  QStringLiteral("wend"),     QStringLiteral("while"),    QStringLiteral("with"),
        QStringLiteral("xor")};
    return words;
}

// Statements of the language that the pages do without.
const QSet<QString> &unsupportedStatements()
{
    // parseStatement checks these before the general reserved-word test, so a statement starting
    // with Do or While reports that it is not supported rather than a bare syntax error.
    static const QSet<QString> words = {QStringLiteral("do"),   QStringLiteral("loop"),  QStringLiteral("while"),
                                        QStringLiteral("wend"), QStringLiteral("const"), QStringLiteral("redim"),
                                        QStringLiteral("with")};
    return words;
}

// The words at which parseBlock stops without consuming anything; the caller then checks that the
// closer is the one it needs. Case is among them so that each Case of a Select ends the block
// before it.
bool endsBlock(const ScriptToken &t)
{
    if (t.kind != ScriptToken::Kind::Name)
        return false;
    return t.text == QLatin1String("end") || t.text == QLatin1String("else") || t.text == QLatin1String("elseif") ||
           t.text == QLatin1String("next") || t.text == QLatin1String("case");
}

// Wording of a token for error messages; names appear as the script spelled them, not lower-cased.
QString describe(const ScriptToken &t)
{
    switch (t.kind) {
    case ScriptToken::Kind::Name:
        return QLatin1Char('\'') + t.spelled + QLatin1Char('\'');
    case ScriptToken::Kind::Number:
        return QStringLiteral("the number ") + t.number.toText();
    case ScriptToken::Kind::Text:
        return QStringLiteral("a text");
    case ScriptToken::Kind::Symbol:
        return QLatin1Char('\'') + t.text + QLatin1Char('\'');
    case ScriptToken::Kind::EndOfStatement:
        return t.colon ? QStringLiteral("':'") : QStringLiteral("the end of the line");
    case ScriptToken::Kind::EndOfInput:
        break;
    }
    return QStringLiteral("the end of the script");
}

// level 0 means the token is not a binary operator; a higher level binds tighter.
struct BinaryOperator {
    Op op;
    int level;
};

// Levels from loose to tight: Xor, Or, And, (Not), comparisons, &, + -, Mod,
// \, * /, (unary -), ^.
constexpr int notLevel = 4;
constexpr int comparisonLevel = 5;
constexpr int powerLevel = 12;

// Name operators are matched on the lower-cased text, so "MOD" and "Mod" both work. Any other
// token, including 'not' and ')', gets level 0, which ends the operand chain.
BinaryOperator binaryOperator(const ScriptToken &t)
{
    if (t.kind == ScriptToken::Kind::Name) {
        if (t.text == QLatin1String("xor"))
            return {Op::Xor, 1};
        if (t.text == QLatin1String("or"))
            return {Op::Or, 2};
        if (t.text == QLatin1String("and"))
            return {Op::And, 3};
        if (t.text == QLatin1String("mod"))
            return {Op::Mod, 8};
        return {Op::Add, 0};
    }
    if (t.kind != ScriptToken::Kind::Symbol)
        return {Op::Add, 0};
    static const std::pair<const char *, BinaryOperator> symbols[] = {{"=", {Op::Eq, comparisonLevel}},
                                                                      {"<>", {Op::Ne, comparisonLevel}},
                                                                      {"<", {Op::Lt, comparisonLevel}},
                                                                      {">", {Op::Gt, comparisonLevel}},
                                                                      {"<=", {Op::Le, comparisonLevel}},
                                                                      {">=", {Op::Ge, comparisonLevel}},
                                                                      {"&", {Op::Concat, 6}},
                                                                      {"+", {Op::Add, 7}},
                                                                      {"-", {Op::Sub, 7}},
                                                                      {"\\", {Op::IntDiv, 9}},
                                                                      {"*", {Op::Mul, 10}},
                                                                      {"/", {Op::Div, 10}},
                                                                      {"^", {Op::Pow, powerLevel}}};
    for (const auto &[symbol, op] : symbols)
        if (t.text == QLatin1String(symbol))
            return op;
    return {Op::Add, 0};
}

} // namespace

// Expects the lexer's output, which always ends with EndOfInput.
ScriptParser::ScriptParser(std::vector<ScriptToken> tokens) : m_tokens(std::move(tokens))
{
}

// Lookahead is clamped to the last token, so peeking past the end keeps returning EndOfInput.
const ScriptToken &ScriptParser::peek(int ahead) const
{
    return m_tokens[std::min(m_pos + static_cast<size_t>(ahead), m_tokens.size() - 1)];
}

// Returns the current token and advances, but never past the last one, so repeated calls at the
// end keep returning EndOfInput.
const ScriptToken &ScriptParser::next()
{
    const ScriptToken &t = m_tokens[m_pos];
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return t;
}

bool ScriptParser::atName(const char *word, int ahead) const
{
    const ScriptToken &t = peek(ahead);
    return t.kind == ScriptToken::Kind::Name && t.text == QLatin1String(word);
}

bool ScriptParser::atSymbol(const char *symbol) const
{
    return peek().kind == ScriptToken::Kind::Symbol && peek().text == QLatin1String(symbol);
}

// In a one-line If, Else also ends a statement, so "If a Then x = 1 Else x = 2" splits before
// Else.
bool ScriptParser::atStatementEnd(const Context &ctx) const
{
    const auto k = peek().kind;
    return k == ScriptToken::Kind::EndOfStatement || k == ScriptToken::Kind::EndOfInput ||
           (ctx.singleLine && atName("else"));
}

// The error line is that of the next token, which can differ from where the construct began.
void ScriptParser::fail(const QString &message) const
{
    throw ScriptError(message, peek().line);
}

void ScriptParser::failUnexpected() const
{
    fail(QStringLiteral("Syntax error: unexpected %1").arg(describe(peek())));
}

void ScriptParser::expectName(const char *word)
{
    if (!atName(word))
        fail(QStringLiteral("Expected '%1' but found %2").arg(QLatin1String(word), describe(peek())));
    next();
}

void ScriptParser::expectSymbol(const char *symbol)
{
    if (!atSymbol(symbol))
        fail(QStringLiteral("Expected '%1' but found %2").arg(QLatin1String(symbol), describe(peek())));
    next();
}

void ScriptParser::expectStatementEnd(const Context &ctx)
{
    if (!atStatementEnd(ctx))
        fail(QStringLiteral("Expected the end of the statement but found %1").arg(describe(peek())));
}

// Returns the lower-cased name; the spelling as written goes to spelled when one is asked for.
QString ScriptParser::expectIdentifier(QString *spelled)
{
    const ScriptToken &t = peek();
    if (t.kind != ScriptToken::Kind::Name || reservedWords().contains(t.text))
        fail(QStringLiteral("Expected a name but found %1").arg(describe(t)));
    if (spelled)
        *spelled = t.spelled;
    return next().text;
}

void ScriptParser::skipStatementEnds()
{
    while (peek().kind == ScriptToken::Kind::EndOfStatement)
        next();
}

// Counts the If, Select and For statements and the operands open at once, and is paired with leave
// on every path that returns. An error abandons the whole parse.
void ScriptParser::enter()
{
    if (++m_nesting > maxNesting)
        fail(QStringLiteral("The script is nested too deeply"));
}

// Procedure names and class names are checked for duplicates in separate sets, so in this loop a
// procedure and a class may share a name.
std::unique_ptr<Unit> ScriptParser::parseUnit(const QString &source)
{
    auto unit = std::make_unique<Unit>();
    QSet<QString> procedureNames;
    QSet<QString> classNames;
    const Context top;
    skipStatementEnds();
    while (peek().kind != ScriptToken::Kind::EndOfInput) {
        // Public or Private is a prefix only before Function, Sub or Class. Otherwise it starts a
        // declaration: "Private a, b" becomes a Dim statement, while "Public Property" fails
        // because 'property' is reserved.
        const bool prefixed = (atName("public") || atName("private")) &&
                              (atName("function", 1) || atName("sub", 1) || atName("class", 1));
        const bool isPublic = !(prefixed && atName("private"));
        if (prefixed)
            next();
        if (atName("function") || atName("sub")) {
            const int line = peek().line;
            const auto kind = atName("sub") ? Procedure::Kind::Sub : Procedure::Kind::Function;
            next();
            auto proc = parseProcedure(source, kind, isPublic);
            if (procedureNames.contains(proc->name))
                throw ScriptError(QStringLiteral("Name redefined: '%1'").arg(proc->spelled), line);
            procedureNames.insert(proc->name);
            unit->procedures.push_back(std::move(proc));
        } else if (atName("class")) {
            const int line = peek().line;
            auto cls = parseClass(source);
            if (classNames.contains(cls->name))
                throw ScriptError(QStringLiteral("Name redefined: '%1'").arg(cls->spelled), line);
            classNames.insert(cls->name);
            unit->classes.push_back(std::move(cls));
        } else if (atName("public") || atName("private")) {
            auto stmt = std::make_unique<Stmt>();
            stmt->kind = Stmt::Kind::Dim;
            stmt->line = next().line;
            stmt->names = parseNameList();
            unit->statements.push_back(std::move(stmt));
        } else {
            unit->statements.push_back(parseStatement(top));
        }
        // Every top-level item must be followed by a statement end; extra ends are skipped next.
        expectStatementEnd(top);
        skipStatementEnds();
    }
    return unit;
}

// Called once the Sub, Function or Property Get keywords are consumed. The parameter list is
// optional, so "Sub A" and "Sub A()" both parse. Parameters may be marked ByVal but not ByRef, and
// a repeated name is rejected.
std::shared_ptr<Procedure> ScriptParser::parseProcedure(const QString &source, Procedure::Kind kind, bool isPublic)
{
    auto proc = std::make_shared<Procedure>();
    proc->kind = kind;
    proc->source = source;
    proc->isPublic = isPublic;
    proc->line = peek().line;
    proc->name = expectIdentifier(&proc->spelled);
    if (atSymbol("(")) {
        next();
        while (!atSymbol(")")) {
            if (atName("byval"))
                next();
            else if (atName("byref"))
                fail(QStringLiteral("ByRef is not supported: parameters are passed by value"));
            QString spelled;
            const QString param = expectIdentifier(&spelled);
            if (std::find(proc->params.begin(), proc->params.end(), param) != proc->params.end())
                fail(QStringLiteral("Name redefined: '%1'").arg(spelled));
            proc->params.push_back(param);
            if (!atSymbol(","))
                break;
            next();
        }
        expectSymbol(")");
    }
    // A fresh Context, so only this procedure's kind decides which Exit statements are allowed,
    // and the loop count starts at zero.
    Context ctx;
    ctx.inProcedure = true;
    ctx.procedure = kind;
    expectStatementEnd(ctx);
    proc->body = parseBlock(ctx);
    const char *closer = kind == Procedure::Kind::Function ? "function"
                         : kind == Procedure::Kind::Sub    ? "sub"
                                                           : "property";
    // A missing or mismatched closer, as in "End Sub" closing a Function, is reported at the
    // procedure's first line.
    if (!atName("end") || !atName(closer, 1)) {
        const QString what = kind == Procedure::Kind::Function ? QStringLiteral("Function")
                             : kind == Procedure::Kind::Sub    ? QStringLiteral("Sub")
                                                               : QStringLiteral("Property");
        throw ScriptError(QStringLiteral("'%1 %2' has no 'End %1'").arg(what, proc->spelled), proc->line);
    }
    // Consumes End and the keyword after it.
    next();
    next();
    return proc;
}

// Consumes 'Class' and its name, then reads members until End Class. Fields come from Public,
// Private or Dim lines, and only Property Get is accepted as a method. Fields and properties share
// one name set, so a field cannot take a property's name. Fields keep their declared order and
// visibility.
std::shared_ptr<ClassDef> ScriptParser::parseClass(const QString &source)
{
    auto cls = std::make_shared<ClassDef>();
    cls->line = next().line;
    cls->name = expectIdentifier(&cls->spelled);
    const Context member;
    QSet<QString> names;
    // Used for properties; fields check the same set inline so they can report the line their
    // declaration began on.
    const auto claim = [&](const QString &name, const QString &spelled) {
        if (names.contains(name))
            fail(QStringLiteral("Name redefined: '%1'").arg(spelled));
        names.insert(name);
    };
    expectStatementEnd(member);
    skipStatementEnds();
    for (;;) {
        if (peek().kind == ScriptToken::Kind::EndOfInput)
            throw ScriptError(QStringLiteral("'Class %1' has no 'End Class'").arg(cls->spelled), cls->line);
        if (atName("end")) {
            if (!atName("class", 1))
                throw ScriptError(QStringLiteral("'Class %1' has no 'End Class'").arg(cls->spelled), cls->line);
            next();
            next();
            break;
        }
        bool isPublic = true;
        bool declared = false;
        if (atName("public") || atName("private") || atName("dim")) {
            // Dim and Public both make a public member; only Private hides one.
            isPublic = !atName("private");
            declared = true;
            next();
        }
        if (atName("property")) {
            next();
            // 'get' is not a reserved word, so it is matched here as an ordinary name.
            if (!atName("get"))
                fail(QStringLiteral("A class holds only fields and Property Get"));
            next();
            auto prop = parseProcedure(source, Procedure::Kind::PropertyGet, isPublic);
            const QString name = prop->name;
            claim(name, prop->spelled);
            cls->properties.insert(name, std::move(prop));
        } else if (!declared) {
            fail(QStringLiteral("A class holds only fields and Property Get, not %1").arg(describe(peek())));
        } else {
            const int line = peek().line;
            for (const QString &field : parseNameList()) {
                if (names.contains(field))
                    throw ScriptError(QStringLiteral("Name redefined: '%1'").arg(field), line);
                names.insert(field);
                cls->fields.emplace_back(field, isPublic);
            }
        }
        expectStatementEnd(member);
        skipStatementEnds();
    }
    return cls;
}

// Reads one name or more, separated by commas. A '(' after a name, as in "Dim a(3)", is rejected.
std::vector<QString> ScriptParser::parseNameList()
{
    std::vector<QString> names;
    for (;;) {
        names.push_back(expectIdentifier());
        if (atSymbol("("))
            fail(QStringLiteral("Arrays are not supported"));
        if (!atSymbol(","))
            return names;
        next();
    }
}

// Leading statement ends are skipped, and a block may be empty. The closer that stops it is left
// in place for the caller.
Block ScriptParser::parseBlock(const Context &ctx)
{
    Block block;
    skipStatementEnds();
    while (peek().kind != ScriptToken::Kind::EndOfInput && !endsBlock(peek())) {
        block.push_back(parseStatement(ctx));
        expectStatementEnd(ctx);
        skipStatementEnds();
    }
    return block;
}

// Reads the statements of a one-line If, separated by ':'. It stops at a line break, at Else, or
// after a trailing ':' that comes just before Else, as in "If a Then x = 1: Else y = 2".
Block ScriptParser::parseLineStatements(const Context &ctx)
{
    Block block;
    for (;;) {
        block.push_back(parseStatement(ctx));
        expectStatementEnd(ctx);
        // colon is false when the end came from a line break, or from a ':' run that included one;
        // either way the one-line If ends here.
        if (peek().kind != ScriptToken::Kind::EndOfStatement || !peek().colon)
            return block;
        next();
        if (atStatementEnd(ctx))
            return block;
    }
}

// t refers into m_tokens, which stays unchanged during parsing, so it remains valid after next().
ScriptParser::StmtPtr ScriptParser::parseStatement(const Context &ctx)
{
    const ScriptToken &t = peek();
    if (t.kind != ScriptToken::Kind::Name)
        failUnexpected();
    if (t.text == QLatin1String("dim")) {
        auto stmt = std::make_unique<Stmt>();
        stmt->kind = Stmt::Kind::Dim;
        stmt->line = next().line;
        stmt->names = parseNameList();
        return stmt;
    }
    if (t.text == QLatin1String("if"))
        return parseIf(ctx);
    if (t.text == QLatin1String("select"))
        return parseSelect(ctx);
    if (t.text == QLatin1String("for"))
        return parseFor(ctx);
    if (t.text == QLatin1String("exit"))
        return parseExit(ctx);
    // The rest is parsed as an assignment or a call, and then the keyword must fit: Call needs a
    // call, Set and Let need '='. So "Set x = New C" becomes a Set statement, while "Set f" fails
    // with "Expected '='".
    if (t.text == QLatin1String("call") || t.text == QLatin1String("set") || t.text == QLatin1String("let")) {
        const QString word = t.text;
        const int line = next().line;
        auto stmt = parseAssignOrCall(ctx);
        stmt->line = line;
        const bool isCall = word == QLatin1String("call");
        if (isCall != (stmt->kind == Stmt::Kind::Call))
            throw ScriptError(isCall ? QStringLiteral("Call takes a procedure, not an assignment")
                                     : QStringLiteral("Expected '=' after the name"),
                              line);
        if (word == QLatin1String("set"))
            stmt->kind = Stmt::Kind::Set;
        return stmt;
    }
    if (t.text == QLatin1String("function") || t.text == QLatin1String("sub") || t.text == QLatin1String("class"))
        fail(QStringLiteral("%1 is defined only at the top level of a script").arg(describe(t)));
    if (t.text == QLatin1String("public") || t.text == QLatin1String("private"))
        fail(QStringLiteral("%1 belongs at the top level of a script or in a class").arg(describe(t)));
    if (unsupportedStatements().contains(t.text))
        fail(QStringLiteral("%1 is not supported").arg(describe(t)));
    // Catches reserved words that cannot start a statement here, such as a stray Then or Loop.
    if (reservedWords().contains(t.text))
        failUnexpected();
    return parseAssignOrCall(ctx);
}

// The target is a postfix expression, so "a.b.c = 1" and "a.b(1)" both work. A target that already
// has an argument list cannot be assigned to, so "f(1) = 2" is rejected.
ScriptParser::StmtPtr ScriptParser::parseAssignOrCall(const Context &ctx)
{
    auto stmt = std::make_unique<Stmt>();
    stmt->line = peek().line;
    stmt->target = parsePostfix();
    if (stmt->target->kind != Expr::Kind::Name && stmt->target->kind != Expr::Kind::Member)
        throw ScriptError(QStringLiteral("Expected a statement"), stmt->line);
    if (atSymbol("=")) {
        if (stmt->target->hasArgList)
            fail(QStringLiteral("Cannot assign to a call"));
        next();
        stmt->kind = Stmt::Kind::Assign;
        stmt->value = parseExpression();
        return stmt;
    }
    stmt->kind = Stmt::Kind::Call;
    // Without parentheses the arguments follow the name, as in "f 1, 2". With parentheses nothing
    // more may follow, so "f(1), 2" fails at the statement-end check.
    if (!stmt->target->hasArgList && !atStatementEnd(ctx)) {
        for (;;) {
            stmt->args.push_back(parseExpression());
            if (!atSymbol(","))
                break;
            next();
        }
    }
    return stmt;
}

ScriptParser::StmtPtr ScriptParser::parseIf(const Context &ctx)
{
    auto stmt = std::make_unique<Stmt>();
    stmt->kind = Stmt::Kind::If;
    stmt->line = next().line;
    enter();
    stmt->conditions.push_back(parseExpression());
    expectName("then");
    // Only a line end right after Then chooses the block form; anything else on that line makes a
    // one-line If.
    const bool blockForm =
        peek().kind == ScriptToken::Kind::EndOfStatement || peek().kind == ScriptToken::Kind::EndOfInput;
    if (!blockForm) {
        Context line = ctx;
        line.singleLine = true;
        stmt->blocks.push_back(parseLineStatements(line));
        if (atName("else")) {
            next();
            stmt->hasElse = true;
            stmt->elseBlock = parseLineStatements(line);
        }
        leave();
        return stmt;
    }
    // A block If cannot sit inside a one-line If, although a one-line If inside one is accepted.
    if (ctx.singleLine)
        fail(QStringLiteral("Expected a statement after 'Then'"));
    stmt->blocks.push_back(parseBlock(ctx));
    for (;;) {
        // ElseIf and Else are taken only before Else. One found after Else ends the loop, and the
        // End If check then fails.
        if (atName("elseif") && !stmt->hasElse) {
            next();
            stmt->conditions.push_back(parseExpression());
            expectName("then");
            stmt->blocks.push_back(parseBlock(ctx));
        } else if (atName("else") && !stmt->hasElse) {
            next();
            stmt->hasElse = true;
            stmt->elseBlock = parseBlock(ctx);
        } else {
            break;
        }
    }
    // The error is reported at the If's own line, not at the token found.
    if (!atName("end") || !atName("if", 1))
        throw ScriptError(QStringLiteral("'If' has no 'End If'"), stmt->line);
    next();
    next();
    leave();
    return stmt;
}

// The case value lists and blocks are kept in parallel: caseValues[i] selects blocks[i]. Case Else
// goes to elseBlock and must come last, because the loop stops once it is seen. A statement before
// the first Case also ends up at the End Select error.
ScriptParser::StmtPtr ScriptParser::parseSelect(const Context &ctx)
{
    auto stmt = std::make_unique<Stmt>();
    stmt->kind = Stmt::Kind::Select;
    stmt->line = next().line;
    if (ctx.singleLine)
        fail(QStringLiteral("Select Case cannot stand in a one-line If"));
    enter();
    expectName("case");
    stmt->value = parseExpression();
    expectStatementEnd(ctx);
    skipStatementEnds();
    while (atName("case") && !stmt->hasElse) {
        next();
        if (atName("else")) {
            next();
            stmt->hasElse = true;
            stmt->elseBlock = parseBlock(ctx);
            continue;
        }
        std::vector<ExprPtr> values;
        for (;;) {
            values.push_back(parseExpression());
            if (!atSymbol(","))
                break;
            next();
        }
        stmt->caseValues.push_back(std::move(values));
        stmt->blocks.push_back(parseBlock(ctx));
    }
    if (!atName("end") || !atName("select", 1))
        throw ScriptError(QStringLiteral("'Select Case' has no 'End Select'"), stmt->line);
    next();
    next();
    leave();
    return stmt;
}

// Parses "For i = start To limit [Step s]". The variable goes into names[0], the start into value,
// and the body into blocks[0]. The body's Context counts one more loop, so Exit For is accepted
// inside it. Only a bare Next closes the loop, because the caller's statement-end check rejects
// "Next i".
ScriptParser::StmtPtr ScriptParser::parseFor(const Context &ctx)
{
    auto stmt = std::make_unique<Stmt>();
    stmt->kind = Stmt::Kind::For;
    stmt->line = next().line;
    if (ctx.singleLine)
        fail(QStringLiteral("For cannot stand in a one-line If"));
    if (atName("each"))
        fail(QStringLiteral("For Each is not supported"));
    enter();
    stmt->names.push_back(expectIdentifier());
    expectSymbol("=");
    stmt->value = parseExpression();
    expectName("to");
    stmt->limit = parseExpression();
    if (atName("step")) {
        next();
        stmt->step = parseExpression();
    }
    expectStatementEnd(ctx);
    Context body = ctx;
    ++body.loops;
    stmt->blocks.push_back(parseBlock(body));
    if (!atName("next"))
        throw ScriptError(QStringLiteral("'For' has no 'Next'"), stmt->line);
    next();
    leave();
    return stmt;
}

ScriptParser::StmtPtr ScriptParser::parseExit(const Context &ctx)
{
    auto stmt = std::make_unique<Stmt>();
    stmt->line = next().line;
    // Exit Function, Sub or Property is accepted only inside a procedure of that same kind; Exit
    // Property matches only Property Get.
    const auto procedureExit = [&](Procedure::Kind kind, const char *what) {
        if (!ctx.inProcedure || ctx.procedure != kind)
            fail(QStringLiteral("'Exit %1' outside a %1").arg(QLatin1String(what)));
        next();
        stmt->kind = Stmt::Kind::ExitProcedure;
    };
    if (atName("function")) {
        procedureExit(Procedure::Kind::Function, "Function");
    } else if (atName("sub")) {
        procedureExit(Procedure::Kind::Sub, "Sub");
    } else if (atName("property")) {
        procedureExit(Procedure::Kind::PropertyGet, "Property");
    } else if (atName("for")) {
        if (ctx.loops == 0)
            fail(QStringLiteral("'Exit For' outside a For"));
        next();
        stmt->kind = Stmt::Kind::ExitFor;
    } else {
        fail(QStringLiteral("Expected Function, Sub, Property or For after 'Exit'"));
    }
    return stmt;
}

// Level 1 is the loosest operator, Xor, so every operator can appear.
ScriptParser::ExprPtr ScriptParser::parseExpression()
{
    return parseBinary(1);
}

// A node's depth is one more than its deepest child among left, right and the arguments. So "a +
// b" has depth 2 and each further "+ x" adds one; a chain of about 250 operands throws.
ScriptParser::ExprPtr ScriptParser::finish(ExprPtr e)
{
    int depth = 0;
    for (const Expr *child : {e->left.get(), e->right.get()})
        if (child)
            depth = std::max(depth, child->depth);
    for (const auto &arg : e->args)
        depth = std::max(depth, arg->depth);
    e->depth = depth + 1;
    if (e->depth > maxExpressionDepth)
        throw ScriptError(QStringLiteral("The expression is too long"), e->line);
    return e;
}

// Precedence climbing: the right side is parsed at one level tighter, so operators of equal level
// group to the left. "a - b - c" is (a - b) - c, and "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2, which is 64.
ScriptParser::ExprPtr ScriptParser::parseBinary(int minLevel)
{
    ExprPtr left = parseOperand();
    for (;;) {
        const BinaryOperator b = binaryOperator(peek());
        // Stops at a token that is no operator, or at a looser operator that an outer call will
        // take.
        if (b.level == 0 || b.level < minLevel)
            return left;
        auto e = std::make_unique<Expr>();
        e->kind = Expr::Kind::Binary;
        e->op = b.op;
        e->line = next().line;
        e->left = std::move(left);
        e->right = parseBinary(b.level + 1);
        left = finish(std::move(e));
    }
}

ScriptParser::ExprPtr ScriptParser::parseOperand()
{
    enter();
    ExprPtr result;
    if (atName("not") || atSymbol("-") || atSymbol("+")) {
        auto e = std::make_unique<Expr>();
        e->kind = Expr::Kind::Unary;
        e->op = atName("not") ? Op::Not : atSymbol("-") ? Op::Negate : Op::Identity;
        e->line = next().line;
        // Not takes a whole comparison, a sign only what ^ binds.
        e->left = parseBinary(e->op == Op::Not ? comparisonLevel : powerLevel);
        result = finish(std::move(e));
    } else {
        result = parsePostfix();
    }
    leave();
    return result;
}

// Builds member chains left-nested, so "a.b.c" is (a.b).c. Any name may follow the '.', reserved
// words included, because only the token kind is checked.
ScriptParser::ExprPtr ScriptParser::parsePostfix()
{
    ExprPtr e = parsePrimary();
    while (atSymbol(".")) {
        next();
        const ScriptToken &t = peek();
        if (t.kind != ScriptToken::Kind::Name)
            fail(QStringLiteral("Expected a name after '.' but found %1").arg(describe(t)));
        auto member = std::make_unique<Expr>();
        member->kind = Expr::Kind::Member;
        member->line = t.line;
        member->name = t.text;
        member->spelled = t.spelled;
        next();
        member->left = std::move(e);
        if (atSymbol("(")) {
            member->hasArgList = true;
            member->args = parseArgList();
        }
        e = finish(std::move(member));
    }
    return e;
}

// Literal and New nodes return without finish. A parenthesised expression returns its inner node
// and adds no node or depth of its own.
ScriptParser::ExprPtr ScriptParser::parsePrimary()
{
    const ScriptToken &t = peek();
    auto e = std::make_unique<Expr>();
    e->line = t.line;
    switch (t.kind) {
    case ScriptToken::Kind::Number:
        e->value = next().number;
        return e;
    case ScriptToken::Kind::Text:
        e->value = ScriptValue::text(next().text);
        return e;
    case ScriptToken::Kind::Symbol:
        if (t.text == QLatin1String("(")) {
            next();
            ExprPtr inner = parseExpression();
            expectSymbol(")");
            return inner;
        }
        break;
    case ScriptToken::Kind::Name: {
        // These words are lexed as names, so they must be matched before the reserved-word test.
        static const std::pair<const char *, ScriptValue> literals[] = {{"true", ScriptValue::boolean(true)},
                                                                        {"false", ScriptValue::boolean(false)},
                                                                        {"null", ScriptValue::null()},
                                                                        {"empty", ScriptValue()},
                                                                        {"nothing", ScriptValue::object(nullptr)}};
        for (const auto &[word, value] : literals) {
            if (t.text == QLatin1String(word)) {
                next();
                e->value = value;
                return e;
            }
        }
        if (t.text == QLatin1String("new")) {
            next();
            e->kind = Expr::Kind::New;
            e->name = expectIdentifier(&e->spelled);
            return e;
        }
        // Any other reserved word here cannot start an expression and falls through to the error
        // below.
        if (reservedWords().contains(t.text))
            break;
        e->kind = Expr::Kind::Name;
        e->name = t.text;
        e->spelled = t.spelled;
        next();
        // A '(' after a name is taken as its argument list even with a blank between, so "f (1)"
        // is a call with one argument.
        if (atSymbol("(")) {
            e->hasArgList = true;
            e->args = parseArgList();
        }
        return finish(std::move(e));
    }
    case ScriptToken::Kind::EndOfStatement:
    case ScriptToken::Kind::EndOfInput:
        fail(QStringLiteral("Expected an expression but found %1").arg(describe(t)));
    }
    // Reached for any symbol other than '(', such as ')' or '*' where an operand should be.
    failUnexpected();
}

// "()" gives an empty list; empty arguments, as in "f(1,,2)", fail because each one must be an
// expression.
std::vector<ScriptParser::ExprPtr> ScriptParser::parseArgList()
{
    std::vector<ExprPtr> args;
    expectSymbol("(");
    if (atSymbol(")")) {
        next();
        return args;
    }
    for (;;) {
        args.push_back(parseExpression());
        if (!atSymbol(","))
            break;
        next();
    }
    expectSymbol(")");
    return args;
}

// Parses text that should hold exactly one expression. Statement ends before and after it are
// allowed, and any other token left over is an error.
std::unique_ptr<Expr> ScriptParser::parseWholeExpression()
{
    skipStatementEnds();
    ExprPtr e = parseExpression();
    skipStatementEnds();
    if (peek().kind != ScriptToken::Kind::EndOfInput)
        fail(QStringLiteral("Expected the end of the expression but found %1").arg(describe(peek())));
    return e;
}
