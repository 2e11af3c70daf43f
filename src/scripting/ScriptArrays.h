#pragma once

#include <string>
#include <vector>

#include "vbscript/Variant.h"

namespace quorvel {
class PersonInfo;
}
namespace quorvel::battle {
struct BattleState;
class Totals;
}

namespace quorvel::scripting {

struct ScriptState;

// What a script sees of the battle, from its own side: the twelve input arrays. View side 1 is
// the script's own side, 2 the other.
class ScriptArrays {
public:
    enum Name {
        ZRTPersonVS,
        ZRTPageCardNumVS,
        AtkingPagetotVS,
        ZRTPersonBuffVSF,
        ZRTPersonBuffVSS,
        AtkingckVSS,
        AtkingckVSF,
        ZRTAtkingVSF,
        ZRTAtkingVSS,
        ZRTActualStatusVS,
        ZRTVSBuffNum,
        ZRTVSStageNum,
        kCount
    };
    static const char* name(Name n);

    struct Sources {
        const battle::BattleState& battle;
        const battle::Totals& totals;
        const PersonInfo& info;
        const ScriptState& scripts;
        std::string appFolderText;  // with its trailing "\"
    };

    ScriptArrays();

    // Fills every array but ZRTVSBuffNum for a script of `side` whose character stands at battle
    // position `pos`; `stageArgs` is the event's argument list (element 0 the code) or, with
    // `argsFromOne`, the one-element list of an event without arguments.
    void build(const Sources& from, int side, const std::vector<int>& stageArgs, bool argsFromOne, int pos);
    // The buff trigger's own array: the running buff's Value and Total.
    void setBuffNum(bool found, int value, int total);

    vbs::Variant& operator[](Name n) { return arrays_[n]; }
    const vbs::Variant& operator[](Name n) const { return arrays_[n]; }

private:
    vbs::Variant arrays_[kCount];
    vbs::Variant emptyText_;
};

// The code a script sees for a card kind text.
int scriptCardKind(const std::string& kind);

}  // namespace quorvel::scripting
