#pragma once

#include <string_view>

#include "vbscript/Ast.h"
#include "vbscript/Lexer.h"

namespace quorvel::vbs {

enum class ParseMode { Program, Expression };

// Builds the tree of one code text. Names stay unresolved; the resolver binds them to slots.
// Raises a compile error (ScriptError with isCompileError) with VBScript's number and the line.
void parse(std::vector<Token> tokens, CodeUnit& unit, ParseMode mode);

}  // namespace quorvel::vbs
