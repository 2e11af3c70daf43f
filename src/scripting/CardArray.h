#pragma once

#include <array>
#include <string>
#include <vector>

#include "vbscript/Variant.h"

namespace quorvel::battle {
class CardTable;
}

namespace quorvel::scripting {

// ZRTPageCardNumVS, the card table as a script of each side sees it. A row's values are read
// off its texts again only when the texts change; each side's array is kept and patched, and
// handed to the runs shared: a run that writes into it writes into a copy of its own.
class CardArray {
public:
    // The array of rows 1..`rows` for a script of `side` (1 or 2). The caller lets go of the array
    // it got last time first, or patching it means copying it.
    const vbs::Variant& view(const battle::CardTable& cards, int rows, int side);

private:
    static constexpr int kColumns = 6;
    struct View {
        vbs::Variant array;
        std::vector<std::array<std::string, kColumns>> texts;  // by row, what its values were read from
        std::vector<bool> filled;
    };
    std::array<View, 2> views_;  // by script side
};

}  // namespace quorvel::scripting
