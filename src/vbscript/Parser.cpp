#include "vbscript/Parser.h"

#include <unordered_set>

#include "vbscript/Error.h"
#include "vbscript/Limits.h"

namespace quorvel::vbs {
namespace {

const std::unordered_set<std::string>& reserved() {
    static const std::unordered_set<std::string> words = {
        "and", "byref", "byval", "call", "case", "class", "const", "dim", "do", "each", "else",
        "elseif", "empty", "end", "eqv", "erase", "exit", "false", "for", "function",
        "if", "imp", "in", "is", "let", "loop", "me", "mod", "new", "next", "not", "nothing",
        "null", "on", "option", "or", "preserve", "private", "public", "redim", "rem",
        "select", "set", "sub", "then", "to", "true", "until", "wend", "while", "with", "xor",
    };
    return words;
}

class Parser {
    // Counts nesting so that a pathological text ends in an error, not a native stack overflow.
    struct Nest {
        Parser& p;
        explicit Nest(Parser& parser) : p(parser) {
            if (++p.nesting_ > kMaxNesting) throw ScriptError(28, errorDescription(28), p.line(), true);
        }
        ~Nest() { --p.nesting_; }
    };

public:
    Parser(std::vector<Token> toks, CodeUnit& unit) : t_(std::move(toks)), u_(unit) {}

    void program() {
        Procedure* main = newProc(ProcKind::Main, "", "", 1);
        u_.main = main;
        skipNewlines();
        if (isWord("option")) {
            next();
            expectWord("explicit", 1002);
            u_.optionExplicit = true;
            endOfStatement();
        }
        while (!at(Tok::End)) {
            skipNewlines();
            if (at(Tok::End)) break;
            topLevel(main->body);
        }
    }

    void expression() {
        Procedure* main = newProc(ProcKind::Main, "", "", 1);
        u_.main = main;
        skipNewlines();
        Expr* e = expr();
        skipNewlines();
        if (!at(Tok::End)) error(1025);
        // An Eval text is a Function-like main whose result is the expression.
        main->kind = ProcKind::Function;
        auto* n = u_.expr<NameExpr>(e->line, std::string(), std::string());
        main->body.push_back(u_.stmt<AssignStmt>(e->line, n, e, false));
    }

private:
    // Token access.
    const Token& cur() const { return t_[p_]; }
    const Token& peek(std::size_t k = 1) const { return t_[std::min(p_ + k, t_.size() - 1)]; }
    bool at(Tok k) const { return cur().kind == k; }
    bool isWord(const char* w) const { return cur().kind == Tok::Ident && cur().name == w; }
    bool peekWord(std::size_t k, const char* w) const { return peek(k).kind == Tok::Ident && peek(k).name == w; }
    const Token& next() { return t_[p_ < t_.size() - 1 ? p_++ : p_]; }
    int line() const { return cur().line; }

    [[noreturn]] void error(int number) const { throw ScriptError(number, errorDescription(number), line(), true); }
    void expect(Tok k, int number) {
        if (!at(k)) error(number);
        next();
    }
    void expectWord(const char* w, int number) {
        if (!isWord(w)) error(number);
        next();
    }
    bool acceptWord(const char* w) {
        if (!isWord(w)) return false;
        next();
        return true;
    }
    bool atStatementEnd() const { return at(Tok::Newline) || at(Tok::End) || (singleLineIf_ && isWord("else")); }
    void endOfStatement() {
        if (singleLineIf_ && (at(Tok::Newline) || isWord("else"))) return;
        if (!at(Tok::Newline) && !at(Tok::End)) error(1025);
    }
    void skipNewlines() {
        while (at(Tok::Newline)) next();
    }
    // A block ends at the next statement that starts with one of the given words.
    bool atBlockEnd(std::initializer_list<const char*> words) const {
        if (at(Tok::End)) return true;
        for (const char* w : words) {
            if (isWord(w)) return true;
        }
        return false;
    }

    std::string identifier() {
        if (!at(Tok::Ident) || reserved().count(cur().name)) error(1010);
        return next().name;
    }
    NameExpr* nameExpr() {
        if (!at(Tok::Ident) || reserved().count(cur().name)) error(1010);
        const Token& tk = next();
        return u_.expr<NameExpr>(tk.line, tk.name, tk.spelling);
    }

