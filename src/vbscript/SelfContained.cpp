#include "vbscript/SelfContained.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "vbscript/Ast.h"
#include "vbscript/Builtins.h"
#include "vbscript/Globals.h"

namespace quorvel::vbs {

namespace {

// Built-in functions whose answer depends on their arguments alone and that change nothing.
bool pureBuiltin(std::string_view name) {
    static constexpr std::string_view kPure[] = {
        "abs",   "array",    "asc",      "ascb",     "ascw",   "atn",     "cbool",  "cbyte",   "ccur",  "cdbl",
        "chr",   "chrb",     "chrw",     "cint",     "clng",   "cos",     "csng",   "cstr",    "exp",   "filter",
        "fix",   "hex",      "instr",    "instrb",   "instrrev", "int",   "isarray", "isempty", "isnull", "isnumeric",
        "join",  "lbound",   "lcase",    "left",     "leftb",  "len",     "lenb",   "log",     "ltrim", "mid",
        "midb",  "oct",      "replace",  "right",    "rightb", "round",   "rtrim",  "sgn",     "sin",   "space",
        "split", "sqr",      "strcomp",  "string",   "strreverse", "tan", "trim",   "typename", "ubound", "ucase",
        "vartype",
    };
    for (std::string_view p : kPure)
        if (p == name) return true;
    return false;
}

// The script's own procedure a call names, found by its name in the table of the engine asked
// (shared code's names may point at another engine's slots): not a class's method, nor a
// variable, nor a built-in.
const Procedure* ownProcedure(const Expr* target, const Globals& globals) {
    if (target->kind != ExprKind::Name) return nullptr;
    const auto* n = static_cast<const NameExpr*>(target);
    if (n->where != NameKind::Global) return nullptr;
    const int slot = globals.find(n->name);
    const Procedure* p = slot < 0 ? nullptr : globals[slot].proc();
    return p && !p->cls ? p : nullptr;
}

// At most this many procedures are followed from one: a chain longer than any script writes is
// not seen through (and the walks stay shallow).
constexpr std::size_t kMaxFollowed = 64;

// Checks a procedure and every procedure of the script it calls, each once: together they must
// keep to the rules below, so a call of one of them (with as many arguments as it takes) is as
// self-contained as its arguments.
class Containment {
public:
    explicit Containment(const Globals& globals) : globals_(globals) {}

    bool check(const Procedure& root) {
        reached_.push_back(&root);
        for (std::size_t i = 0; i < reached_.size(); ++i) {
            const Procedure& p = *reached_[i];
            if (p.cls) return false;
            for (const DimItem& item : p.arrayDims)
                if (!exprs(item.bounds)) return false;
            if (!block(p.body)) return false;
        }
        return true;
    }

private:
    bool call(const Procedure* p, const std::vector<Expr*>& args) {
        if (args.size() != p->params.size()) return false;
        if (std::find(reached_.begin(), reached_.end(), p) == reached_.end()) {
            if (reached_.size() >= kMaxFollowed) return false;
            reached_.push_back(p);
        }
        return exprs(args);
    }

    bool exprs(const std::vector<Expr*>& list) {
        for (const Expr* e : list)
            if (e && !expr(e)) return false;
        return true;
    }

    // A variable of the procedure's own, or a value that changes nothing.
    static bool name(const NameExpr* n) {
        switch (n->where) {
        case NameKind::Local:
        case NameKind::Constant:
            return true;
        case NameKind::Builtin:
            return n->index >= 0 && pureBuiltin(builtin(n->index).name);
        default:
            return false;
        }
    }

    bool expr(const Expr* e) {
        switch (e->kind) {
        case ExprKind::Literal:
            return true;
        case ExprKind::Name: {
            const auto* n = static_cast<const NameExpr*>(e);
            if (name(n)) return true;
            // A procedure of the script's named alone is called without arguments.
            const Procedure* p = ownProcedure(n, globals_);
            static const std::vector<Expr*> none;
            return p && call(p, none);
        }
        case ExprKind::Call: {
            const auto* c = static_cast<const CallExpr*>(e);
            if (const Procedure* p = ownProcedure(c->target, globals_)) return call(p, c->args);
            return expr(c->target) && exprs(c->args);
        }
        case ExprKind::Unary:
            return expr(static_cast<const UnaryExpr*>(e)->operand);
        case ExprKind::Binary: {
            const auto* b = static_cast<const BinaryExpr*>(e);
            return expr(b->lhs) && expr(b->rhs);
        }
        default:  // members, New, Me: objects
            return false;
        }
    }

