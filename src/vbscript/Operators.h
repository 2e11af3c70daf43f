#pragma once

#include "vbscript/Ast.h"
#include "vbscript/Variant.h"

namespace quorvel::vbs {

// VBScript's operators on values, with its type promotion (Integer overflows to Long, Long to
// Double), Null propagation and string/number coercion.
Variant binaryOp(BinOp op, const Variant& a, const Variant& b);
Variant negate(const Variant& a);
Variant logicalNot(const Variant& a);
// Comparison; a literal operand decides how a string meets a number, as in VBScript.
Variant compareOp(BinOp op, const Variant& a, const Variant& b, bool aLiteral, bool bLiteral);
// -1, 0, 1, or 2 when either side is Null.
int compareValues(const Variant& a, const Variant& b, bool aLiteral = false, bool bLiteral = false, bool textMode = false);
Variant concat(const Variant& a, const Variant& b);

}  // namespace quorvel::vbs
