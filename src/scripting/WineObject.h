#pragma once

#include <array>
#include <string>
#include <string_view>

#include "vbscript/Object.h"

namespace quorvel::scripting {

// The data object of the single-object calling convention (clsWineobj): the event code, the
// character's place and copies of the twelve input arrays, taken out by name.
class WineObject : public vbs::Object {
public:
    std::string typeName() const override { return "clsWineobj"; }
    bool invoke(vbs::Invoke kind, std::string_view name, std::span<vbs::Variant> args, vbs::Variant& result) override;

    // Names outside the twelve (compared exactly) do nothing.
    void AddInformation(std::string_view name, const vbs::Variant& array);
    // Empty for a name outside the twelve.
    vbs::Variant GetArray(std::string_view name) const;

    vbs::Variant oNs;
    vbs::Variant oPersonType;

private:
    std::array<vbs::Variant, 12> arrays_;
};

}  // namespace quorvel::scripting
