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
    const int engine = activeEngineIndex(side, record, skill);
    return fatal_.trapScript(
        2, [&] { return "2[1-" + std::to_string(skill) + "]"; },
        [&] {
            Variant result = call(Entry::Atking, engine, phase, 0);
            if (!result.deref().isString()) result = Variant::fromUtf8(result.toUtf8());
            return result;
        },
        [&] {
            return FailedScript{engine, side, record, phase};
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
    return fatal_.trapScript(
        2, [&] { return location; }, [&] { return call(entry, engineIndex, phase, personType).toUtf8(); },
        [&] {
            return FailedScript{engineIndex, 0, 0, phase};
        });
}

ScriptRuns::ScriptRuns(ScriptCatalogue& catalogue, ScriptArrays& arrays, FatalReporter& fatal)
    : catalogue_(catalogue), arrays_(arrays), fatal_(fatal) {
    // The arrays go by reference: the script works on the subsystem's own arrays, in place. The
    // lists are made once: the computer opponent runs scripts thousands of times.
    auto make = [this](Entry entry, const char* function, std::span<const A::Name> arrays, bool typed) {
        ArgList& list = lists_[static_cast<std::size_t>(entry)];
        list.function = function;
        auto add = [&list](Variant* target) { list.args[list.count++] = Variant::ref(target); };
        add(&code_);
        for (A::Name n : arrays) add(&arrays_[n]);
        if (!typed) return;
        add(&type_);
        add(&arrays_[A::ZRTVSStageNum]);
    };
    make(Entry::Atking, "atking", kAtkingRunArgs, false);
    make(Entry::Passive, "passive", kAtkingArgs, true);
    make(Entry::ActualStatus, "ActualStatus", kStatusArgs, true);
    make(Entry::Buff, "buff", kBuffArgs, true);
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
    // The event code and person type go by reference too, to values of this run alone: what a
    // script writes into them goes with the run. Runs do not nest: no host object reaches the
    // host while a script runs.
    struct Own {
        Variant& code;
        Variant& type;
        ~Own() {
            code.clear();
            type.clear();
        }
    } own{code_, type_};
    code_ = code;
    type_ = type;
    ArgList& list = lists_[static_cast<std::size_t>(entry)];
    return catalogue_.run(engineIndex, list.function, std::span<Variant>(list.args.data(), list.count));
}

}  // namespace quorvel::scripting
