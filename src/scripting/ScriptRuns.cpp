#include "scripting/ScriptRuns.h"

#include <array>
#include <bit>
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

[[noreturn]] [[gnu::cold]] void wrongScript() {
    throw std::invalid_argument("a script run for a script of another kind, or of none");
}
}  // namespace

inline int ScriptRuns::engineOf(Entry entry, const ScriptId& script) {
    constexpr ScriptKind kinds[] = {ScriptKind::ActiveSkill, ScriptKind::PassiveSkill, ScriptKind::ActualStatus,
                                    ScriptKind::Buff};
    if (script.kind != kinds[static_cast<std::size_t>(entry)] || script.engine() < 1) [[unlikely]]
        wrongScript();
    return script.engine();
}

std::span<const A::Name> ScriptRuns::atkingArguments() { return kAtkingRunArgs; }

std::string ScriptRuns::RunAtkingScript(const ScriptId& skill, RunEvent event) {
    return run(Entry::Atking, skill, event, Place{"2[1-", skill.skill, {}});
}

Variant ScriptRuns::RunAtkingAnswer(const ScriptId& skill, RunEvent event) {
    const int engine = engineOf(Entry::Atking, skill);
    const Place place{"2[1-", skill.skill, {}};
    const Blame blame{engine, skill.side, skill.slot, event.code};
    return fatal_.trapScript(
        FailedWhile::Battling, [&] { return place.text(); },
        [&] {
            return call(Entry::Atking, engine, event, place, blame, [this](Variant* answer) {
                if (answer && !answer->deref().isString()) *answer = Variant::fromUtf8(catalogue_.answerText(*answer));
            });
        },
        [&] { return blame.failed(); });
}

std::string ScriptRuns::RunPassiveScript(const ScriptId& skill, RunEvent event) {
    return run(Entry::Passive, skill, event, Place{"2[2-", skill.skill, {}});
}

std::string ScriptRuns::RunBuffScript(const ScriptId& buff, RunEvent event) {
    const std::string code = locationOf(buff);
    return run(Entry::Buff, buff, event, Place{nullptr, 0, code});
}

std::string ScriptRuns::RunActualStatusScript(const ScriptId& status, RunEvent event) {
    const std::string code = locationOf(status);
    return run(Entry::ActualStatus, status, event, Place{nullptr, 0, code});
}

std::string ScriptRuns::locationOf(const ScriptId& script) const {
    switch (script.kind) {
        case ScriptKind::ActiveSkill:
            return Place{"2[1-", script.skill, {}}.text();
        case ScriptKind::PassiveSkill:
            return Place{"2[2-", script.skill, {}}.text();
        case ScriptKind::Buff: {
            const auto& names = catalogue_.buffNames();
            const auto k = static_cast<std::size_t>(script.buff);
            return "2[3-" + (k < names.size() ? names[k] : std::string()) + "]";
        }
        default:
            return "2[4-" + state_.actualStatus[script.side][script.slot].name + "]";
    }
}

std::string ScriptRuns::run(Entry entry, const ScriptId& script, RunEvent event, const Place& place) {
    const int engine = engineOf(entry, script);
    const Blame blame{engine, 0, 0, event.code};
    return fatal_.trapScript(
        FailedWhile::Battling, [&] { return place.text(); },
        [&] {
            std::string list;
            call(entry, engine, event, place, blame, [this, &list](Variant* answer) {
                if (!answer) return;
                list = catalogue_.answerText(*answer);
                *answer = Variant();
            });
            return list;
        },
        [&] { return blame.failed(); });
}