    // A place written to: a variable of the procedure's own, or one of its elements.
    bool place(const Expr* e) {
        if (e->kind == ExprKind::Name) return name(static_cast<const NameExpr*>(e));
        if (e->kind != ExprKind::Call) return false;
        const auto* c = static_cast<const CallExpr*>(e);
        return place(c->target) && exprs(c->args);
    }

    bool stmt(const Stmt* s) {
        switch (s->kind) {
        case StmtKind::Call: {
            const auto* c = static_cast<const CallStmt*>(s);
            if (const Procedure* p = ownProcedure(c->callee, globals_)) return call(p, c->args);
            return expr(c->callee) && exprs(c->args);
        }
        case StmtKind::Assign: {
            const auto* a = static_cast<const AssignStmt*>(s);
            return place(a->target) && expr(a->value);
        }
        case StmtKind::If: {
            const auto* i = static_cast<const IfStmt*>(s);
            for (const auto& [test, body] : i->branches)
                if (!expr(test) || !block(body)) return false;
            return block(i->elseBlock);
        }
        case StmtKind::Select: {
            const auto* sel = static_cast<const SelectStmt*>(s);
            if (!expr(sel->subject)) return false;
            for (const auto& c : sel->cases) {
                for (const CaseItem& item : c.items)
                    if ((item.a && !expr(item.a)) || (item.b && !expr(item.b))) return false;
                if (!block(c.body)) return false;
            }
            return block(sel->elseBlock);
        }
        case StmtKind::For: {
            const auto* f = static_cast<const ForStmt*>(s);
            return name(f->var) && expr(f->from) && expr(f->to) && (!f->step || expr(f->step)) && block(f->body);
        }
        case StmtKind::ForEach: {
            const auto* f = static_cast<const ForEachStmt*>(s);
            return name(f->var) && expr(f->collection) && block(f->body);
        }
        case StmtKind::Do: {
            const auto* d = static_cast<const DoStmt*>(s);
            return (!d->test || expr(d->test)) && block(d->body);
        }
        case StmtKind::Dim:
        case StmtKind::ReDim: {
            for (const DimItem& item : static_cast<const DimStmt*>(s)->items)
                if (!name(item.name) || !exprs(item.bounds)) return false;
            return true;
        }
        case StmtKind::Erase:
            return name(static_cast<const EraseStmt*>(s)->name);
        case StmtKind::Const: {
            for (const auto& [n, value] : static_cast<const ConstStmt*>(s)->items)
                if (!name(n) || !expr(value)) return false;
            return true;
        }
        case StmtKind::Exit:
        case StmtKind::Nop:
        case StmtKind::Work:
            return true;
        default:  // On Error (Err is shared), With (an object)
            return false;
        }
    }

    bool block(const Block& stmts) {
        for (const Stmt* s : stmts)
            if (!stmt(s)) return false;
        return true;
    }

    const Globals& globals_;
    std::vector<const Procedure*> reached_;
};

}  // namespace

bool isSelfContained(const Procedure& procedure, const Globals& globals) {
    return Containment(globals).check(procedure);
}

}  // namespace quorvel::vbs

namespace quorvel::vbs {

namespace {

class ArgumentWalk;

// What each procedure a walk reaches reads of its arguments, walked once each. A procedure whose
// walk is under way has none yet: a call back into it (recursion) is not seen through.
class ReadsOfCalls {
public:
    explicit ReadsOfCalls(const Globals& globals) : globals(globals) {}
    // Nothing when the procedure may change an argument or cannot be seen through.
    const std::vector<ArgumentReads>* of(const Procedure& p);

    const Globals& globals;

private:
    std::unordered_map<const Procedure*, std::optional<std::vector<ArgumentReads>>> done_;
    std::vector<const Procedure*> walking_;
};

// Walks a self-contained procedure (so only the node kinds isSelfContained lets through) and
// notes how each parameter is used; a write to a parameter makes the walk fail. A parameter
// handed on whole to a procedure of the script's is read as that procedure reads it.
class ArgumentWalk {
public:
    ArgumentWalk(const Procedure& p, ReadsOfCalls& calls) : reads(p.params.size()), calls_(calls) {}

