#pragma once

#include "vbscript/Ast.h"
#include "vbscript/Globals.h"

namespace quorvel::vbs {

// Binds every name of a freshly parsed unit to its slot: a procedure's own variables, the
// instance's members, the global table (declaring the unit's procedures, classes and
// variables there), a built-in function or a constant. Raises compile errors (Name redefined).
// scope, when given, is the procedure whose variables an Eval or Execute text sees.
void resolve(CodeUnit& unit, Globals& globals, const Procedure* scope);

// Calls f on every statement of a block, nested blocks included.
template <class F>
void forEachStmt(const Block& b, F&& f) {
    for (Stmt* s : b) {
        f(s);
        switch (s->kind) {
            case StmtKind::If: {
                auto* i = static_cast<IfStmt*>(s);
                for (auto& br : i->branches) forEachStmt(br.second, f);
                forEachStmt(i->elseBlock, f);
                break;
            }
            case StmtKind::Select: {
                auto* sel = static_cast<SelectStmt*>(s);
                for (auto& c : sel->cases) forEachStmt(c.body, f);
                forEachStmt(sel->elseBlock, f);
                break;
            }
            case StmtKind::For:
                forEachStmt(static_cast<ForStmt*>(s)->body, f);
                break;
            case StmtKind::ForEach:
                forEachStmt(static_cast<ForEachStmt*>(s)->body, f);
                break;
            case StmtKind::Do:
                forEachStmt(static_cast<DoStmt*>(s)->body, f);
                break;
            case StmtKind::With:
                forEachStmt(static_cast<WithStmt*>(s)->body, f);
                break;
            default:
                break;
        }
    }
}

}  // namespace quorvel::vbs
