#pragma once

// The parser's state and its grammar functions, shared by the files that parse declarations,
// statements and expressions. Internal to the engine: the rest of the code calls parse().

#include <initializer_list>
#include <string>
#include <vector>

#include "vbscript/Ast.h"
#include "vbscript/Error.h"
#include "vbscript/Lexer.h"
#include "vbscript/Limits.h"

namespace quorvel::vbs {

// Whether a folded word is one of the language's reserved words.
bool isReserved(const std::string& word);

class Parser {
public:
    Parser(std::vector<Token> toks, CodeUnit& unit) : t_(std::move(toks)), u_(unit) {}

    void program();
    void expression();

private:
    // Counts nesting so that a pathological text ends in an error, not a native stack overflow.
    struct Nest {
        Parser& p;
        explicit Nest(Parser& parser) : p(parser) {
            if (++p.nesting_ > kMaxNesting) {
                throw ScriptError(err::OutOfStackSpace, errorDescription(err::OutOfStackSpace), p.line(), true);
            }
        }
        ~Nest() { --p.nesting_; }
    };

    // Token access.
    const Token& cur() const { return t_[p_]; }
    const Token& peek(std::size_t k = 1) const { return t_[std::min(p_ + k, t_.size() - 1)]; }
    bool at(Tok k) const { return cur().kind == k; }
    bool isWord(const char* w) const { return cur().kind == Tok::Ident && cur().name == w; }
    bool peekWord(std::size_t k, const char* w) const { return peek(k).kind == Tok::Ident && peek(k).name == w; }
    const Token& next() { return t_[p_ < t_.size() - 1 ? p_++ : p_]; }
    int line() const { return cur().line; }

    [[noreturn]] void error(int number) const { throw ScriptError(number, errorDescription(number), line(), true); }
    void expect(Tok k, int number);
    void expectWord(const char* w, int number);
    bool acceptWord(const char* w);
    bool atStatementEnd() const { return at(Tok::Newline) || at(Tok::End) || (singleLineIf_ && isWord("else")); }
    void endOfStatement();
    void skipNewlines();
    bool atBlockEnd(std::initializer_list<const char*> words) const;
    std::string identifier();
    NameExpr* nameExpr();
    Procedure* newProc(ProcKind kind, std::string name, std::string spelling, int line);
    // The nodes made so far; a body whose nodes since `mark` count for more than the step of its
    // turn or call gets a WorkStmt first.
    std::size_t nodesMade() const { return u_.exprs.size() + u_.stmts.size(); }
    void countLargeBody(Block& body, std::size_t mark, int ln);

    // Top level and declarations (ParseDeclarations.cpp).
    void topLevel(Block& body);
    void procedure(ClassDef* cls, bool isPublic, bool isDefault);
    void addClassProc(ClassDef* cls, Procedure* proc);
    void classDef();
    DimStmt* dimList(int ln);
    DimStmt* redim(int ln);
    ConstStmt* constStmt();

    // Statements (ParseStatements.cpp).
    void statementLine(Block& body);
    Block block(std::initializer_list<const char*> endWords);
    void statement(Block& body);
    void assignOrCall(Block& body, int ln);
    void markAssigned(Expr* target);
    IfStmt* ifStmt();
    void singleLineStatements(Block& body);
    SelectStmt* selectStmt();
    Stmt* forStmt();
    DoStmt* doStmt();
    int toLong(const Variant& v) const { return v.rawInt(); }

    // Expressions (ParseExpressions.cpp).
    Expr* callee(bool statement);
    bool groupEndsTarget() const;
    CallExpr* callArgs(Expr* target);
    Expr* expr();
    Expr* binary(int ln, BinOp op, Expr* l, Expr* r);
    Expr* binaryLevel(int level);
    bool binaryOperatorAt(int level, BinOp& op) const;
    Expr* notExpr();
    Expr* unaryExpr();
    Expr* powExpr();
    Expr* powOperand();
    Expr* postfixExpr();
    Expr* primary();

    std::vector<Token> t_;
    std::size_t p_ = 0;
    CodeUnit& u_;
    bool inProc_ = false;
    ProcKind procKind_ = ProcKind::Main;
    bool singleLineIf_ = false;
    int doDepth_ = 0;
    int forDepth_ = 0;
    int nesting_ = 0;
    int exprDepth_ = 0;  // expr() calls under way
    int operators_ = 0;  // binary operators in the outermost expression being parsed
};

}  // namespace quorvel::vbs