    std::vector<ArgumentReads> reads;
    bool ok = true;

    void block(const Block& stmts) {
        for (const Stmt* s : stmts) stmt(s);
    }

    void exprs(const std::vector<Expr*>& list) {
        for (const Expr* e : list)
            if (e) expr(e);
    }

private:
    // The parameter a name stands for (0-based), or -1.
    int param(const Expr* e) const {
        if (e->kind != ExprKind::Name) return -1;
        const auto* n = static_cast<const NameExpr*>(e);
        const int p = n->index - 1;  // slot 0 is the result
        return n->where == NameKind::Local && p >= 0 && p < static_cast<int>(reads.size()) ? p : -1;
    }

    // The parameter whose bounds `UBound(p, ..)` or `LBound(p, ..)` asks for, or -1.
    int boundsOf(const CallExpr* c) const {
        if (c->target->kind != ExprKind::Name || c->args.empty() || !c->args[0]) return -1;
        const auto* n = static_cast<const NameExpr*>(c->target);
        if (n->where != NameKind::Builtin || n->index < 0) return -1;
        const std::string_view name = builtin(n->index).name;
        return name == "ubound" || name == "lbound" ? param(c->args[0]) : -1;
    }

    // The name at the root of `a(..)(..)`, the place a write lands in.
    static const Expr* root(const Expr* e) {
        while (e->kind == ExprKind::Call) e = static_cast<const CallExpr*>(e)->target;
        return e;
    }

    static std::optional<int> constantIndex(const Expr* e) {
        if (!e || e->kind != ExprKind::Literal) return std::nullopt;
        const Variant& v = static_cast<const LiteralExpr*>(e)->value;
        if (v.type() != VarType::Integer && v.type() != VarType::Long) return std::nullopt;
        return v.rawInt();
    }

    void expr(const Expr* e) {
        switch (e->kind) {
        case ExprKind::Name:
            if (const int p = param(e); p >= 0) {
                reads[static_cast<std::size_t>(p)].whole = true;
                reads[static_cast<std::size_t>(p)].escapes = true;
            }
            return;
        case ExprKind::Call: {
            const auto* c = static_cast<const CallExpr*>(e);
            if (const int p = param(c->target); p >= 0 && !c->args.empty()) {
                std::vector<int> cell;
                for (const Expr* a : c->args) {
                    const auto i = constantIndex(a);
                    if (!i) break;
                    cell.push_back(*i);
                }
                if (cell.size() == c->args.size()) {
                    reads[static_cast<std::size_t>(p)].cells.push_back(std::move(cell));
                    return;
                }
                // An element whose indexes only the run knows: any of them may be read.
                reads[static_cast<std::size_t>(p)].whole = true;
                exprs(c->args);
                return;
            }
            // UBound and LBound read an argument's shape, none of its elements.
            if (const int p = boundsOf(c); p >= 0) {
                reads[static_cast<std::size_t>(p)].whole = true;
                for (std::size_t k = 1; k < c->args.size(); ++k)
                    if (c->args[k]) expr(c->args[k]);
                return;
            }
            if (const Procedure* callee = ownProcedure(c->target, calls_.globals)) {
                call(*callee, c->args);
                return;
            }
            expr(c->target);
            exprs(c->args);
            return;
        }
        case ExprKind::Unary:
            expr(static_cast<const UnaryExpr*>(e)->operand);
            return;
        case ExprKind::Binary: {
            const auto* b = static_cast<const BinaryExpr*>(e);
            expr(b->lhs);
            expr(b->rhs);
            return;
        }
        default:
            return;
        }
    }

    // A call of the script's own procedure: a parameter handed on whole is read as the procedure
    // reads its own (the run's read marks follow the array into it), unless the procedure may
    // change it, or is not seen through; any other argument is read here.
    void call(const Procedure& callee, const std::vector<Expr*>& args) {
        const std::vector<ArgumentReads>* inner = calls_.of(callee);
        for (std::size_t k = 0; k < args.size(); ++k) {
            const Expr* a = args[k];
            if (!a) continue;
            const int p = param(a);
            if (p < 0) {
                // An element of a parameter handed to a ByRef parameter is written back into the
                // argument's array when the procedure may change what it is handed.
                if (!inner && k < callee.params.size() && !callee.params[k].byVal && a->kind == ExprKind::Call &&
                    param(root(a)) >= 0)
                    ok = false;
                expr(a);
                continue;
            }
            if (!inner || k >= inner->size()) {
                ok = false;
                continue;
            }
            ArgumentReads& mine = reads[static_cast<std::size_t>(p)];
            const ArgumentReads& theirs = (*inner)[k];
            mine.whole = mine.whole || theirs.whole;
            mine.escapes = mine.escapes || theirs.escapes;
            mine.cells.insert(mine.cells.end(), theirs.cells.begin(), theirs.cells.end());
        }
    }

