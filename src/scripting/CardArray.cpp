#include "scripting/CardArray.h"

#include <algorithm>

#include "battle/BattleState.h"
#include "scripting/ScriptArrays.h"

namespace quorvel::scripting {

using vbs::Variant;

namespace {

Variant whole(int v) { return Variant::integer(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

}  // namespace

const Variant& CardArray::view(const battle::CardTable& cards, int rows, int side) {
    View& view = views_[side];
    const std::size_t count = static_cast<std::size_t>(rows);
    if (!view.array.isArray() || view.sources.size() != count) {
        view.array = Variant::newArray({{1, rows}, {1, kColumns}});
        view.sources.assign(count, kUnfilled);
    }
    std::vector<Variant>* out = nullptr;  // taken at the first row that changed
    for (int row = 1; row <= rows; ++row) {
        const std::size_t r = static_cast<std::size_t>(row - 1);
        const battle::CardRecord& card = cards[row];
        const Source now{card.upper, card.lower, card.owner, card.place};
        if (view.sources[r] == now) continue;
        view.sources[r] = now;
        if (!out) out = &view.array.mutableArray()->items;
        auto cellAt = [&](int col) -> Variant& { return (*out)[r + count * static_cast<std::size_t>(col - 1)]; };
        cellAt(1) = whole(scriptCardKind(now.upper.kind));
        cellAt(2) = Variant::doubleValue(now.upper.value);
        cellAt(3) = whole(scriptCardKind(now.lower.kind));
        cellAt(4) = Variant::doubleValue(now.lower.value);
        // Side 1 reads the owner as a Double, side 2 as an Integer of its own view: scripts
        // compare it with = and see no difference, but a script's TypeName does.
        if (side == 1)
            cellAt(5) = Variant::doubleValue(now.owner);
        else
            cellAt(5) = whole(now.owner == 2 ? 1 : now.owner == 1 ? 2 : 0);
        cellAt(6) = Variant::doubleValue(now.place);
    }
    return view.array;
}

}  // namespace quorvel::scripting
