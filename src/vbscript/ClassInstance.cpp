#include "vbscript/ClassInstance.h"

#include "vbscript/Convert.h"
#include "vbscript/Error.h"
#include "vbscript/Interp.h"

namespace quorvel::vbs {

ClassInstance::ClassInstance(Interp& interp, const ClassDef* d)
    : def(d), interp_(&interp), alive_(interp.aliveFlag()) {
    memory.set(sizeof(ClassInstance) + 2 * kHeapBlockBytes + d->fieldNames.size() * sizeof(Variant));
    fields.resize(d->fieldNames.size());
}

bool ClassInstance::invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) {
    // The class's code went with its engine: an object the host still holds has no members.
    if (!*alive_) return false;
    int entry = def->defaultMember;
    if (!name.empty()) {
        auto it = def->memberIndex.find(std::string(name));
        if (it == def->memberIndex.end()) return false;
        entry = it->second;
    }
    if (entry < 0) return false;
    return invokeEntry(entry, kind, args.data(), static_cast<int>(args.size()), result, false);
}

bool ClassInstance::invokeEntry(int entry, Invoke kind, Variant* args, int argc, Variant& result, bool inside) {
    const ClassMember& m = def->members[static_cast<std::size_t>(entry)];
    if (!m.isPublic && !inside) return false;
    if (m.field >= 0) {
        Variant& field = fields[static_cast<std::size_t>(m.field)];
        if (kind == Invoke::Get || kind == Invoke::Call) {
            if (argc == 0) {
                result = field;
                return true;
            }
            if (field.isArray()) {
                result = arrayElementRead(field, args, argc);
                return true;
            }
            if (field.isObject()) {
                result = interp_->invokeMember(field, kind, std::string(), args, argc, false);
                return true;
            }
            raise(err::TypeMismatch);
        }
        Variant value = args[argc - 1].deref();
        if (argc == 1) {
            if (kind == Invoke::Set && !value.isObject()) raise(err::ObjectRequired);
            field = std::move(value);
            return true;
        }
        if (field.isArray()) {
            arrayElement(field, args, argc - 1) = std::move(value);
            return true;
        }
        raise(err::TypeMismatch);
    }
    const Procedure* p = procedureFor(entry, kind);
    if (!p) {
        if (kind == Invoke::Let || kind == Invoke::Set) raise(err::IllegalAssignment);
        return false;
    }
    if (!p->isPublic && !inside) return false;
    // The object's class may be another engine's code, called from this one's.
    const UseGlobals use(interp_->globals());
    // Called while its engine runs nothing (the host reads its default member, another engine's
    // run calls it), it runs as a run of its engine does: under the time-out and memory limit.
    result = interp_->inRun() ? interp_->callProc(p, this, args, argc) : interp_->callOutside(p, this, args, argc);
    return true;
}

const Procedure* ClassInstance::procedureFor(int entry, Invoke kind) const {
    const ClassMember& m = def->members[static_cast<std::size_t>(entry)];
    if (m.field >= 0) return nullptr;
    switch (kind) {
    case Invoke::Get:
    case Invoke::Call: return m.get;
    case Invoke::Let: return m.let;
    case Invoke::Set: return m.set;
    }
    return nullptr;
}

void ClassInstance::dropContents(std::vector<Variant>& out) {
    for (Variant& field : fields) out.push_back(std::move(field));
}

void ClassInstance::dispose() noexcept {
    // Once the engine is gone its code is too: `def` is not to be read.
    if (!terminated_ && *alive_ && def->terminate) {
        // Keep the object alive while its Class_Terminate runs; errors there are dropped.
        retain();
        interp_->runTerminate(def->terminate, this);
        if (refCount() > 1) {
            // Class_Terminate stored Me somewhere: the object lives on without its terminator.
            terminated_ = true;
            release();
            return;
        }
    }
    delete this;
}

}  // namespace quorvel::vbs