    // A place written to: a parameter there fails the walk; indexes are read.
    void target(const Expr* e) {
        if (param(root(e)) >= 0) ok = false;
        for (const Expr* t = e; t->kind == ExprKind::Call; t = static_cast<const CallExpr*>(t)->target)
            exprs(static_cast<const CallExpr*>(t)->args);
    }

    void stmt(const Stmt* s) {
        switch (s->kind) {
        case StmtKind::Call: {
            const auto* c = static_cast<const CallStmt*>(s);
            if (const Procedure* callee = ownProcedure(c->callee, calls_.globals)) {
                call(*callee, c->args);
                return;
            }
            expr(c->callee);
            exprs(c->args);
            return;
        }
        case StmtKind::Assign: {
            const auto* a = static_cast<const AssignStmt*>(s);
            target(a->target);
            expr(a->value);
            return;
        }
        case StmtKind::If: {
            const auto* i = static_cast<const IfStmt*>(s);
            for (const auto& [test, body] : i->branches) {
                expr(test);
                block(body);
            }
            block(i->elseBlock);
            return;
        }
        case StmtKind::Select: {
            const auto* sel = static_cast<const SelectStmt*>(s);
            expr(sel->subject);
            for (const auto& c : sel->cases) {
                for (const CaseItem& item : c.items) {
                    if (item.a) expr(item.a);
                    if (item.b) expr(item.b);
                }
                block(c.body);
            }
            block(sel->elseBlock);
            return;
        }
        case StmtKind::For: {
            const auto* f = static_cast<const ForStmt*>(s);
            target(f->var);
            expr(f->from);
            expr(f->to);
            if (f->step) expr(f->step);
            block(f->body);
            return;
        }
        case StmtKind::ForEach: {
            const auto* f = static_cast<const ForEachStmt*>(s);
            target(f->var);
            expr(f->collection);
            block(f->body);
            return;
        }
        case StmtKind::Do: {
            const auto* d = static_cast<const DoStmt*>(s);
            if (d->test) expr(d->test);
            block(d->body);
            return;
        }
        case StmtKind::Dim:
        case StmtKind::ReDim:
            for (const DimItem& item : static_cast<const DimStmt*>(s)->items) {
                target(item.name);
                exprs(item.bounds);
            }
            return;
        case StmtKind::Erase:
            target(static_cast<const EraseStmt*>(s)->name);
            return;
        case StmtKind::Const:
            for (const auto& [n, value] : static_cast<const ConstStmt*>(s)->items) {
                target(n);
                expr(value);
            }
            return;
        default:
            return;
        }
    }

    ReadsOfCalls& calls_;
};

const std::vector<ArgumentReads>* ReadsOfCalls::of(const Procedure& p) {
    if (auto it = done_.find(&p); it != done_.end()) return it->second ? &*it->second : nullptr;
    if (walking_.size() >= kMaxFollowed || std::find(walking_.begin(), walking_.end(), &p) != walking_.end())
        return nullptr;
    walking_.push_back(&p);
    ArgumentWalk walk(p, *this);
    for (const DimItem& item : p.arrayDims) walk.exprs(item.bounds);
    walk.block(p.body);
    walking_.pop_back();
    auto& kept = done_[&p];
    if (walk.ok) kept = std::move(walk.reads);
    return kept ? &*kept : nullptr;
}

}  // namespace

std::optional<std::vector<ArgumentReads>> argumentReads(const Procedure& procedure, const Globals& globals) {
    if (!isSelfContained(procedure, globals)) return std::nullopt;
    ReadsOfCalls calls(globals);
    const std::vector<ArgumentReads>* reads = calls.of(procedure);
    if (!reads) return std::nullopt;
    return *reads;
}

}  // namespace quorvel::vbs
