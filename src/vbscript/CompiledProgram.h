#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vbscript/Ast.h"

namespace quorvel::vbs {

// What compiling a text left in the global table of an engine that held nothing, slot by slot:
// an engine that takes the code declares the same names under the same numbers, so that the
// code's global names find their slots there.
struct GlobalName {
    std::string name;
    Procedure* proc = nullptr;
    ClassDef* cls = nullptr;
    bool declared = false;
    bool isConst = false;
};

struct CompiledProgram {
    std::unique_ptr<CodeUnit> unit;
    std::vector<GlobalName> globals;
};

}  // namespace quorvel::vbs