    Procedure* newProc(ProcKind kind, std::string name, std::string spelling, int line) {
        auto p = std::make_unique<Procedure>();
        p->kind = kind;
        p->name = std::move(name);
        p->spelling = std::move(spelling);
        p->line = line;
        Procedure* r = p.get();
        u_.procs.push_back(std::move(p));
        return r;
    }

    // ---- top level and declarations ----

    void topLevel(Block& body) {
        bool isPublic = true;
        bool isDefault = false;
        bool hadVisibility = false;
        if (isWord("public") || isWord("private")) {
            isPublic = isWord("public");
            hadVisibility = true;
            next();
            if (acceptWord("default")) isDefault = true;
        }
        if (isWord("function") || isWord("sub")) {
            procedure(nullptr, isPublic, isDefault);
            return;
        }
        if (isWord("class")) {
            if (hadVisibility) error(1024);
            classDef();
            return;
        }
        if (isWord("property")) error(1048);
        if (hadVisibility) {
            if (isWord("const")) {
                body.push_back(constStmt());
            } else {
                body.push_back(dimList(line()));
            }
            endOfStatement();
            return;
        }
        statementLine(body);
    }

    void procedure(ClassDef* cls, bool isPublic, bool isDefault) {
        int ln = line();
        ProcKind kind;
        const char* endWord;
        if (acceptWord("function")) {
            kind = ProcKind::Function;
            endWord = "function";
        } else if (acceptWord("sub")) {
            kind = ProcKind::Sub;
            endWord = "sub";
        } else {
            expectWord("property", 1050);
            endWord = "property";
            if (acceptWord("get")) kind = ProcKind::PropertyGet;
            else if (acceptWord("let")) kind = ProcKind::PropertyLet;
            else if (acceptWord("set")) kind = ProcKind::PropertySet;
            else error(1049);
        }
        if (!at(Tok::Ident) || reserved().count(cur().name)) error(1010);
        const Token& nt = next();
        Procedure* proc = newProc(kind, nt.name, nt.spelling, ln);
        proc->cls = cls;
        proc->isPublic = isPublic;
        proc->isDefault = isDefault;
        if (at(Tok::LParen)) {
            next();
            if (!at(Tok::RParen)) {
                while (true) {
                    Param prm;
                    if (acceptWord("byval")) prm.byVal = true;
                    else acceptWord("byref");
                    prm.name = identifier();
                    if (at(Tok::LParen)) {
                        next();
                        expect(Tok::RParen, 1006);
                        prm.isArray = true;
                    }
                    proc->params.push_back(prm);
                    if (!at(Tok::Comma)) break;
                    next();
                }
            }
            expect(Tok::RParen, 1006);
        }
        if ((kind == ProcKind::PropertyLet || kind == ProcKind::PropertySet) && proc->params.empty()) error(1054);
        endOfStatement();
        bool saved = inProc_;
        inProc_ = true;
        procKind_ = kind;
        while (true) {
            skipNewlines();
            if (at(Tok::End)) error(1014);
            if (isWord("end") && peekWord(1, endWord)) break;
            if (isWord("end") && (peekWord(1, "function") || peekWord(1, "sub") || peekWord(1, "property"))) {
                error(kind == ProcKind::Function ? 1015 : kind == ProcKind::Sub ? 1016 : 1050);
            }
            if (isWord("function") || isWord("sub") || isWord("class") ||
                ((isWord("public") || isWord("private")) && (peekWord(1, "function") || peekWord(1, "sub")))) {
                error(kind == ProcKind::Function ? 1015 : kind == ProcKind::Sub ? 1016 : 1050);
            }
            statementLine(proc->body);
        }
        next();
        next();
        endOfStatement();
        inProc_ = saved;
        if (cls) {
            addClassProc(cls, proc);
        } else {
            if (kind != ProcKind::Function && kind != ProcKind::Sub) error(1048);
            if (!isPublic) {
                // Private procedures at the top level behave like public ones.
            }
        }
    }

