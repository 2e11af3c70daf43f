#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "vbscript/Ast.h"
#include "vbscript/Variant.h"

namespace quorvel::vbs {

// One name of the script's global scope: a variable, a procedure or a class.
struct GlobalSlot {
    Variant value;
    Procedure* proc = nullptr;
    ClassDef* cls = nullptr;
    bool declared = false;  // Dim'd, assigned at the top level, or a procedure or class
    bool isConst = false;
    std::string name;

    // Holds a value (a variable or a constant), not a procedure or a class.
    bool isVariable() const { return !proc && !cls; }
    // A variable whose value may be read: declared, or any name without Option Explicit.
    bool isReadable(bool strict) const { return isVariable() && (declared || !strict); }
    // A declared variable that is not a constant: the fast paths read and write it in place.
    bool isPlainVariable() const { return isVariable() && declared && !isConst; }
};

// The engine's global table. Slots never move (a deque), so a compiled name keeps its index
// and a by-reference argument may point into a slot.
class Globals {
public:
    int find(const std::string& name) const {
        auto it = index_.find(name);
        return it == index_.end() ? -1 : it->second;
    }
    int intern(const std::string& name) {
        auto it = index_.find(name);
        if (it != index_.end()) return it->second;
        int i = static_cast<int>(slots_.size());
        slots_.emplace_back();
        slots_.back().name = name;
        index_.emplace(name, i);
        return i;
    }
    GlobalSlot& operator[](int i) { return slots_[static_cast<std::size_t>(i)]; }
    std::size_t size() const { return slots_.size(); }
    // Forgets every name. The slots stay allocated (emptied), so code compiled before, which
    // an object of an old class may still run, never reaches freed memory.
    void clear() {
        // Values first: an object's Class_Terminate may still read other globals.
        for (auto& s : slots_) s.value = Variant();
        for (auto& s : slots_) {
            s.proc = nullptr;
            s.cls = nullptr;
            s.declared = false;
            s.isConst = false;
        }
        index_.clear();
    }

private:
    std::deque<GlobalSlot> slots_;
    std::unordered_map<std::string, int> index_;
};

}  // namespace quorvel::vbs
