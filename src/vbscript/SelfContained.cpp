#include "vbscript/SelfContained.h"

#include <string_view>

#include "vbscript/Ast.h"
#include "vbscript/Builtins.h"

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

bool expr(const Expr* e);

bool exprs(const std::vector<Expr*>& list) {
    for (const Expr* e : list)
        if (e && !expr(e)) return false;
    return true;
}

bool name(const NameExpr* n) {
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
    case ExprKind::Name:
        return name(static_cast<const NameExpr*>(e));
    case ExprKind::Call: {
        const auto* c = static_cast<const CallExpr*>(e);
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

bool block(const Block& stmts);

bool stmt(const Stmt* s) {
    switch (s->kind) {
    case StmtKind::Call: {
        const auto* c = static_cast<const CallStmt*>(s);
        return expr(c->callee) && exprs(c->args);
    }
    case StmtKind::Assign: {
        const auto* a = static_cast<const AssignStmt*>(s);
        return expr(a->target) && expr(a->value);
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

}  // namespace

bool isSelfContained(const Procedure& procedure) {
    if (procedure.cls) return false;
    for (const DimItem& item : procedure.arrayDims)
        if (!exprs(item.bounds)) return false;
    return block(procedure.body);
}

}  // namespace quorvel::vbs