    void addClassProc(ClassDef* cls, Procedure* proc) {
        if (proc->name == "class_initialize" && proc->kind == ProcKind::Sub) {
            if (!proc->params.empty()) error(1053);
            cls->initialize = proc;
        } else if (proc->name == "class_terminate" && proc->kind == ProcKind::Sub) {
            if (!proc->params.empty()) error(1053);
            cls->terminate = proc;
        }
        int idx;
        auto it = cls->memberIndex.find(proc->name);
        if (it == cls->memberIndex.end()) {
            idx = static_cast<int>(cls->members.size());
            cls->members.push_back({proc->name, -1, nullptr, nullptr, nullptr, proc->isPublic});
            cls->memberIndex.emplace(proc->name, idx);
        } else {
            idx = it->second;
        }
        ClassMember& m = cls->members[static_cast<std::size_t>(idx)];
        if (m.field >= 0) throw ScriptError(1041, errorDescription(1041), proc->line, true);
        Procedure** slot = proc->kind == ProcKind::PropertyLet ? &m.let
                         : proc->kind == ProcKind::PropertySet ? &m.set : &m.get;
        if (*slot) throw ScriptError(1041, errorDescription(1041), proc->line, true);
        if ((proc->kind == ProcKind::Function || proc->kind == ProcKind::Sub) && (m.let || m.set)) {
            throw ScriptError(1041, errorDescription(1041), proc->line, true);
        }
        *slot = proc;
        if (proc->isPublic) m.isPublic = true;
        if (proc->isDefault) {
            if (!proc->isPublic) throw ScriptError(1057, errorDescription(1057), proc->line, true);
            if (proc->kind == ProcKind::PropertyLet || proc->kind == ProcKind::PropertySet) {
                throw ScriptError(1058, errorDescription(1058), proc->line, true);
            }
            if (cls->defaultMember >= 0 && cls->defaultMember != idx) {
                throw ScriptError(1052, errorDescription(1052), proc->line, true);
            }
            cls->defaultMember = idx;
        }
    }

    void classDef() {
        int ln = line();
        expectWord("class", 1047);
        if (!at(Tok::Ident) || reserved().count(cur().name)) error(1010);
        const Token& nt = next();
        auto c = std::make_unique<ClassDef>();
        ClassDef* cls = c.get();
        u_.classes.push_back(std::move(c));
        cls->name = nt.name;
        cls->spelling = nt.spelling;
        cls->line = ln;
        endOfStatement();
        while (true) {
            skipNewlines();
            if (at(Tok::End)) error(1014);
            if (isWord("end")) {
                next();
                expectWord("class", 1047);
                endOfStatement();
                break;
            }
            bool isPublic = true;
            bool isDefault = false;
            bool hadVisibility = false;
            if (isWord("public") || isWord("private")) {
                isPublic = isWord("public");
                hadVisibility = true;
                next();
                if (acceptWord("default")) {
                    isDefault = true;
                    if (!isPublic) error(1057);
                }
            }
            if (isWord("function") || isWord("sub") || isWord("property")) {
                procedure(cls, isPublic, isDefault);
                continue;
            }
            if (isDefault) error(1058);
            if (isWord("dim")) next();
            else if (!hadVisibility) error(1024);
            if (isWord("const")) error(1024);
            while (true) {
                NameExpr* n = nameExpr();
                DimItem item{n, {}, false};
                if (at(Tok::LParen)) {
                    next();
                    item.isArray = true;
                    if (!at(Tok::RParen)) {
                        while (true) {
                            item.bounds.push_back(expr());
                            if (!at(Tok::Comma)) break;
                            next();
                        }
                    }
                    expect(Tok::RParen, 1006);
                }
                if (cls->memberIndex.count(n->name)) throw ScriptError(1041, errorDescription(1041), n->line, true);
                int field = static_cast<int>(cls->fieldNames.size());
                cls->fieldNames.push_back(n->name);
                if (item.isArray) cls->fieldArrays.push_back(item);
                cls->memberIndex.emplace(n->name, static_cast<int>(cls->members.size()));
                cls->members.push_back({n->name, field, nullptr, nullptr, nullptr, isPublic});
                if (!at(Tok::Comma)) break;
                next();
            }
            endOfStatement();
        }
    }

    // ---- statements ----

    void statementLine(Block& body) {
        if (at(Tok::Newline)) {
            next();
            return;
        }
        statement(body);
        endOfStatement();
        if (at(Tok::Newline)) next();
    }

    // Statements inside a block until one of the end words begins a statement.
    Block block(std::initializer_list<const char*> endWords) {
        Nest nest(*this);
        Block body;
        while (true) {
            skipNewlines();
            if (atBlockEnd(endWords)) break;
            if (isWord("function") || isWord("sub") || isWord("class") || isWord("property")) error(1024);
            if ((isWord("public") || isWord("private")) && inProc_) error(1024);
            statementLine(body);
        }
        return body;
    }

