#pragma once

#include <cstddef>
#include <vector>

#include "vbscript/MemoryAccount.h"
#include "vbscript/Object.h"

namespace quorvel::vbs {

class ObjectRegistry;

// An object a script created (a class instance, a dictionary): it can hold other objects, so
// objects can hold each other in a cycle that reference counts never free. The engine keeps a
// list of them and breaks such cycles when it is reset or destroyed.
class OwnedObject : public Object {
public:
    ~OwnedObject() override;
    // Moves every value the object holds into `out`, leaving it empty.
    virtual void dropContents(std::vector<Variant>& out) = 0;

    // The object's own room (its fields, a dictionary's entries), charged to the engine.
    MemoryCharge memory;

private:
    friend class ObjectRegistry;
    ObjectRegistry* registry_ = nullptr;
    OwnedObject* prev_ = nullptr;
    OwnedObject* next_ = nullptr;
};

class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;
    // Objects still held by the host outlive the engine: they are only let go of.
    ~ObjectRegistry();

    void add(OwnedObject* o) noexcept;
    void remove(OwnedObject* o) noexcept;
    std::size_t size() const { return count_; }

    // Empties every object the engine created and then lets go of it: objects that only held
    // each other are freed. Releasing their contents may run script code (Class_Terminate),
    // which may create objects of its own; those are left for the next call.
    void breakCycles();

private:
    OwnedObject* head_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace quorvel::vbs
