#pragma once

#include <array>
#include <span>
#include <string>

#include "scripting/ScriptArrays.h"
#include "vbscript/Variant.h"

namespace quorvel::scripting {

class ScriptCatalogue;
class FatalReporter;

// Runs a script's entry function with the input arrays and returns its command list. In wine mode
// the script is called through its WineEntryPoint with one data object. A failure ends the
// program with the run's location code.
class ScriptRuns {
public:
    // The arrays an "atking" run is handed after its event code, in order.
    static std::span<const ScriptArrays::Name> atkingArguments();

    ScriptRuns(ScriptCatalogue& catalogue, ScriptArrays& arrays, FatalReporter& fatal);
    // The argument lists point into this object.
    ScriptRuns(const ScriptRuns&) = delete;
    ScriptRuns& operator=(const ScriptRuns&) = delete;

    std::string RunAtkingScript(int skill, int phase, int side, int record);
    // The same run, its command list as the script returned it (any value other than a string as
    // its text): a caller that reads thousands of answers can tell equal ones apart without
    // converting each.
    vbs::Variant RunAtkingAnswer(int skill, int phase, int side, int record);
    std::string RunPassiveScript(int slot, int phase, int side, int record, int personType);
    std::string RunBuffScript(int engineIndex, int phase, int personType, const std::string& buffName);
    std::string RunActualStatusScript(int engineIndex, int phase, int personType, const std::string& statusName);

private:
    enum class Entry { Atking, Passive, ActualStatus, Buff };
    std::string run(Entry entry, int engineIndex, int phase, int personType, const std::string& location);
    // The run itself, untrapped.
    vbs::Variant call(Entry entry, int engineIndex, int phase, int personType);

    ScriptCatalogue& catalogue_;
    ScriptArrays& arrays_;
    FatalReporter& fatal_;
    // An entry's function and its arguments: references to the event code, the person type and
    // the arrays.
    struct ArgList {
        const char* function = "";
        std::array<vbs::Variant, 13> args;
        std::size_t count = 0;
    };
    vbs::Variant code_;
    vbs::Variant type_;
    std::array<ArgList, 4> lists_;
};

}  // namespace quorvel::scripting