    void statement(Block& body) {
        int ln = line();
        if (!at(Tok::Ident) && !at(Tok::WithDot)) error(1024);
        const std::string w = at(Tok::Ident) ? cur().name : std::string();
        if (w == "dim") {
            next();
            body.push_back(dimList(ln));
        } else if (w == "redim") {
            next();
            body.push_back(redim(ln));
        } else if (w == "erase") {
            next();
            body.push_back(u_.stmt<EraseStmt>(ln, nameExpr()));
        } else if (w == "const") {
            body.push_back(constStmt());
        } else if (w == "set") {
            next();
            Expr* target = callee(false);
            expect(Tok::Eq, 1011);
            body.push_back(u_.stmt<AssignStmt>(ln, target, expr(), true));
        } else if (w == "let") {
            next();
            Expr* target = callee(false);
            expect(Tok::Eq, 1011);
            body.push_back(u_.stmt<AssignStmt>(ln, target, expr(), false));
        } else if (w == "call") {
            next();
            Expr* e = callee(false);
            auto* s = u_.stmt<CallStmt>(ln, e);
            if (e->kind == ExprKind::Call) {
                auto* c = static_cast<CallExpr*>(e);
                s->callee = c->target;
                s->args = c->args;
            }
            body.push_back(s);
        } else if (w == "if") {
            body.push_back(ifStmt());
        } else if (w == "select") {
            body.push_back(selectStmt());
        } else if (w == "for") {
            body.push_back(forStmt());
        } else if (w == "do") {
            body.push_back(doStmt());
        } else if (w == "while") {
            next();
            auto* s = u_.stmt<DoStmt>(ln);
            s->cond = DoStmt::PreWhile;
            s->test = expr();
            endOfStatement();
            s->body = block({"wend"});
            expectWord("wend", 1018);
            body.push_back(s);
        } else if (w == "exit") {
            next();
            ExitKind k;
            if (acceptWord("do")) { k = ExitKind::Do; if (!doDepth_) error(1039); }
            else if (acceptWord("for")) { k = ExitKind::For; if (!forDepth_) error(1039); }
            else if (acceptWord("function")) { k = ExitKind::Function; if (procKind_ != ProcKind::Function || !inProc_) error(1039); }
            else if (acceptWord("sub")) { k = ExitKind::Sub; if (procKind_ != ProcKind::Sub || !inProc_) error(1039); }
            else if (acceptWord("property")) {
                k = ExitKind::Property;
                if (!inProc_ || procKind_ == ProcKind::Sub || procKind_ == ProcKind::Function) error(1039);
            } else error(1039);
            body.push_back(u_.stmt<ExitStmt>(ln, k));
        } else if (w == "on") {
            next();
            expectWord("error", 1002);
            if (acceptWord("resume")) {
                expectWord("next", 1002);
                body.push_back(u_.stmt<OnErrorStmt>(ln, true));
            } else {
                expectWord("goto", 1002);
                if (!at(Tok::Number) || toLong(cur().value) != 0) error(1002);
                next();
                body.push_back(u_.stmt<OnErrorStmt>(ln, false));
            }
        } else if (w == "with") {
            next();
            auto* s = u_.stmt<WithStmt>(ln, expr());
            endOfStatement();
            s->body = block({"end"});
            expectWord("end", 1014);
            expectWord("with", 1029);
            body.push_back(s);
        } else if (w == "option") {
            error(1042);
        } else if (w == "end" || w == "next" || w == "loop" || w == "wend" || w == "else" || w == "elseif" ||
                   w == "case") {
            if (w == "loop") error(1038);
            if (w == "next") error(1055);
            error(1024);
        } else if (w == "public" || w == "private") {
            if (inProc_) error(1024);
            next();
            if (isWord("const")) body.push_back(constStmt());
            else body.push_back(dimList(ln));
        } else if (w == "function" || w == "sub" || w == "class" || w == "property") {
            error(1024);
        } else {
            assignOrCall(body, ln);
        }
    }

    int toLong(const Variant& v) const { return v.rawInt(); }

