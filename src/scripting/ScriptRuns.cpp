#include "scripting/ScriptRuns.h"

#include <array>
#include <vector>

#include "scripting/ScriptArrays.h"
#include "scripting/ScriptCatalogue.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptIndex.h"
#include "scripting/WineObject.h"

namespace quorvel::scripting {

using vbs::Variant;
using A = ScriptArrays;

namespace {
constexpr A::Name kAtkingArgs[] = {A::ZRTPersonVS,  A::ZRTPageCardNumVS, A::AtkingPagetotVS,   A::ZRTPersonBuffVSF,
                                   A::ZRTPersonBuffVSS, A::AtkingckVSS, A::AtkingckVSF, A::ZRTAtkingVSF,
                                   A::ZRTAtkingVSS, A::ZRTActualStatusVS};
constexpr A::Name kAtkingRunArgs[] = {A::ZRTPersonVS,      A::ZRTPageCardNumVS, A::AtkingPagetotVS,   A::ZRTPersonBuffVSF,
                                      A::ZRTPersonBuffVSS, A::AtkingckVSS,      A::AtkingckVSF,       A::ZRTAtkingVSF,
                                      A::ZRTAtkingVSS,     A::ZRTActualStatusVS, A::ZRTVSStageNum};
constexpr A::Name kStatusArgs[] = {A::ZRTPersonVS,      A::ZRTPageCardNumVS, A::AtkingPagetotVS, A::ZRTPersonBuffVSF,
                                   A::ZRTPersonBuffVSS, A::ZRTAtkingVSF,     A::ZRTAtkingVSS};
constexpr A::Name kBuffArgs[] = {A::AtkingPagetotVS, A::ZRTAtkingVSF, A::ZRTAtkingVSS, A::ZRTVSBuffNum};
// The order FillWineObj hands the arrays over in.
constexpr A::Name kWineOrder[] = {A::ZRTAtkingVSF,     A::ZRTAtkingVSS,    A::AtkingPagetotVS, A::ZRTPersonVS,
                                  A::ZRTPageCardNumVS, A::AtkingckVSS,     A::AtkingckVSF,     A::ZRTPersonBuffVSF,
                                  A::ZRTPersonBuffVSS, A::ZRTActualStatusVS, A::ZRTVSBuffNum,  A::ZRTVSStageNum};
}  // namespace

std::span<const A::Name> ScriptRuns::atkingArguments() { return kAtkingRunArgs; }

std::string ScriptRuns::RunAtkingScript(int skill, int phase, int side, int record) {
    return run(Entry::Atking, activeEngineIndex(side, record, skill), phase, 0, "2[1-" + std::to_string(skill) + "]");
}

Variant ScriptRuns::RunAtkingAnswer(int skill, int phase, int side, int record) {
    return fatal_.trapScript(2, [&] { return "2[1-" + std::to_string(skill) + "]"; }, [&] {
        Variant result = call(Entry::Atking, activeEngineIndex(side, record, skill), phase, 0);
        if (!result.deref().isString()) result = Variant::fromUtf8(result.toUtf8());
        return result;
    });
}

std::string ScriptRuns::RunPassiveScript(int slot, int phase, int side, int record, int personType) {
    return run(Entry::Passive, passiveEngineIndex(side, record, slot), phase, personType,
               "2[2-" + std::to_string(slot) + "]");
}

std::string ScriptRuns::RunBuffScript(int engineIndex, int phase, int personType, const std::string& buffName) {
    return run(Entry::Buff, engineIndex, phase, personType, "2[3-" + buffName + "]");
}

std::string ScriptRuns::RunActualStatusScript(int engineIndex, int phase, int personType, const std::string& statusName) {
    return run(Entry::ActualStatus, engineIndex, phase, personType, "2[4-" + statusName + "]");
}

std::string ScriptRuns::run(Entry entry, int engineIndex, int phase, int personType, const std::string& location) {
    return fatal_.trapScript(2, [&] { return location; },
                             [&] { return call(entry, engineIndex, phase, personType).toUtf8(); });
}

Variant ScriptRuns::call(Entry entry, int engineIndex, int phase, int personType) {
    const Variant code = Variant::integer(static_cast<std::int16_t>(phase));
    const Variant type = Variant::integer(static_cast<std::int16_t>(personType));
    if (catalogue_.wineMode()) {
        auto* wine = new WineObject;
        Variant object = Variant::object(wine);
        wine->oNs = code;
        wine->oPersonType = type;
        for (A::Name n : kWineOrder) wine->AddInformation(A::name(n), arrays_[n]);
        return catalogue_.run(engineIndex, "WineEntryPoint", std::span<Variant>(&object, 1));
    }
    // The arrays go by reference: the script works on the subsystem's own arrays, in place. No
    // host object reaches them while a script runs, so nothing else sees them half written. The
    // list lives on the stack: the computer opponent runs scripts thousands of times.
    std::array<Variant, 13> list;
    std::size_t count = 0;
    list[count++] = code;
    auto add = [&](A::Name n) { list[count++] = Variant::ref(&arrays_[n]); };
    const char* function = "atking";
    switch (entry) {
    case Entry::Atking:
        for (A::Name n : kAtkingRunArgs) add(n);
        break;
    case Entry::Passive:
        function = "passive";
        for (A::Name n : kAtkingArgs) add(n);
        list[count++] = type;
        add(A::ZRTVSStageNum);
        break;
    case Entry::ActualStatus:
        function = "ActualStatus";
        for (A::Name n : kStatusArgs) add(n);
        list[count++] = type;
        add(A::ZRTVSStageNum);
        break;
    case Entry::Buff:
        function = "buff";
        for (A::Name n : kBuffArgs) add(n);
        list[count++] = type;
        add(A::ZRTVSStageNum);
        break;
    }
    return catalogue_.run(engineIndex, function, std::span<Variant>(list.data(), count));
}

}  // namespace quorvel::scripting
