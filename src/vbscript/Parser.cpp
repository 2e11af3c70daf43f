// The parser's entry and its token helpers; the grammar is in ParseDeclarations.cpp,
// ParseStatements.cpp and ParseExpressions.cpp.
#include "vbscript/Parser.h"

#include <unordered_set>

#include "vbscript/ParserState.h"

namespace quorvel::vbs {

// The set is built on the first call. Lookups are case-sensitive, so the word must already be
// folded.
bool isReserved(const std::string& word) {
    static const std::unordered_set<std::string> words = {
        "and", "byref", "byval", "call", "case", "class", "const", "dim", "do", "each", "else",
        "elseif", "empty", "end", "eqv", "erase", "exit", "false", "for", "function",
        "if", "imp", "in", "is", "let", "loop", "me", "mod", "new", "next", "not", "nothing",
        "null", "on", "option", "or", "preserve", "private", "public", "redim", "rem",
        "select", "set", "sub", "then", "to", "true", "until", "wend", "while", "with", "xor",
    };
    return words.count(word) != 0;
}

// The parser takes ownership of the tokens. Program parses a whole script, and Expression parses a
// single expression.
void parse(std::vector<Token> tokens, CodeUnit& unit, ParseMode mode) {
    Parser p(std::move(tokens), unit);
    if (mode == ParseMode::Program) p.program();
    else p.expression();
}

void Parser::program() {
    Procedure* main = newProc(ProcKind::Main, "", "", 1);
    u_.main = main;
    skipNewlines();
    // Option Explicit is recognised only before the first statement; statement() rejects it
    // anywhere else.
    if (isWord("option")) {
        next();
        expectWord("explicit", err::SyntaxError);
        u_.optionExplicit = true;
        endOfStatement();
    }
    while (!at(Tok::End)) {
        // Skipping newlines can reach the text end, which is checked again before calling
        // topLevel.
        skipNewlines();
        if (at(Tok::End)) break;
        topLevel(main->body);
    }
}

void Parser::expression() {
    Procedure* main = newProc(ProcKind::Main, "", "", 1);
    u_.main = main;
    skipNewlines();
    Expr* e = expr();
    skipNewlines();
    // Anything after the expression except trailing newlines is an error.
    if (!at(Tok::End)) error(err::ExpectedEndOfStatement);
    // An Eval text is a Function-like main whose result is the expression.
    main->kind = ProcKind::Function;
    // The assignment target is a NameExpr whose name and spelling are both empty.
    auto* n = u_.expr<NameExpr>(e->line, std::string(), std::string());
    main->body.push_back(u_.stmt<AssignStmt>(e->line, n, e, false));
}

void Parser::expect(Tok k, int number) {
    if (!at(k)) error(number);
    next();
}

void Parser::expectWord(const char* w, int number) {
    if (!isWord(w)) error(number);
    next();
}

bool Parser::acceptWord(const char* w) {
    // Consumes the token only on a match, so optional words such as Step or Each can be tested.
    if (!isWord(w)) return false;
    next();
    return true;
}

void Parser::endOfStatement() {
    // Inside a one-line If, any newline or Else ends the statement.
    if (singleLineIf_ && (at(Tok::Newline) || isWord("else"))) return;
    if (!at(Tok::Newline) && !at(Tok::End)) error(err::ExpectedEndOfStatement);
}

void Parser::skipNewlines() {
    while (at(Tok::Newline)) next();
}

// A block ends at the next statement that starts with one of the given words.
bool Parser::atBlockEnd(std::initializer_list<const char*> words) const {
    // The text end closes every block, so a missing end word is reported by the caller's expect
    // check.
    if (at(Tok::End)) return true;
    for (const char* w : words) {
        if (isWord(w)) return true;
    }
    return false;
}

std::string Parser::identifier() {
    if (!at(Tok::Ident) || isReserved(cur().name)) error(err::ExpectedIdentifier);
    return next().name;
}

NameExpr* Parser::nameExpr() {
    // Reserved words are rejected, so keywords cannot be used as variable names.
    if (!at(Tok::Ident) || isReserved(cur().name)) error(err::ExpectedIdentifier);
    const Token& tk = next();
    return u_.expr<NameExpr>(tk.line, tk.name, tk.spelling);
}

Procedure* Parser::newProc(ProcKind kind, std::string name, std::string spelling, int line) {
    // The size is counted before allocation. u_.procs owns each Procedure through a unique_ptr, so
    // the returned pointer stays valid when the vector grows.
    u_.count(sizeof(Procedure) + CodeUnit::kNameEntryBytes);
    auto p = std::make_unique<Procedure>();
    p->kind = kind;
    p->name = std::move(name);
    p->spelling = std::move(spelling);
    p->line = line;
    Procedure* r = p.get();
    u_.procs.push_back(std::move(p));
    return r;
}
}  // namespace quorvel::vbs
