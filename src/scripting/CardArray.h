#pragma once

#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/CardRecord.h"
#include "vbscript/Variant.h"

namespace quorvel::scripting {

// ZRTPageCardNumVS, the card table as a script of each side sees it. A row's values are made
// again only when the fields they come from change; each side's array is kept and patched, and
// handed to the runs shared: a run that writes into it writes into a copy of its own.
class CardArray {
public:
    // The array of rows 1..`rows` for a script of `side` (1 or 2). The caller lets go of the array
    // it got last time first, or patching it means copying it.
    const vbs::Variant& view(const battle::CardTable& cards, int rows, int side);

private:
    static constexpr int kColumns = 6;
    struct Source {
        battle::CardFace upper, lower;
        int owner = 0;
        int place = 0;
        bool operator==(const Source&) const = default;
    };
    // What a row not yet written stands for: no card has this owner.
    static constexpr Source kUnfilled{{}, {}, -1, 0};
    struct View {
        vbs::Variant array;
        std::vector<Source> sources;  // by row, what its values were made from
    };
    battle::PerSide<View> views_;  // by script side
};

}  // namespace quorvel::scripting
