#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scripting/ScriptArrays.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptIndex.h"
#include "vbscript/Engine.h"
#include "vbscript/Variant.h"

namespace quorvel::scripting {

class ScriptCatalogue;
struct ScriptState;

// The event a run answers, as its entry function is handed it beside the arrays: the event's code
// and the person type of the character's place (1 the front, 2 behind), which an "atking" run is
// not handed.
struct RunEvent {
    int code = 0;
    int personType = 0;
};

// Runs a script's entry function with the input arrays and returns its command list. In wine mode
// the script is called through its WineEntryPoint with one data object. A failure ends the
// program with the run's location code. Each entry runs the script of its own kind.
class ScriptRuns {
public:
    // The arrays an "atking" run is handed after its event code, in order.
    static std::span<const ScriptArrays::Name> atkingArguments();

    // The names of a buff's or a status's script in its failure's location come from the catalogue
    // and from the statuses the characters carry.
    ScriptRuns(ScriptCatalogue& catalogue, ScriptArrays& arrays, const ScriptState& state, FatalReporter& fatal);
    // The argument lists point into this object.
    ScriptRuns(const ScriptRuns&) = delete;
    ScriptRuns& operator=(const ScriptRuns&) = delete;

    std::string RunAtkingScript(const ScriptId& skill, RunEvent event);
    // The same run, its command list as the script returned it (any value other than a string as
    // its text): a caller that reads thousands of answers can tell equal ones apart without
    // converting each.
    vbs::Variant RunAtkingAnswer(const ScriptId& skill, RunEvent event);
    std::string RunPassiveScript(const ScriptId& skill, RunEvent event);
    // A buff's script is the one of its file (`ScriptId::buff`, never 0).
    std::string RunBuffScript(const ScriptId& buff, RunEvent event);
    std::string RunActualStatusScript(const ScriptId& status, RunEvent event);
    // The location code the script's run failures are reported with ("2[1-SKILL]" …).
    std::string locationOf(const ScriptId& script) const;

private:
    enum class Entry { Atking, Passive, ActualStatus, Buff };
    // The script's engine; a script of another kind than the entry's, or of no engine, is the
    // caller's fault and fails at once.
    static int engineOf(Entry entry, const ScriptId& script);
    // A run's location code for its reports, made only when a report is (the computer asks
    // skills hundreds of thousands of times a decision): "<prefix><number>]", or else `code` as
    // the caller made it.
    struct Place {
        const char* prefix = nullptr;
        int number = 0;
        std::string_view code;
        std::string text() const { return prefix ? prefix + std::to_string(number) + "]" : std::string(code); }
    };
    // The script a run's failure is laid to (FailedScript), kept without its text.
    struct Blame {
        int engine = 0;
        int side = 0;
        int slot = 0;
        int event = -1;
        FailedScript failed() const { return FailedScript{engine, side, slot, event}; }
    };
    std::string run(Entry entry, const ScriptId& script, RunEvent event, const Place& place);
    // The run itself, untrapped; `read` takes its answer while it is under way. `place` and
    // `blame` name the run in the report of a failure in letting go of what it leaves in the arrays.
    template <typename Read>
    vbs::Variant call(Entry entry, int engineIndex, RunEvent event, const Place& place, const Blame& blame,
                      const Read& read);
    // Lets go of what earlier runs left in the arrays and the arrays hold no more (the next run's
    // arrays are built), each as a run of the engine that left it, trapped as that run was. Most
    // runs leave nothing: the caller looks at leftMask_ first.
    void letGoOfLeftovers();
    // What each array was as a run was handed it (see call), by ScriptArrays::Name.
    using Handed = std::array<const void*, ScriptArrays::kCount>;
    // Keeps, for the run about to start, the arrays among `given` (bit n: ScriptArrays::Name n)
    // that nothing else holds.
    void keepAlone(std::uint32_t given);
    // Notes what a run of `engine` left in the arrays among `given` in place of what it was
    // `handed` (see Left).
    void noteLeft(std::uint32_t given, const Handed& handed, int engine, const Place& place, const Blame& blame);

    ScriptCatalogue& catalogue_;
    ScriptArrays& arrays_;
    const ScriptState& state_;
    FatalReporter& fatal_;
    // An entry's function and its arguments: references to the event code, the person type and
    // the arrays; and the arrays among them.
    struct ArgList {
        std::string_view function;
        std::array<vbs::Variant, 13> args;
        std::size_t count = 0;
        std::uint32_t arrays = 0;  // bit n: the array ScriptArrays::Name n
    };
    vbs::Variant code_;
    vbs::Variant type_;
    std::array<ArgList, 4> lists_;
    // What a run left in an array in place of what it was handed (a copy it wrote into, a value it
    // put there). The next run sees it, as the arrays go by reference (the computer's second
    // question of a skill sees what its first left); once the arrays no longer hold it, it is let
    // go as a run of the engine that left it, so that terminators of its objects run under that
    // engine's time-out and fail with that run's report.
    struct Left {
        vbs::Variant value;
        int engine = 0;
        const char* prefix = nullptr;  // its run's Place, the code kept here
        int number = 0;
        std::string code;
        Blame blame;
    };
    std::array<Left, ScriptArrays::kCount> left_;
    std::uint32_t leftMask_ = 0;  // bit n: left_[n] holds a value
    // The arrays a run is handed that nothing else holds, kept while it is under way (see call).
    std::vector<vbs::Variant> kept_;
};

}  // namespace quorvel::scripting
