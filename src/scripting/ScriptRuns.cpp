#include "scripting/ScriptRuns.h"

#include <algorithm>
#include <array>
#include <stdexcept>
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
        auto add = [&list](Variant* target) { list.args[list.count++] = Variant::ref(target); };
        auto addArray = [&](A::Name n) {
            list.arrays[list.arrayCount++] = n;
            add(&arrays_[n]);
        };
        add(&code_);
        for (A::Name n : arrays) addArray(n);
        if (!typed) return;
        add(&type_);
        addArray(A::ZRTVSStageNum);
    };
    make(Entry::Atking, "atking", kAtkingRunArgs, false);
    make(Entry::Passive, "passive", kAtkingArgs, true);
    make(Entry::ActualStatus, "ActualStatus", kStatusArgs, true);
    make(Entry::Buff, "buff", kBuffArgs, true);
}

namespace {
// The array or object a value is, to tell the same one from an equal one; null for any other value.
const void* identity(const Variant& v) {
    if (v.isArray()) return v.rawArray();
    if (v.isObject()) return v.rawObject();
    return nullptr;
}
bool sameValue(const Variant& a, const Variant& b) {
    const void* id = identity(a);
    return id && id == identity(b);
}
}  // namespace

void ScriptRuns::letGoOfLeftovers() {
    // Most runs leave nothing: the arrays are not looked at then.
    if (!anyLeft_) return;
    for (int n = 0; n < A::kCount; ++n) {
        Left& left = left_[static_cast<std::size_t>(n)];
        if (left.engine == 0 || sameValue(left.value, arrays_[static_cast<A::Name>(n)])) continue;
        Left gone = std::exchange(left, Left{});
        fatal_.trapScript(
            FailedWhile::Battling, [&] { return gone.location; }, [&] { catalogue_.letGo(gone.engine, gone.value); },
            [&] { return gone.blame; });
    }
    anyLeft_ = std::any_of(left_.begin(), left_.end(), [](const Left& left) { return left.engine != 0; });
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
    // What the run is handed, to tell what the script put in its place. An array someone else
    // holds too stays while the run is under way (runs do not reach the host), so that its address
    // tells it; one the arguments alone hold is kept meanwhile, lest the script free it and a new
    // one take its place.
    std::array<const void*, A::kCount> handed;
    kept_.clear();
    for (std::size_t k = 0; k < list.arrayCount; ++k) {
        const Variant& given = arrays_[list.arrays[k]];
        handed[k] = identity(given);
        if (given.isArray() && given.rawArray()->refCount() == 1) kept_.push_back(given);
    }
    // Also when the run fails: what it left goes as it would have.
    return catalogue_.run(engineIndex, list.function, std::span<Variant>(list.args.data(), list.count),
                          [&](Variant* answer) {
                              read(answer);
                              for (std::size_t k = 0; k < list.arrayCount; ++k) {
                                  const Variant& now = arrays_[list.arrays[k]];
                                  const void* id = identity(now);
                                  if (!id || id == handed[k]) continue;
                                  Left& left = left_[list.arrays[k]];
                                  left.value = now;
                                  left.engine = engineIndex;
                                  left.location = location();
                                  left.blame = blame;
                                  anyLeft_ = true;
                              }
                              // Whatever goes with the run goes while it is under way.
                              kept_.clear();
                              code_.clear();
                              type_.clear();
                          });
}

}  // namespace quorvel::scripting
