#include "scripting/ScriptRuns.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "scripting/ScriptArrays.h"
#include "scripting/ScriptCatalogue.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptState.h"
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

std::string ScriptRuns::RunAtkingScript(const ScriptId& skill, RunEvent event) {
    return run(Entry::Atking, skill, event, "2[1-" + std::to_string(skill.skill) + "]");
}

Variant ScriptRuns::RunAtkingAnswer(const ScriptId& skill, RunEvent event) {
    const int engine = engineOf(Entry::Atking, skill);
    return fatal_.trapScript(
        FailedWhile::Battling, [&] { return "2[1-" + std::to_string(skill.skill) + "]"; },
        [&] {
            Variant result = call(Entry::Atking, engine, event);
            if (!result.deref().isString()) result = Variant::fromUtf8(result.toUtf8());
            return result;
        },
        [&] {
            return FailedScript{engine, skill.side, skill.slot, event.code};
        });
}

std::string ScriptRuns::RunPassiveScript(const ScriptId& skill, RunEvent event) {
    return run(Entry::Passive, skill, event, "2[2-" + std::to_string(skill.skill) + "]");
}

std::string ScriptRuns::RunBuffScript(const ScriptId& buff, RunEvent event) {
    const auto& names = catalogue_.buffNames();
    const auto k = static_cast<std::size_t>(buff.buff);
    return run(Entry::Buff, buff, event, "2[3-" + (k < names.size() ? names[k] : std::string()) + "]");
}

std::string ScriptRuns::RunActualStatusScript(const ScriptId& status, RunEvent event) {
    return run(Entry::ActualStatus, status, event,
               "2[4-" + state_.actualStatus[status.side][status.slot].name + "]");
}

int ScriptRuns::engineOf(Entry entry, const ScriptId& script) {
    constexpr ScriptKind kinds[] = {ScriptKind::ActiveSkill, ScriptKind::PassiveSkill, ScriptKind::ActualStatus,
                                    ScriptKind::Buff};
    if (script.kind != kinds[static_cast<std::size_t>(entry)] || script.engine() < 1)
        throw std::invalid_argument("a script run for a script of another kind, or of none");
    return script.engine();
}

std::string ScriptRuns::run(Entry entry, const ScriptId& script, RunEvent event, const std::string& location) {
    const int engine = engineOf(entry, script);
    return fatal_.trapScript(
        FailedWhile::Battling, [&] { return location; }, [&] { return call(entry, engine, event).toUtf8(); },
        [&] {
            return FailedScript{engine, 0, 0, event.code};
        });
}

ScriptRuns::ScriptRuns(ScriptCatalogue& catalogue, ScriptArrays& arrays, const ScriptState& state,
                       FatalReporter& fatal)
    : catalogue_(catalogue), arrays_(arrays), state_(state), fatal_(fatal) {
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

Variant ScriptRuns::call(Entry entry, int engineIndex, RunEvent event) {
    const Variant code = Variant::integer(static_cast<std::int16_t>(event.code));
    const Variant type = Variant::integer(static_cast<std::int16_t>(event.personType));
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