    void assignOrCall(Block& body, int ln) {
        if (at(Tok::Ident) && reserved().count(cur().name) && cur().name != "me") error(1024);
        Expr* target = callee(true);
        if (at(Tok::Eq)) {
            next();
            markAssigned(target);
            body.push_back(u_.stmt<AssignStmt>(ln, target, expr(), false));
            return;
        }
        auto* s = u_.stmt<CallStmt>(ln, target);
        if (!atStatementEnd()) {
            // `f a, b`: arguments without parentheses.
            if (target->kind == ExprKind::Call) error(1025);
            while (true) {
                if (at(Tok::Comma)) {
                    s->args.push_back(nullptr);
                } else {
                    s->args.push_back(expr());
                }
                if (!at(Tok::Comma)) break;
                next();
            }
        } else if (target->kind == ExprKind::Call) {
            auto* c = static_cast<CallExpr*>(target);
            if (c->args.size() > 1) error(1044);
            s->callee = c->target;
            // `f(x)` as a statement passes the parenthesised x by value.
            for (Expr* a : c->args) s->args.push_back(a ? u_.expr<UnaryExpr>(a->line, UnOp::Paren, a) : nullptr);
        }
        body.push_back(s);
    }

    void markAssigned(Expr* target) {
        if (target->kind == ExprKind::Name) static_cast<NameExpr*>(target)->assigned = true;
    }

    DimStmt* dimList(int ln) {
        auto* s = u_.stmt<DimStmt>(ln, StmtKind::Dim);
        while (true) {
            DimItem item{nameExpr(), {}, false};
            if (at(Tok::LParen)) {
                next();
                item.isArray = true;
                if (!at(Tok::RParen)) {
                    while (true) {
                        item.bounds.push_back(expr());
                        if (!at(Tok::Comma)) break;
                        next();
                    }
                }
                expect(Tok::RParen, 1006);
            }
            s->items.push_back(item);
            if (!at(Tok::Comma)) break;
            next();
        }
        return s;
    }

    DimStmt* redim(int ln) {
        auto* s = u_.stmt<DimStmt>(ln, StmtKind::ReDim);
        if (acceptWord("preserve")) s->preserve = true;
        while (true) {
            DimItem item{nameExpr(), {}, true};
            item.name->assigned = true;
            expect(Tok::LParen, 1005);
            while (true) {
                item.bounds.push_back(expr());
                if (!at(Tok::Comma)) break;
                next();
            }
            expect(Tok::RParen, 1006);
            s->items.push_back(item);
            if (!at(Tok::Comma)) break;
            next();
        }
        return s;
    }

    ConstStmt* constStmt() {
        auto* s = u_.stmt<ConstStmt>(line());
        expectWord("const", 1002);
        while (true) {
            NameExpr* n = nameExpr();
            n->assigned = true;
            expect(Tok::Eq, 1011);
            s->items.emplace_back(n, expr());
            if (!at(Tok::Comma)) break;
            next();
        }
        return s;
    }

    IfStmt* ifStmt() {
        auto* s = u_.stmt<IfStmt>(line());
        expectWord("if", 1012);
        Expr* cond = expr();
        expectWord("then", 1017);
        if (!at(Tok::Newline) || cur().colon) {
            // One-line If: statements up to the end of the line, an optional Else part.
            if (at(Tok::Newline)) next();
            bool saved = singleLineIf_;
            singleLineIf_ = true;
            Block thenBlock;
            singleLineStatements(thenBlock);
            s->branches.emplace_back(cond, std::move(thenBlock));
            if (acceptWord("else")) singleLineStatements(s->elseBlock);
            singleLineIf_ = saved;
            if (isWord("end") && peekWord(1, "if")) {
                next();
                next();
            }
            return s;
        }
        Block body = block({"elseif", "else", "end"});
        s->branches.emplace_back(cond, std::move(body));
        while (true) {
            if (acceptWord("elseif")) {
                Expr* c = expr();
                expectWord("then", 1017);
                Block b;
                if (!at(Tok::Newline) || cur().colon) {
                    if (at(Tok::Newline)) next();
                }
                b = block({"elseif", "else", "end"});
                s->branches.emplace_back(c, std::move(b));
                continue;
            }
            if (acceptWord("else")) {
                s->elseBlock = block({"end", "elseif", "else"});
                if (isWord("else") || isWord("elseif")) error(1012);
            }
            if (!isWord("end")) error(1014);
            next();
            expectWord("if", 1012);
            break;
        }
        return s;
    }

