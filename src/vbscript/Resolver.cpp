/*
 * Binds each name of a parsed unit in two passes. First it defines the unit's classes and
 * procedures in the global table and, for top-level code, declares its variables: names it Dims,
 * ReDims or makes Const, and, without Option Explicit, names it assigns or loops over. Then it
 * walks every body and gives each name expression its kind and index. Lookup runs through the
 * procedure's locals, an Eval caller's locals, class members, declared globals, Err, built-ins and
 * constants, and falls back to a fresh global slot. Each slot that define overwrites is saved
 * first, so a unit that fails can put those slots back.
 */
#include "vbscript/Resolver.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "vbscript/Builtins.h"
#include "vbscript/Error.h"

namespace quorvel::vbs {
namespace {

// Throwing unwinds through resolve, which restores the overwritten global slots before rethrowing.
[[noreturn]] void redefined(int line) { throw ScriptError(err::NameRedefined, errorDescription(err::NameRedefined), line, true); }

class Resolver {
public:
    Resolver(CodeUnit& unit, Globals& globals) : u_(unit), g_(globals) {}

    // Classes and procedures are defined before any body is walked, so a call or New anywhere in
    // the unit finds a name the text defines further down.
    void run(const Procedure* scope) {
        // One set for classes, procedures and top-level Dim and Const names, so any two of these
        // sharing a name raise Name redefined.
        std::unordered_set<std::string> declaredHere;
        for (auto& c : u_.classes) {
            if (!declaredHere.insert(c->name).second) redefined(c->line);
            define(g_.intern(c->name), c.get());
        }
        for (auto& p : u_.procs) {
            // Methods belong to their class and the main body is no named procedure, so neither
            // goes into the global table.
            if (p->cls || p.get() == u_.main) continue;
            if (!declaredHere.insert(p->name).second) redefined(p->line);
            define(g_.intern(p->name), p.get());
        }
        // An Eval or Execute text run in a procedure (scope given) declares no globals here; its
        // names bind to the caller's locals or to global slots as they are met.
        if (!scope) {
            // Variables of the top level: Dim'd, Const or assigned anywhere in it.
            forEachStmt(u_.main->body, [&](Stmt* s) {
                if (s->kind == StmtKind::Dim || s->kind == StmtKind::ReDim) {
                    for (auto& item : static_cast<DimStmt*>(s)->items) {
                        // Only a Dim or Const repeats a name: ReDim of a name already Dim'd is
                        // allowed, while "Dim x" twice raises at the second one.
                        if (s->kind == StmtKind::Dim && declaredHere.count(item.name->name)) redefined(s->line);
                        if (s->kind == StmtKind::Dim) declaredHere.insert(item.name->name);
                        declareGlobal(item.name->name);
                    }
                } else if (s->kind == StmtKind::Const) {
                    for (auto& item : static_cast<ConstStmt*>(s)->items) {
                        if (declaredHere.count(item.first->name)) redefined(s->line);
                        declaredHere.insert(item.first->name);
                        declareGlobal(item.first->name);
                    }
                }
            });
            if (!u_.optionExplicit) {
                // A built-in constant stays one: assigning to it is an illegal assignment.
                auto declareAssigned = [&](const std::string& name) {
                    Variant constant;
                    // findConstant only serves as a test here; the value it fills is dropped.
                    if (!findConstant(name, constant)) declareGlobal(name);
                };
                forEachStmt(u_.main->body, [&](Stmt* s) {
                    if (s->kind == StmtKind::Assign) {
                        auto* a = static_cast<AssignStmt*>(s);
                        if (a->target->kind == ExprKind::Name) declareAssigned(static_cast<NameExpr*>(a->target)->name);
                    } else if (s->kind == StmtKind::For) {
                        declareAssigned(static_cast<ForStmt*>(s)->var->name);
                    } else if (s->kind == StmtKind::ForEach) {
                        declareAssigned(static_cast<ForEachStmt*>(s)->var->name);
                    }
                });
            }
        }
        // The main body is bound with or without an Eval caller; every other procedure, class
        // methods included, goes through resolveProc.
        for (auto& p : u_.procs) {
            if (p.get() == u_.main) {
                if (scope) resolveScoped(*p, *scope);
                else resolveMain(*p);
            } else {
                resolveProc(*p);
            }
        }
        // Bounds of a class's field arrays are bound with no current procedure, so names there see
        // neither locals nor members, only globals, Err, built-ins and constants.
        for (auto& c : u_.classes) {
            for (auto& item : c->fieldArrays) {
                for (Expr* b : item.bounds) {
                    cur_ = nullptr;
                    expr(b);
                }
            }
        }
    }

