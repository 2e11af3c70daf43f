#pragma once

#include "vbscript/Ast.h"
#include "vbscript/Globals.h"

namespace quorvel::vbs {

// Binds every name of a freshly parsed unit to its slot: a procedure's own variables, the
// instance's members, the global table (declaring the unit's procedures, classes and
// variables there), a built-in function or a constant. Raises compile errors (Name redefined).
// scope, when given, is the procedure whose variables an Eval or Execute text sees.
void resolve(CodeUnit& unit, Globals& globals, const Procedure* scope);

}  // namespace quorvel::vbs
