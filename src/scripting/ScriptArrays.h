#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleState.h"
#include "scripting/CardArray.h"
#include "scripting/RecordArray.h"
#include "vbscript/Variant.h"

namespace quorvel {
class PersonInfo;
}
namespace quorvel::battle {
class Totals;
}

namespace quorvel::scripting {

struct ScriptState;

// What a script sees of the battle, from its own side: the twelve input arrays. View side 1 is
// the script's own side, 2 the other.
//
// Every build shows the battle as it is, but costs what changed since the last: the arrays are
// kept here and handed to the runs shared (a run that writes into one writes into a copy of its
// own, so nothing it writes reaches the next run), the small ones are refilled in place, and
// the texts are converted again only when they change.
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
    // Every array, by Name.
    std::span<vbs::Variant, kCount> all() { return arrays_; }

private:
    // A text as a script value, converted again only when it differs from the last one here.
    struct TextCell {
        bool converted = false;
        std::string source;
        vbs::Variant value;
        const vbs::Variant& of(const std::string& text);
    };
    // Our own array n with these bounds, all empty, to be filled in place and then handed out.
    std::vector<vbs::Variant>& refill(Name n, std::initializer_list<std::pair<int, int>> bounds, bool empty = true);
    void handOut(Name n) { arrays_[n] = own_[n]; }
    void buildEmpty(int rows, int c, int argCount);

    vbs::Variant arrays_[kCount];  // what the next run gets
    vbs::Variant own_[kCount];     // ours, shared with arrays_ until a run writes
    vbs::Variant emptyText_;
    RecordArray record_;
    CardArray cards_;
    // By script side, then by element of ZRTPersonBuffVSS and ZRTActualStatusVS.
    battle::PerSide<std::vector<TextCell>> buffIds_;
    battle::PerSide<std::array<TextCell, 12>> statusTexts_;
    TextCell appFolder_;
    TextCell statusName_;
};

// The code a script sees for a card kind text.
int scriptCardKind(const std::string& kind);
int scriptCardKind(battle::FaceKind kind);

}  // namespace quorvel::scripting