    // Puts the names this unit defined back as they were: a text that fails to compile defines
    // nothing, and no global may point into its code, which goes with it.
    void undoDefinitions() {
        for (auto it = defined_.rbegin(); it != defined_.rend(); ++it) {
            GlobalSlot& slot = g_[it->slot];
            // A slot that held a procedure or class gets it back; any other slot is emptied and
            // then regains only the declared and constant flags it had.
            if (it->proc) {
                slot.define(it->proc);
            } else if (it->cls) {
                slot.define(it->cls);
            } else {
                slot.forget();
                if (it->declared) slot.declare();
                if (it->isConst) slot.makeConstant();
            }
        }
    }

private:
    template <class T>
    void define(int slot, T* what) {
        const GlobalSlot& before = g_[slot];
        // The slot's state is saved before define overwrites it; undoDefinitions reads these
        // entries newest first.
        defined_.push_back({slot, before.proc(), before.cls(), before.declared(), before.isConst()});
        g_[slot].define(what);
    }

    void declareGlobal(const std::string& name) {
        int slot = g_.intern(name);
        g_[slot].declare();
    }

    void resolveMain(Procedure& p) {
        cur_ = &p;
        isMain_ = true;
        // numLocals is 1 either way; a result, when there is one, takes slot 0.
        p.numLocals = p.hasResult() ? 1 : 1;
        if (p.hasResult()) p.localNames.emplace("", 0);
        block(p.body);
        isMain_ = false;
    }

    // An Eval or Execute text run inside a procedure sees that procedure's variables.
    void resolveScoped(Procedure& p, const Procedure& scope) {
        cur_ = &p;
        scope_ = &scope;
        // Copying the caller's class lets the text see that instance's fields and methods.
        p.cls = scope.cls;
        p.numLocals = 1;
        if (p.hasResult()) p.localNames.emplace("", 0);
        // isMain_ keeps callTarget from treating a call of the text's own name as recursion and
        // makes name() look in this text's localNames.
        isMain_ = true;
        block(p.body);
        isMain_ = false;
        scope_ = nullptr;
    }

    void resolveProc(Procedure& p) {
        // Slot 0 is the procedure's own name, parameters take 1..n in order, then Dim, Const and
        // ReDim names, then assigned names: Function f(a, b) with Dim t gives f=0, a=1, b=2, t=3
        // and numLocals 4.
        cur_ = &p;
        p.localNames.clear();
        p.localNames.emplace(p.name, 0);
        int next = 1;
        for (auto& prm : p.params) {
            // A repeated parameter is a redefinition; a parameter named like the procedure is
            // allowed and moves that name from slot 0 to the parameter's slot.
            if (p.localNames.count(prm.name) && prm.name != p.name) redefined(p.line);
            p.localNames[prm.name] = next++;
        }
        std::unordered_set<std::string> dimmed;
        forEachStmt(p.body, [&](Stmt* s) {
            auto add = [&](const std::string& n, bool isDim) {
                if (isDim) {
                    // A second Dim or Const of a name, or one of a parameter (any slot but 0), is
                    // a redefinition; a Dim of the procedure's own name is allowed and gives the
                    // name a fresh slot.
                    if (!dimmed.insert(n).second) redefined(s->line);
                    auto it = p.localNames.find(n);
                    if (it != p.localNames.end() && it->second != 0) redefined(s->line);
                }
                if (!p.localNames.count(n) || (isDim && n == p.name)) p.localNames[n] = next++;
            };
            if (s->kind == StmtKind::Dim) {
                for (auto& item : static_cast<DimStmt*>(s)->items) add(item.name->name, true);
            } else if (s->kind == StmtKind::Const) {
                for (auto& item : static_cast<ConstStmt*>(s)->items) add(item.first->name, true);
            } else if (s->kind == StmtKind::ReDim) {
                for (auto& item : static_cast<DimStmt*>(s)->items) {
                    // ReDim makes a local only of a name nothing else claims: no local yet, no
                    // declared global, procedure or class, and no member of the current class.
                    if (!p.localNames.count(item.name->name) && !isGlobalName(item.name->name) && !memberOf(item.name->name))
                        add(item.name->name, false);
                }
            }
        });
        if (!u_.optionExplicit) {
            // Names assigned here that are nothing else become the procedure's own variables.
            forEachStmt(p.body, [&](Stmt* s) {
                NameExpr* n = nullptr;
                if (s->kind == StmtKind::Assign && static_cast<AssignStmt*>(s)->target->kind == ExprKind::Name)
                    n = static_cast<NameExpr*>(static_cast<AssignStmt*>(s)->target);
                else if (s->kind == StmtKind::For) n = static_cast<ForStmt*>(s)->var;
                else if (s->kind == StmtKind::ForEach) n = static_cast<ForEachStmt*>(s)->var;
                Variant constant;
                // Runs after the Dim pass, so Dim'd names keep their slots; an assigned name
                // becomes local only when it is no member, global, built-in or constant.
                if (n && !p.localNames.count(n->name) && !memberOf(n->name) && !isGlobalName(n->name) &&
                    findBuiltin(n->name) < 0 && !findConstant(n->name, constant)) {
                    p.localNames[n->name] = next++;
                }
            });
        }
        // One past the highest slot handed out.
        p.numLocals = next;
        p.arity = p.params.size();
        p.anyByVal = std::any_of(p.params.begin(), p.params.end(), [](const Param& q) { return q.byVal; });
        p.only = p.body.size() == 1 ? p.body.front() : nullptr;
        // Bodies are walked only once localNames is complete, so a name used above its Dim still
        // binds to the local.
        block(p.body);
    }

