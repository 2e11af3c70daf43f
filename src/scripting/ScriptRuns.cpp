#include "scripting/ScriptRuns.h"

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
constexpr A::Name kStatusArgs[] = {A::ZRTPersonVS,      A::ZRTPageCardNumVS, A::AtkingPagetotVS, A::ZRTPersonBuffVSF,
                                   A::ZRTPersonBuffVSS, A::ZRTAtkingVSF,     A::ZRTAtkingVSS};
constexpr A::Name kBuffArgs[] = {A::AtkingPagetotVS, A::ZRTAtkingVSF, A::ZRTAtkingVSS, A::ZRTVSBuffNum};
// The order FillWineObj hands the arrays over in.
constexpr A::Name kWineOrder[] = {A::ZRTAtkingVSF,     A::ZRTAtkingVSS,    A::AtkingPagetotVS, A::ZRTPersonVS,
                                  A::ZRTPageCardNumVS, A::AtkingckVSS,     A::AtkingckVSF,     A::ZRTPersonBuffVSF,
                                  A::ZRTPersonBuffVSS, A::ZRTActualStatusVS, A::ZRTVSBuffNum,  A::ZRTVSStageNum};
}  // namespace

std::string ScriptRuns::RunAtkingScript(int skill, int phase, int side, int record) {
    return run(Entry::Atking, activeEngineIndex(side, record, skill), phase, 0, "2[1-" + std::to_string(skill) + "]");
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
    return fatal_.trapScript(2, [&] { return location; }, [&]() -> std::string {
        const Variant code = Variant::integer(static_cast<std::int16_t>(phase));
        const Variant type = Variant::integer(static_cast<std::int16_t>(personType));
        if (catalogue_.wineMode()) {
            auto* wine = new WineObject;
            Variant object = Variant::object(wine);
            wine->oNs = code;
            wine->oPersonType = type;
            for (A::Name n : kWineOrder) wine->AddInformation(A::name(n), arrays_[n]);
            return catalogue_.run(engineIndex, "WineEntryPoint", std::span<Variant>(&object, 1)).toUtf8();
        }
        // The arrays go by reference: the script works on the subsystem's own arrays, which are
        // lent to the argument list for the run and given back after it, also when it fails.
        struct Lent {
            std::vector<Variant> args;
            std::vector<std::pair<std::size_t, A::Name>> arrays;
            ScriptArrays& owner;
            ~Lent() {
                for (auto [i, n] : arrays) args[i].swap(owner[n]);
            }
        } lent{{}, {}, arrays_};
        auto& args = lent.args;
        args.reserve(13);
        args.push_back(code);
        auto add = [&](A::Name n) {
            lent.arrays.emplace_back(args.size(), n);
            args.push_back(Variant());
            args.back().swap(arrays_[n]);
        };
        const char* function = "atking";
        switch (entry) {
        case Entry::Atking:
            for (A::Name n : kAtkingArgs) add(n);
            add(A::ZRTVSStageNum);
            break;
        case Entry::Passive:
            function = "passive";
            for (A::Name n : kAtkingArgs) add(n);
            args.push_back(type);
            add(A::ZRTVSStageNum);
            break;
        case Entry::ActualStatus:
            function = "ActualStatus";
            for (A::Name n : kStatusArgs) add(n);
            args.push_back(type);
            add(A::ZRTVSStageNum);
            break;
        case Entry::Buff:
            function = "buff";
            for (A::Name n : kBuffArgs) add(n);
            args.push_back(type);
            add(A::ZRTVSStageNum);
            break;
        }
        Variant result = catalogue_.run(engineIndex, function, args);
        return result.toUtf8();
    });
}

}  // namespace quorvel::scripting
