/*
 * Decides whether two script cell values match for ReadTree: keep() tests every branch with it,
 * while find() uses it only for values plainValue() gives no bits for, such as strings.
 */
#include "opponent/ReadTree.h"

#include <bit>

namespace quorvel::opponent {

bool sameCellValue(const vbs::Variant& a, const vbs::Variant& b) {
    using vbs::VarType;
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case VarType::Empty:
    case VarType::Null:
        return true;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Error:
    case VarType::Boolean:
    case VarType::Byte:
        return a.rawInt() == b.rawInt();
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        // Comparing bits rather than using == lets a NaN match a NaN with the same bits, which ==
        // never does.
        return std::bit_cast<std::uint64_t>(a.rawDouble()) == std::bit_cast<std::uint64_t>(b.rawDouble());
    case VarType::Currency:
        return a.rawCurrency() == b.rawCurrency();
    case VarType::String:
        return a.rawString() == b.rawString();
    default:
        return false;
    }
}

}  // namespace quorvel::opponent