    bool isGlobalName(const std::string& n) const {
        int slot = g_.find(n);
        // A slot that was only interned, for instance by an earlier unresolved use, does not make
        // a name global.
        return slot >= 0 && (g_[slot].declared() || g_[slot].proc() || g_[slot].cls());
    }
    bool memberOf(const std::string& n) const {
        const ClassDef* cls = cur_ ? cur_->cls : nullptr;
        return cls && cls->memberIndex.count(n);
    }

    void block(const Block& b) {
        for (Stmt* s : b) stmt(s);
    }

    void stmt(Stmt* s) {
        switch (s->kind) {
        case StmtKind::Call: {
            auto* c = static_cast<CallStmt*>(s);
            callTarget(c->callee);
            for (Expr* a : c->args) expr(a);
            break;
        }
        case StmtKind::Assign: {
            auto* a = static_cast<AssignStmt*>(s);
            // A target like a(i) binds its name as a call target, then its index arguments.
            if (a->target->kind == ExprKind::Call) callTarget(static_cast<CallExpr*>(a->target)->target), args(static_cast<CallExpr*>(a->target));
            else expr(a->target);
            expr(a->value);
            break;
        }
        case StmtKind::If: {
            auto* i = static_cast<IfStmt*>(s);
            for (auto& br : i->branches) {
                expr(br.first);
                block(br.second);
            }
            block(i->elseBlock);
            break;
        }
        case StmtKind::Select: {
            auto* sel = static_cast<SelectStmt*>(s);
            expr(sel->subject);
            for (auto& c : sel->cases) {
                for (auto& item : c.items) {
                    expr(item.a);
                    expr(item.b);
                }
                block(c.body);
            }
            block(sel->elseBlock);
            break;
        }
        case StmtKind::For: {
            auto* f = static_cast<ForStmt*>(s);
            // expr ignores null, so a For without Step passes here unchanged.
            expr(f->var);
            expr(f->from);
            expr(f->to);
            expr(f->step);
            block(f->body);
            break;
        }
        case StmtKind::ForEach: {
            auto* f = static_cast<ForEachStmt*>(s);
            expr(f->var);
            expr(f->collection);
            block(f->body);
            break;
        }
        case StmtKind::Do: {
            auto* d = static_cast<DoStmt*>(s);
            expr(d->test);
            block(d->body);
            break;
        }
        case StmtKind::Dim:
        case StmtKind::ReDim:
            for (auto& item : static_cast<DimStmt*>(s)->items) {
                expr(item.name);
                for (Expr* b : item.bounds) expr(b);
            }
            break;
        case StmtKind::Erase: expr(static_cast<EraseStmt*>(s)->name); break;
        case StmtKind::Const:
            for (auto& item : static_cast<ConstStmt*>(s)->items) {
                expr(item.first);
                expr(item.second);
            }
            break;
        case StmtKind::With: {
            auto* w = static_cast<WithStmt*>(s);
            expr(w->object);
            block(w->body);
            break;
        }
        default: break;
        }
    }

    void args(CallExpr* c) {
        for (Expr* a : c->args) expr(a);
    }

    // A name called with arguments is the procedure, even inside a Function of that name.
    void callTarget(Expr* e) {
        if (e->kind == ExprKind::Name) {
            auto* n = static_cast<NameExpr*>(e);
            // In a procedure's own body, a call of its own name binds to the procedure (a method,
            // or its global slot) instead of local slot 0, the result: in Function fact(n), fact(n
            // - 1) recurses while fact = 1 sets the result.
            if (cur_ && !isMain_ && n->name == cur_->name && cur_->kind != ProcKind::Main) {
                if (cur_->cls) {
                    auto it = cur_->cls->memberIndex.find(n->name);
                    n->where = NameKind::Method;
                    n->index = it->second;
                    return;
                }
                int slot = g_.find(n->name);
                // If the global slot holds no procedure, the name falls through to ordinary
                // lookup.
                if (slot >= 0 && g_[slot].proc()) {
                    n->where = NameKind::Global;
                    n->index = slot;
                    return;
                }
            }
        }
        expr(e);
    }