    void singleLineStatements(Block& body) {
        while (true) {
            if (at(Tok::Newline) && !cur().colon) break;
            if (at(Tok::End) || isWord("else")) break;
            if (at(Tok::Newline)) {
                next();
                continue;
            }
            if (isWord("end") && peekWord(1, "if")) break;
            statement(body);
            if (at(Tok::Newline) && cur().colon) {
                next();
                continue;
            }
            if (!at(Tok::Newline) && !at(Tok::End) && !isWord("else") && !(isWord("end") && peekWord(1, "if"))) error(1025);
        }
    }

    SelectStmt* selectStmt() {
        auto* s = u_.stmt<SelectStmt>(line());
        expectWord("select", 1022);
        expectWord("case", 1021);
        s->subject = expr();
        endOfStatement();
        skipNewlines();
        while (true) {
            skipNewlines();
            if (isWord("end")) {
                next();
                expectWord("select", 1022);
                break;
            }
            int ln = line();
            expectWord("case", 1021);
            if (acceptWord("else")) {
                if (s->hasElse) error(1002);
                s->hasElse = true;
                if (at(Tok::Newline)) next();
                s->elseBlock = block({"case", "end"});
                continue;
            }
            SelectStmt::Case c;
            c.line = ln;
            while (true) {
                CaseItem item;
                // VBScript has neither `Case Is > x` nor `Case a To b`.
                if (isWord("is")) error(1023);
                item.a = expr();
                if (isWord("to")) error(1025);
                c.items.push_back(item);
                if (!at(Tok::Comma)) break;
                next();
            }
            if (at(Tok::Newline)) next();
            c.body = block({"case", "end"});
            s->cases.push_back(std::move(c));
        }
        return s;
    }

    Stmt* forStmt() {
        int ln = line();
        expectWord("for", 1002);
        if (acceptWord("each")) {
            auto* s = u_.stmt<ForEachStmt>(ln);
            s->var = nameExpr();
            s->var->assigned = true;
            expectWord("in", 1046);
            s->collection = expr();
            endOfStatement();
            ++forDepth_;
            s->body = block({"next"});
            --forDepth_;
            expectWord("next", 1020);
            if (at(Tok::Ident) && !isWord("else")) next();
            return s;
        }
        auto* s = u_.stmt<ForStmt>(ln);
        s->var = nameExpr();
        s->var->assigned = true;
        expect(Tok::Eq, 1011);
        s->from = expr();
        expectWord("to", 1013);
        s->to = expr();
        if (acceptWord("step")) s->step = expr();
        endOfStatement();
        ++forDepth_;
        s->body = block({"next"});
        --forDepth_;
        expectWord("next", 1020);
        if (at(Tok::Ident) && !isWord("else")) next();
        return s;
    }

    DoStmt* doStmt() {
        auto* s = u_.stmt<DoStmt>(line());
        expectWord("do", 1002);
        if (acceptWord("while")) {
            s->cond = DoStmt::PreWhile;
            s->test = expr();
        } else if (acceptWord("until")) {
            s->cond = DoStmt::PreUntil;
            s->test = expr();
        }
        endOfStatement();
        ++doDepth_;
        s->body = block({"loop"});
        --doDepth_;
        expectWord("loop", 1019);
        if (s->cond == DoStmt::None) {
            if (acceptWord("while")) {
                s->cond = DoStmt::PostWhile;
                s->test = expr();
            } else if (acceptWord("until")) {
                s->cond = DoStmt::PostUntil;
                s->test = expr();
            }
        }
        return s;
    }

    // ---- expressions ----

    // The target of an assignment or a call statement: a name or With member and its chain of
    // members and argument lists. In a statement, `f (a) + 1, b` passes `(a) + 1` as the first
    // argument: a parenthesised group is only part of the target when the statement ends (or
    // an '=', '.' or '(' follows) right after it.
    Expr* callee(bool statement) {
        Expr* e;
        int ln = line();
        if (at(Tok::WithDot)) {
            next();
            if (!at(Tok::Ident)) error(1010);
            e = u_.expr<MemberExpr>(ln, nullptr, next().name);
        } else if (isWord("me")) {
            next();
            e = u_.expr<Expr>(ExprKind::Me, ln);
        } else {
            e = nameExpr();
        }
        while (true) {
            if (at(Tok::Dot)) {
                next();
                if (!at(Tok::Ident)) error(1010);
                e = u_.expr<MemberExpr>(line(), e, next().name);
            } else if (at(Tok::LParen)) {
                if (statement && !groupEndsTarget()) break;
                e = callArgs(e);
            } else {
                break;
            }
        }
        return e;
    }

