#pragma once

#include <string>

#include "vbscript/Variant.h"

namespace quorvel::vbs {

class Interp;

using BuiltinFn = Variant (*)(Interp& in, Variant* args, int count);

struct BuiltinDef {
    const char* name;  // lower case
    int minArgs;
    int maxArgs;
    BuiltinFn fn;
};

// The built-in functions, found by folded name; -1 when there is none.
int findBuiltin(const std::string& name);
const BuiltinDef& builtin(int index);
// vbCrLf, vbInteger, ... : false when the name is not a built-in constant.
bool findConstant(const std::string& name, Variant& value);

// The tables of each family of functions, registered by Builtins.cpp.
struct BuiltinTable {
    const BuiltinDef* defs;
    std::size_t count;
};
BuiltinTable stringBuiltins();
BuiltinTable mathBuiltins();
BuiltinTable conversionBuiltins();
BuiltinTable dateBuiltins();
BuiltinTable arrayBuiltins();
BuiltinTable runtimeBuiltins();

}  // namespace quorvel::vbs
