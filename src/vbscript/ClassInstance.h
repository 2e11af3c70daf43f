#pragma once

#include <memory>
#include <vector>

#include "vbscript/Ast.h"
#include "vbscript/ObjectRegistry.h"

namespace quorvel::vbs {

class Interp;

// An object of a script Class.
class ClassInstance final : public OwnedObject {
public:
    ClassInstance(Interp& interp, const ClassDef* def);
    std::string typeName() const override { return *alive_ ? def->spelling : "Object"; }
    bool invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) override;
    // Reaches member number `entry` of the class; private members only from inside.
    bool invokeEntry(int entry, Invoke kind, Variant* args, int argc, Variant& result, bool inside);
    // The procedure that member `entry` runs for `kind`, or nullptr (a variable member, none).
    const Procedure* procedureFor(int entry, Invoke kind) const;
    void dropContents(std::vector<Variant>& out) override;
    ClassInstance* scriptInstance() noexcept override { return this; }
    // Engines that took the same compiled code share its classes: an instance of another engine
    // must run its methods on that engine's variables, which only the general call sets up.
    bool madeBy(const Interp& in) const noexcept { return interp_ == &in; }

    const ClassDef* def;
    std::vector<Variant> fields;

protected:
    void dispose() noexcept override;

private:
    Interp* interp_;
    std::shared_ptr<bool> alive_;
    bool terminated_ = false;
};

// Reads or writes an element of an array held by `holder` with the given indexes.
Variant& arrayElement(Variant& holder, const Variant* index, int count);
const Variant& arrayElementRead(const Variant& holder, const Variant* index, int count);

}  // namespace quorvel::vbs