    bool groupEndsTarget() const {
        int depth = 0;
        std::size_t k = p_;
        for (; k < t_.size(); ++k) {
            if (t_[k].kind == Tok::LParen) ++depth;
            else if (t_[k].kind == Tok::RParen && --depth == 0) break;
            else if (t_[k].kind == Tok::Newline && !t_[k].colon) return true;
            else if (t_[k].kind == Tok::End) return true;
        }
        if (k + 1 >= t_.size()) return true;
        const Token& after = t_[k + 1];
        return after.kind == Tok::Newline || after.kind == Tok::End || after.kind == Tok::Eq ||
               after.kind == Tok::Dot || after.kind == Tok::LParen ||
               (singleLineIf_ && after.kind == Tok::Ident && after.name == "else");
    }

    CallExpr* callArgs(Expr* target) {
        auto* c = u_.expr<CallExpr>(line(), target);
        expect(Tok::LParen, 1005);
        if (!at(Tok::RParen)) {
            while (true) {
                if (at(Tok::Comma) || at(Tok::RParen)) c->args.push_back(nullptr);
                else c->args.push_back(expr());
                if (!at(Tok::Comma)) break;
                next();
            }
        }
        expect(Tok::RParen, 1006);
        return c;
    }

    Expr* expr() {
        Nest nest(*this);
        if (exprDepth_++ == 0) operators_ = 0;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{exprDepth_};
        return impExpr();
    }

    // A long run of operators builds a tree as deep as the run is long, and compiling and
    // evaluating it recurse that deep: bound it like nesting.
    Expr* binary(int ln, BinOp op, Expr* l, Expr* r) {
        if (++operators_ > kMaxOperators) throw ScriptError(28, errorDescription(28), line(), true);
        return u_.expr<BinaryExpr>(ln, op, l, r);
    }

    Expr* impExpr() {
        Expr* l = eqvExpr();
        while (isWord("imp")) {
            int ln = line();
            next();
            l = binary(ln, BinOp::Imp, l, eqvExpr());
        }
        return l;
    }
    Expr* eqvExpr() {
        Expr* l = xorExpr();
        while (isWord("eqv")) {
            int ln = line();
            next();
            l = binary(ln, BinOp::Eqv, l, xorExpr());
        }
        return l;
    }
    Expr* xorExpr() {
        Expr* l = orExpr();
        while (isWord("xor")) {
            int ln = line();
            next();
            l = binary(ln, BinOp::Xor, l, orExpr());
        }
        return l;
    }
    Expr* orExpr() {
        Expr* l = andExpr();
        while (isWord("or")) {
            int ln = line();
            next();
            l = binary(ln, BinOp::Or, l, andExpr());
        }
        return l;
    }
    Expr* andExpr() {
        Expr* l = notExpr();
        while (isWord("and")) {
            int ln = line();
            next();
            l = binary(ln, BinOp::And, l, notExpr());
        }
        return l;
    }
    Expr* notExpr() {
        if (isWord("not")) {
            Nest nest(*this);
            int ln = line();
            next();
            return u_.expr<UnaryExpr>(ln, UnOp::Not, notExpr());
        }
        return compareExpr();
    }
    Expr* compareExpr() {
        Expr* l = concatExpr();
        while (true) {
            BinOp op;
            switch (cur().kind) {
            case Tok::Eq: op = BinOp::Eq; break;
            case Tok::Ne: op = BinOp::Ne; break;
            case Tok::Lt: op = BinOp::Lt; break;
            case Tok::Gt: op = BinOp::Gt; break;
            case Tok::Le: op = BinOp::Le; break;
            case Tok::Ge: op = BinOp::Ge; break;
            default:
                if (isWord("is")) { op = BinOp::Is; break; }
                return l;
            }
            int ln = line();
            next();
            l = binary(ln, op, l, concatExpr());
        }
    }
    Expr* concatExpr() {
        Expr* l = addExpr();
        while (at(Tok::Amp)) {
            int ln = line();
            next();
            l = binary(ln, BinOp::Concat, l, addExpr());
        }
        return l;
    }
    Expr* addExpr() {
        Expr* l = modExpr();
        while (at(Tok::Plus) || at(Tok::Minus)) {
            BinOp op = at(Tok::Plus) ? BinOp::Add : BinOp::Sub;
            int ln = line();
            next();
            l = binary(ln, op, l, modExpr());
        }
        return l;
    }
    Expr* modExpr() {
        Expr* l = intDivExpr();
        while (isWord("mod")) {
            int ln = line();
            next();
            l = binary(ln, BinOp::Mod, l, intDivExpr());
        }
        return l;
    }
    Expr* intDivExpr() {
        Expr* l = mulExpr();
        while (at(Tok::Backslash)) {
            int ln = line();
            next();
            l = binary(ln, BinOp::IntDiv, l, mulExpr());
        }
        return l;
    }
    Expr* mulExpr() {
        Expr* l = unaryExpr();
        while (at(Tok::Star) || at(Tok::Slash)) {
            BinOp op = at(Tok::Star) ? BinOp::Mul : BinOp::Div;
            int ln = line();
            next();
            l = binary(ln, op, l, unaryExpr());
        }
        return l;
    }
    Expr* unaryExpr() {
        Nest nest(*this);
        if (at(Tok::Minus)) {
            int ln = line();
            next();
            return u_.expr<UnaryExpr>(ln, UnOp::Neg, unaryExpr());
        }
        if (at(Tok::Plus)) {
            next();
            return unaryExpr();
        }
        return powExpr();
    }
    Expr* powExpr() {
        Expr* l = postfixExpr();
        while (at(Tok::Caret)) {
            int ln = line();
            next();
            l = binary(ln, BinOp::Pow, l, powOperand());
        }
        return l;
    }
    Expr* powOperand() {
        Nest nest(*this);
        if (at(Tok::Minus)) {
            int ln = line();
            next();
            return u_.expr<UnaryExpr>(ln, UnOp::Neg, powOperand());
        }
        if (at(Tok::Plus)) {
            next();
            return powOperand();
        }
        return postfixExpr();
    }

