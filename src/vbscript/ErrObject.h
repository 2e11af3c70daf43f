#pragma once

#include "vbscript/Error.h"
#include "vbscript/Object.h"

namespace quorvel::vbs {

// VBScript's Err object: the last trapped error, and Raise.
class ErrObject final : public Object {
public:
    std::string typeName() const override { return "Object"; }
    bool invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) override;
    void set(const ScriptError& e);
    void clear();
    std::int32_t number = 0;
    std::u16string description;
    std::u16string source;

protected:
    void lastRelease() noexcept override {}  // owned by the interpreter
};

}  // namespace quorvel::vbs