ScriptRuns::ScriptRuns(ScriptCatalogue& catalogue, ScriptArrays& arrays, const ScriptState& state,
                       FatalReporter& fatal)
    : catalogue_(catalogue), arrays_(arrays), state_(state), fatal_(fatal) {
    // The arrays go by reference: the script works on the subsystem's own arrays, in place. The
    // lists are made once: the computer opponent runs scripts thousands of times.
    auto make = [this](Entry entry, std::string_view function, std::span<const A::Name> arrays, bool typed) {
        ArgList& list = lists_[static_cast<std::size_t>(entry)];
        list.function = function;
        auto add = [&list](Variant* target) { list.args[list.count++] = Variant::ref(target); };
        auto addArray = [&](A::Name n) {
            list.arrays |= 1U << n;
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
// Both read the same payload: the test is a select, not a branch.
inline const void* identity(const Variant& v) {
    const vbs::VarType kind = v.type();
    const void* array = v.rawArray();
    const void* object = v.rawObject();
    return kind == vbs::VarType::Array ? array : kind == vbs::VarType::Object ? object : nullptr;
}
bool sameValue(const Variant& a, const Variant& b) {
    const void* id = identity(a);
    return id && id == identity(b);
}
}  // namespace

void ScriptRuns::letGoOfLeftovers() {
    for (std::uint32_t rest = leftMask_; rest != 0; rest &= rest - 1) {
        const int n = std::countr_zero(rest);
        Left& left = left_[static_cast<std::size_t>(n)];
        if (sameValue(left.value, arrays_[static_cast<A::Name>(n)])) continue;
        // Its place and blame stay for the report: nothing the letting go runs reaches the host.
        leftMask_ &= ~(1U << n);
        Variant gone = std::move(left.value);
        fatal_.trapScript(
            FailedWhile::Battling, [&] { return Place{left.prefix, left.number, left.code}.text(); },
            [&] { catalogue_.letGo(left.engine, gone); },
            [&] { return left.blame.failed(); });
    }
}

template <typename Read>
Variant ScriptRuns::call(Entry entry, int engineIndex, RunEvent event, const Place& place, const Blame& blame,
                         const Read& read) {
    if (leftMask_ != 0) [[unlikely]]
        letGoOfLeftovers();
    const auto code = [&] { return Variant::integer(static_cast<std::int16_t>(event.code)); };
    const auto type = [&] { return Variant::integer(static_cast<std::int16_t>(event.personType)); };
    if (catalogue_.wineMode()) {
        auto* wine = new WineObject;
        Variant object = Variant::object(wine);
        wine->oNs = code();
        wine->oPersonType = type();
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
    code_ = code();
    type_ = type();
    ArgList& list = lists_[static_cast<std::size_t>(entry)];
    // What the run is handed, to tell what the script put in its place. An array someone else
    // holds too stays while the run is under way (runs do not reach the host), so that its address
    // tells it; one the arguments alone hold is kept meanwhile, lest the script free it and a new
    // one take its place. The computer asks a skill hundreds of thousands of times a decision, and
    // a run seldom changes an array: both looks go over every array in a loop the compiler lays
    // out flat, and only what they find goes on to the arrays the entry hands over (the others
    // the script cannot reach).
    const std::span<Variant, A::kCount> all = arrays_.all();
    Handed handed;
    bool alone = false;
    for (std::size_t n = 0; n < A::kCount; ++n) {
        handed[n] = identity(all[n]);
        alone |= all[n].isArray() && all[n].rawArray()->refCount() == 1;
    }
    kept_.clear();
    if (alone) [[unlikely]]
        keepAlone(list.arrays);
    const std::span<Variant> args(list.args.data(), list.count);
    // Also when the run fails: what it left goes as it would have.
    return catalogue_.runRefs(engineIndex, list.function, args, [&](Variant* answer) {
        read(answer);
        // The payload read as a pointer, whatever the value: it differs from what was handed
        // whenever the array or object there does (and seldom else), and only then is the exact
        // look taken.
        bool changed = false;
        for (std::size_t n = 0; n < A::kCount; ++n) changed |= all[n].rawArray() != handed[n];
        if (changed) [[unlikely]]
            noteLeft(list.arrays, handed, engineIndex, place, blame);
        // Whatever goes with the run goes while it is under way.
        if (!kept_.empty()) kept_.clear();
        code_.clear();
        type_.clear();
    });
}

void ScriptRuns::keepAlone(std::uint32_t given) {
    for (std::size_t n = 0; n < A::kCount; ++n) {
        const Variant& array = arrays_[static_cast<A::Name>(n)];
        if ((given >> n & 1U) && array.isArray() && array.rawArray()->refCount() == 1) kept_.push_back(array);
    }
}

void ScriptRuns::noteLeft(std::uint32_t given, const Handed& handed, int engine, const Place& place,
                          const Blame& blame) {
    // Most often one array changed: the exact look is taken at those whose payload did.
    std::uint32_t moved = 0;
    for (std::size_t n = 0; n < A::kCount; ++n)
        moved |= static_cast<std::uint32_t>(arrays_[static_cast<A::Name>(n)].rawArray() != handed[n]) << n;
    for (std::uint32_t rest = moved & given; rest != 0; rest &= rest - 1) {
        const int n = std::countr_zero(rest);
        const Variant& now = arrays_[static_cast<A::Name>(n)];
        const void* id = identity(now);
        if (!id || id == handed[static_cast<std::size_t>(n)]) continue;
        Left& left = left_[static_cast<std::size_t>(n)];
        left.value = now;
        left.engine = engine;
        left.prefix = place.prefix;
        left.number = place.number;
        if (!place.prefix) left.code = place.code;
        left.blame = blame;
        leftMask_ |= 1U << n;
    }
}

}  // namespace quorvel::scripting
