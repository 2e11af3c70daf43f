#include "scripting/ScriptRuns.h"

#include <array>
#include <stdexcept>
#include <tuple>
#include <utility>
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
    const auto location = [&] { return "2[1-" + std::to_string(skill.skill) + "]"; };
    const FailedScript blame{engine, skill.side, skill.slot, event.code};
    return fatal_.trapScript(
        FailedWhile::Battling, location,
        [&] {
            return call(Entry::Atking, engine, event, location, blame, [](Variant* answer) {
                if (answer && !answer->deref().isString()) *answer = Variant::fromUtf8(answer->toUtf8());
            });
        },
        [&] { return blame; });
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
    const auto where = [&] { return location; };
    const FailedScript blame{engine, 0, 0, event.code};
    return fatal_.trapScript(
        FailedWhile::Battling, where,
        [&] {
            std::string list;
            call(entry, engine, event, where, blame, [&list](Variant* answer) {
                if (!answer) return;
                list = answer->toUtf8();
                *answer = Variant();
            });
            return list;
        },
        [&] { return blame; });
}

ScriptRuns::ScriptRuns(ScriptCatalogue& catalogue, ScriptArrays& arrays, const ScriptState& state,
                       FatalReporter& fatal)
    : catalogue_(catalogue), arrays_(arrays), state_(state), fatal_(fatal) {
    // The arrays go by reference: the script works on the subsystem's own arrays, in place. The
    // lists are made once: the computer opponent runs scripts thousands of times.
    auto make = [this](Entry entry, const char* function, std::span<const A::Name> arrays, bool typed) {
        ArgList& list = lists_[static_cast<std::size_t>(entry)];
        list.function = function;
        auto add = [&list](Variant* target, int array) {
            list.arrays[list.count] = array;
            list.args[list.count++] = Variant::ref(target);
        };
        add(&code_, -1);
        for (A::Name n : arrays) add(&arrays_[n], n);
        if (!typed) return;
        add(&type_, -1);
        add(&arrays_[A::ZRTVSStageNum], A::ZRTVSStageNum);
    };
    make(Entry::Atking, "atking", kAtkingRunArgs, false);
    make(Entry::Passive, "passive", kAtkingArgs, true);
    make(Entry::ActualStatus, "ActualStatus", kStatusArgs, true);
    make(Entry::Buff, "buff", kBuffArgs, true);
}

namespace {
// The same array or object, not merely an equal one.
bool sameValue(const Variant& a, const Variant& b) {
    if (a.isArray() && b.isArray()) return a.rawArray() == b.rawArray();
    return a.isObject() && b.isObject() && a.rawObject() == b.rawObject();
}
}  // namespace

void ScriptRuns::letGoOfLeftovers() {
    for (int n = 0; n < A::kCount; ++n) {
        Left& left = left_[static_cast<std::size_t>(n)];
        if (left.engine == 0 || sameValue(left.value, arrays_[static_cast<A::Name>(n)])) continue;
        Left gone = std::exchange(left, Left{});
        fatal_.trapScript(
            FailedWhile::Battling, [&] { return gone.location; }, [&] { catalogue_.letGo(gone.engine, gone.value); },
            [&] { return gone.blame; });
    }
}

template <typename Location>
Variant ScriptRuns::call(Entry entry, int engineIndex, RunEvent event, const Location& location,
                         const FailedScript& blame, vbs::Engine::Answered read) {
    letGoOfLeftovers();
    const Variant code = Variant::integer(static_cast<std::int16_t>(event.code));
    const Variant type = Variant::integer(static_cast<std::int16_t>(event.personType));
    if (catalogue_.wineMode()) {
        auto* wine = new WineObject;
        Variant object = Variant::object(wine);
        wine->oNs = code;
        wine->oPersonType = type;
        for (A::Name n : kWineOrder) wine->AddInformation(A::name(n), arrays_[n]);
        return catalogue_.run(engineIndex, "WineEntryPoint", std::span<Variant>(&object, 1), [&](Variant* answer) {
            read(answer);
            // The data object, with whatever the script put into it, goes while the run is under way.
            object = Variant();
        });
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
    const std::span<Variant> args(list.args.data(), list.count);
    // What the run is handed, to tell what the script put in its place.
    std::array<Variant, std::tuple_size_v<decltype(list.args)>> handed;
    for (std::size_t i = 0; i < args.size(); ++i) handed[i] = args[i].deref();
    // Also when the run fails: what it left goes as it would have.
    return catalogue_.run(engineIndex, list.function, args, [&](Variant* answer) {
        read(answer);
        for (std::size_t i = 0; i < args.size(); ++i) {
            const Variant& now = args[i].deref();
            if (list.arrays[i] >= 0 && (now.isArray() || now.isObject()) && !sameValue(now, handed[i])) {
                Left& left = left_[static_cast<std::size_t>(list.arrays[i])];
                left.value = now;
                left.engine = engineIndex;
                left.location = location();
                left.blame = blame;
            }
            // Whatever goes with the run goes while it is under way.
            handed[i].clear();
        }
        code_.clear();
        type_.clear();
    });
}

}  // namespace quorvel::scripting
