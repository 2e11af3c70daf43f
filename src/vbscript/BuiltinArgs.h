/*
 * Argument helpers for built-ins: an argument is missing when past the count or of Error type,
 * oversized strings raise OutOfStringSpace, and a missing compare mode reads 0.
 */
#pragma once

#include "vbscript/Convert.h"
#include "vbscript/Error.h"
#include "vbscript/Limits.h"
#include "vbscript/Variant.h"

namespace quorvel::vbs {

// Helpers shared by the built-in functions.
inline bool isMissing(const Variant* a, int n, int i) { return i >= n || a[i].type() == VarType::Error; }
inline Variant str(std::u16string s) {
    if (s.size() > kMaxStringLength) raise(err::OutOfStringSpace);
    return Variant::string(std::move(s));
}
inline int compareMode(const Variant* a, int n, int i) { return isMissing(a, n, i) ? 0 : toLong(a[i]); }

}  // namespace quorvel::vbs