    Expr* postfixExpr() {
        Expr* e = primary();
        while (true) {
            if (at(Tok::Dot)) {
                next();
                if (!at(Tok::Ident)) error(1010);
                e = u_.expr<MemberExpr>(line(), e, next().name);
            } else if (at(Tok::LParen) && (e->kind == ExprKind::Name || e->kind == ExprKind::Member ||
                                           e->kind == ExprKind::Call || e->kind == ExprKind::Me)) {
                e = callArgs(e);
            } else {
                break;
            }
        }
        return e;
    }

    Expr* primary() {
        int ln = line();
        switch (cur().kind) {
        case Tok::Number:
        case Tok::String:
        case Tok::Date: return u_.expr<LiteralExpr>(ln, next().value);
        case Tok::LParen: {
            next();
            Expr* e = expr();
            expect(Tok::RParen, 1006);
            return u_.expr<UnaryExpr>(ln, UnOp::Paren, e);
        }
        case Tok::WithDot: {
            next();
            if (!at(Tok::Ident)) error(1010);
            return u_.expr<MemberExpr>(ln, nullptr, next().name);
        }
        case Tok::Ident: {
            const std::string& w = cur().name;
            if (w == "true") { next(); return u_.expr<LiteralExpr>(ln, Variant::boolean(true)); }
            if (w == "false") { next(); return u_.expr<LiteralExpr>(ln, Variant::boolean(false)); }
            if (w == "empty") { next(); return u_.expr<LiteralExpr>(ln, Variant()); }
            if (w == "null") { next(); return u_.expr<LiteralExpr>(ln, Variant::null()); }
            if (w == "nothing") { next(); return u_.expr<LiteralExpr>(ln, Variant::nothing()); }
            if (w == "me") { next(); return u_.expr<Expr>(ExprKind::Me, ln); }
            if (w == "new") {
                next();
                return u_.expr<NewExpr>(ln, nameExpr());
            }
            if (reserved().count(w)) error(1023);
            return nameExpr();
        }
        default: error(1023);
        }
    }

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

}  // namespace

void parse(std::vector<Token> tokens, CodeUnit& unit, ParseMode mode) {
    Parser p(std::move(tokens), unit);
    if (mode == ParseMode::Program) p.program();
    else p.expression();
}

}  // namespace quorvel::vbs
