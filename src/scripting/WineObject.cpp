/*
 * Holds the data for scripts using the single-object convention: two plain fields read or written
 * by name and twelve array slots filled and fetched by their ScriptArrays names. invoke dispatches
 * a script's call by its lower-case name and returns false for anything it does not serve.
 */
#include "scripting/WineObject.h"

#include "scripting/ScriptArrays.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

namespace {
// Index of the name among the ScriptArrays names, compared exactly; -1 when none matches.
int slotOf(std::string_view name) {
    for (int n = 0; n < ScriptArrays::kCount; ++n)
        if (name == ScriptArrays::name(static_cast<ScriptArrays::Name>(n))) return n;
    return -1;
}
}  // namespace

void WineObject::AddInformation(std::string_view name, const vbs::Variant& array) {
    const int n = slotOf(name);
    // Arrays are values: the shared copy is unshared the moment either side writes to it.
    if (n >= 0) arrays_[static_cast<std::size_t>(n)] = array.deref();
}

vbs::Variant WineObject::GetArray(std::string_view name) const {
    const int n = slotOf(name);
    return n >= 0 ? arrays_[static_cast<std::size_t>(n)] : vbs::Variant();
}

bool WineObject::invoke(vbs::Invoke kind, std::string_view name, std::span<vbs::Variant> args, vbs::Variant& result) {
    // Let or Set stores the last argument, dereferenced; a read given arguments, or a write given
    // none, is refused by returning false.
    auto field = [&](vbs::Variant& member) {
        if (kind == vbs::Invoke::Let || kind == vbs::Invoke::Set) {
            if (args.empty()) return false;
            member = args.back().deref();
        } else {
            if (!args.empty()) return false;
            result = member;
        }
        return true;
    };
    if (name == "ons") return field(oNs);
    if (name == "opersontype") return field(oPersonType);
    // Past the two fields only method calls remain, so an assignment to any other name is refused.
    if (kind == vbs::Invoke::Let || kind == vbs::Invoke::Set) return false;
    if (name == "getarray") {
        if (args.size() != 1) vbs::raise(vbs::err::WrongArgCount);
        const vbs::Variant& key = args[0].deref();
        // A key that is not a string yields Empty rather than an error.
        result = key.isString() ? GetArray(key.toUtf8()) : vbs::Variant();
        return true;
    }
    if (name == "addinformation") {
        if (args.size() != 2) vbs::raise(vbs::err::WrongArgCount);
        const vbs::Variant& key = args[0].deref();
        if (key.isString()) AddInformation(key.toUtf8(), args[1]);
        result = vbs::Variant();
        return true;
    }
    return false;
}

}  // namespace quorvel::scripting
