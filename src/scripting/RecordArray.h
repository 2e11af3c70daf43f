#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "vbscript/Variant.h"

namespace quorvel {
class PersonInfo;
}

namespace quorvel::scripting {

// ZRTPersonVS, the whole character record as a script of each side sees it. The record's 7,920
// cells are converted to script texts once, and again only for the cells that change; each
// side's array is kept and patched, and handed to the runs shared: a run that writes into it
// writes into a copy of its own.
class RecordArray {
public:
    // By view side and position, the record slot shown there (0: nobody stands there).
    using Slots = battle::SideSlots<int>;

    RecordArray();

    // The array for a script of `side` (1 or 2) with `shown` in view, up to date with `info`. The
    // caller lets go of the array it got last time first, or patching it means copying it.
    const vbs::Variant& view(const PersonInfo& info, int side, const Slots& shown);

private:
    struct View {
        vbs::Variant array;
        Slots shown;  // what each position holds; -1 not filled yet
    };
    void catchUp(const PersonInfo& info);
    // Converts cell i again when its text changed, and puts it in every view that shows it.
    void refresh(const std::vector<std::string>& cells, std::size_t i);
    void fillPosition(View& view, int side, int v, int p, int slot);
    // Exchanges what positions p and q of view row v show.
    void swapPositions(View& view, int v, int p, int q);

    bool known_ = false;
    std::uint64_t seen_ = 0;            // the record's revision the texts are of
    std::vector<std::string> texts_;    // by record cell
    std::vector<vbs::Variant> values_;  // the same as script texts
    battle::PerSide<View> views_;       // by script side
    vbs::Variant emptyText_;
};

}  // namespace quorvel::scripting