    void expr(Expr* e) {
        if (!e) return;
        switch (e->kind) {
        case ExprKind::Name: name(static_cast<NameExpr*>(e)); break;
        case ExprKind::Call: {
            auto* c = static_cast<CallExpr*>(e);
            callTarget(c->target);
            args(c);
            break;
        }
        case ExprKind::Member: expr(static_cast<MemberExpr*>(e)->object); break;
        case ExprKind::Unary: expr(static_cast<UnaryExpr*>(e)->operand); break;
        case ExprKind::Binary:
            expr(static_cast<BinaryExpr*>(e)->lhs);
            expr(static_cast<BinaryExpr*>(e)->rhs);
            break;
        case ExprKind::New: {
            auto* n = static_cast<NewExpr*>(e)->cls;
            // A class name after New always binds to a global slot, created when the name has none
            // yet.
            n->where = NameKind::Global;
            n->index = g_.intern(n->name);
            break;
        }
        default: break;
        }
    }

    void name(NameExpr* n) {
        // A name bound earlier, such as by callTarget, keeps its binding.
        if (n->where != NameKind::Unresolved) return;
        // Each name carries whether its unit has Option Explicit.
        n->strict = u_.optionExplicit;
        const Procedure* p = cur_;
        if (p && !isMain_) {
            auto it = p->localNames.find(n->name);
            if (it != p->localNames.end()) {
                n->where = NameKind::Local;
                n->index = it->second;
                return;
            }
        }
        // The main body and Eval text look in their own localNames before anything else.
        if (isMain_ && p) {
            auto it = p->localNames.find(n->name);
            if (it != p->localNames.end()) {
                n->where = NameKind::Local;
                n->index = it->second;
                return;
            }
        }
        // Then the variables of the procedure the Eval text runs in, whose frame is the one used.
        if (scope_) {
            auto it = scope_->localNames.find(n->name);
            if (it != scope_->localNames.end()) {
                // Eval inside a procedure: the caller's frame is the one that runs the text.
                n->where = NameKind::Local;
                n->index = it->second;
                return;
            }
        }
        const ClassDef* cls = p ? p->cls : nullptr;
        if (cls) {
            auto it = cls->memberIndex.find(n->name);
            if (it != cls->memberIndex.end()) {
                const ClassMember& m = cls->members[static_cast<std::size_t>(it->second)];
                // A member with a field index binds to the field; any other member binds as a
                // method by its member index.
                if (m.field >= 0) {
                    n->where = NameKind::Field;
                    n->index = m.field;
                } else {
                    n->where = NameKind::Method;
                    n->index = it->second;
                }
                return;
            }
        }
        if (isGlobalName(n->name)) {
            n->where = NameKind::Global;
            n->index = g_.find(n->name);
            return;
        }
        // Err is reached only after locals, members and globals, so a variable named err hides it.
        if (n->name == "err") {
            n->where = NameKind::ErrObj;
            return;
        }
        int b = findBuiltin(n->name);
        if (b >= 0) {
            n->where = NameKind::Builtin;
            n->index = b;
            return;
        }
        Variant c;
        if (findConstant(n->name, c)) {
            n->where = NameKind::Constant;
            n->constant = c;
            return;
        }
        // An unknown name still gets a global slot, under Option Explicit too; strict records
        // which case it was.
        n->where = NameKind::Global;
        n->index = g_.intern(n->name);
    }

    CodeUnit& u_;
    Globals& g_;
    struct Previous {
        int slot;
        Procedure* proc;
        ClassDef* cls;
        bool declared;
        bool isConst;
    };
    // One entry per define call, in the order made.
    std::vector<Previous> defined_;
    // Null while field array bounds are bound.
    Procedure* cur_ = nullptr;
    // Set only during resolveScoped.
    const Procedure* scope_ = nullptr;
    bool isMain_ = false;
};

}  // namespace

// Any exception from the walk first restores the global slots the unit overwrote, so the table
// keeps no procedure or class of a text that failed; declared flags set by the unit are not
// undone.
void resolve(CodeUnit& unit, Globals& globals, const Procedure* scope) {
    Resolver resolver(unit, globals);
    try {
        resolver.run(scope);
    } catch (...) {
        resolver.undoDefinitions();
        throw;
    }
}

}  // namespace quorvel::vbs
