#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/Variant.h"

namespace quorvel::vbs {

class ClassInstance;
class Dictionary;

// How a member is reached: read (`x = o.p`, `o.m(1)`), written (`o.p = 1`, `Set o.p = x`) or
// called as a statement (`o.m 1`).
enum class Invoke { Get, Let, Set, Call };

// Anything a script reaches with a dot: script classes, the dictionary and the host's objects.
// Hosts derive from it to hand objects to scripts (the single-object calling convention).
// Objects are reference counted by the variants that hold them and freed with the last one;
// a host object that the host owns itself (on its stack, in a member) overrides lastRelease
// to do nothing. An engine and its objects belong to one thread.
class Object : public RefCounted {
public:
    // What TypeName answers.
    virtual std::string typeName() const = 0;

    // Reaches the member `name` (ASCII letters folded to lower case; empty for the default
    // member). Arguments come already evaluated; for Let and Set the last one is the value.
    // Returns false when the object has no such member: the script then gets error 438.
    // Failures inside are reported by throwing ScriptError.
    virtual bool invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) = 0;

    // The items a For Each walks; false when the object is not a collection (error 451).
    virtual bool enumerate(std::vector<Variant>& items) {
        (void)items;
        return false;
    }

    // The engine's own script-class instances answer themselves, every other object nullptr: the
    // evaluator asks on each member call, where a dynamic_cast would cost more than the call.
    virtual ClassInstance* scriptInstance() noexcept { return nullptr; }
    // Likewise the engine's own dictionaries, whose common members the evaluator calls directly.
    virtual Dictionary* dictionary() noexcept { return nullptr; }
};

}  // namespace quorvel::vbs
