#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vbscript/Ast.h"
#include "vbscript/Variant.h"

namespace quorvel::vbs {

// One name of the script's global scope: a variable, a procedure or a class.
struct GlobalSlot {
    Variant value;
    std::string name;

    Procedure* proc() const { return proc_; }
    ClassDef* cls() const { return cls_; }
    bool declared() const { return declared_; }  // Dim'd, assigned at the top level, or a procedure or class
    bool isConst() const { return isConst_; }

    void define(Procedure* p) {
        proc_ = p;
        cls_ = nullptr;
        declared_ = true;
        settle();
    }
    void define(ClassDef* c) {
        cls_ = c;
        proc_ = nullptr;
        declared_ = true;
        settle();
    }
    void declare() {
        declared_ = true;
        settle();
    }
    void makeConstant() {
        isConst_ = true;
        settle();
    }
    // Back to an unknown name; the value is left to the caller.
    void forget() {
        proc_ = nullptr;
        cls_ = nullptr;
        declared_ = false;
        isConst_ = false;
        settle();
    }

    // Holds a value (a variable or a constant), not a procedure or a class.
    bool isVariable() const { return !proc_ && !cls_; }
    // A variable whose value may be read: declared, or any name without Option Explicit.
    bool isReadable(bool strict) const { return isDeclaredVariable() || (isVariable() && !strict); }
    // A declared variable or constant: the fast paths read it in place. One load, as they
    // test it on every read.
    bool isDeclaredVariable() const { return access_ != Access::None; }
    // A declared variable that is not a constant: the fast paths read and write it in place.
    bool isPlainVariable() const { return access_ == Access::ReadWrite; }

private:
    enum class Access : unsigned char { None, Read, ReadWrite };
    void settle() {
        access_ = !isVariable() || !declared_ ? Access::None : isConst_ ? Access::Read : Access::ReadWrite;
    }

    Procedure* proc_ = nullptr;
    ClassDef* cls_ = nullptr;
    bool declared_ = false;
    bool isConst_ = false;
    Access access_ = Access::None;
};

// The engine's global table. Slots never move (a deque), so a compiled name keeps its slot's
// address and a by-reference argument may point into a slot.
class Globals {
public:
    Globals() = default;
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;
    ~Globals() {
        // The shared code's names must not be taken for bound to a table made later at this address.
        if (program_ && program_->boundTo == this) program_->boundTo = nullptr;
    }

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
        table_.push_back(&slots_.back());
        index_.emplace(name, i);
        return i;
    }
    GlobalSlot& operator[](int i) const { return *table_[static_cast<std::size_t>(i)]; }
    std::size_t size() const { return slots_.size(); }
    // Forgets every name. The slots stay allocated (emptied), so code compiled before, which
    // an object of an old class may still run, never reaches freed memory.
    void clear() {
        // Values first: an object's Class_Terminate may still read other globals.
        for (auto& s : slots_) s.value = Variant();
        for (auto& s : slots_) s.forget();
        index_.clear();
        lastEntry_ = {};
    }

    // The slot of the name the host last ran by, as it wrote the name (unfolded), or -1: a host
    // runs the same entry thousands of times, and a name keeps its slot until clear().
    int lastEntry(std::string_view name) const { return name == lastEntry_.name ? lastEntry_.slot : -1; }
    void rememberEntry(std::string_view name, int slot) { lastEntry_ = {std::string(name), slot}; }

    // Code shared with other engines (Program) that this table's engine took, with the slot here
    // of each of the code's global names by its number in the code.
    void take(std::shared_ptr<const CodeUnit> program, std::vector<GlobalSlot*> slots) {
        program_ = std::move(program);
        programSlots_ = std::move(slots);
    }
    // Points the shared code's global names at this table's slots, unless they point here already:
    // whoever is about to run this engine's code calls it (UseGlobals).
    void bindShared() const {
        if (program_ && program_->boundTo != this) bindSlow();
    }

private:
    void bindSlow() const;

    std::deque<GlobalSlot> slots_;
    std::vector<GlobalSlot*> table_;  // by number
    std::unordered_map<std::string, int> index_;
    struct Entry {
        std::string name;
        int slot = -1;
    };
    Entry lastEntry_;
    std::shared_ptr<const CodeUnit> program_;
    std::vector<GlobalSlot*> programSlots_;
};

// The global table of the engine whose code runs on this thread; whoever runs or compiles an
// engine's code makes it current for that time, which also points the code it shares with other
// engines at its slots, and points the outer engine's code back at its own when it is done.
inline thread_local const Globals* tGlobals = nullptr;

class UseGlobals {
public:
    explicit UseGlobals(const Globals& globals) noexcept : outer_(tGlobals) {
        tGlobals = &globals;
        globals.bindShared();
    }
    ~UseGlobals() {
        tGlobals = outer_;
        if (outer_) outer_->bindShared();
    }
    UseGlobals(const UseGlobals&) = delete;
    UseGlobals& operator=(const UseGlobals&) = delete;

private:
    const Globals* outer_;
};

}  // namespace quorvel::vbs
