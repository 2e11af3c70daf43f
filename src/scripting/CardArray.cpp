#include "scripting/CardArray.h"

#include <algorithm>

#include "battle/BattleState.h"
#include "characters/LeadingNumber.h"
#include "scripting/ScriptArrays.h"

namespace quorvel::scripting {

using vbs::Variant;

namespace {

Variant whole(int v) { return Variant::integer(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

// The card table's column behind each of the script's columns.
constexpr int kSourceColumn[] = {battle::kUpperKind,  battle::kUpperValue, battle::kLowerKind,
                                 battle::kLowerValue, battle::kOwner,      battle::kPlace};

// Card texts are a few bytes: comparing them in place beats calling memcmp for each of the six
// cells of every row at every run.
bool sameText(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

}  // namespace

const Variant& CardArray::view(const battle::CardTable& cards, int rows, int side) {
    View& view = views_[static_cast<std::size_t>(side - 1)];
    const std::size_t count = static_cast<std::size_t>(rows);
    if (!view.array.isArray() || view.texts.size() != count) {
        view.array = Variant::newArray({{1, rows}, {1, kColumns}});
        view.texts.assign(count, {});
        view.filled.assign(count, false);
    }
    std::vector<Variant>* out = nullptr;  // taken at the first row that changed
    for (int row = 1; row <= rows; ++row) {
        const std::size_t r = static_cast<std::size_t>(row - 1);
        auto& texts = view.texts[r];
        bool same = view.filled[r];
        for (int col = 0; col < kColumns && same; ++col)
            same = sameText(texts[static_cast<std::size_t>(col)], cards.cell(row, kSourceColumn[col]));
        if (same) continue;
        for (int col = 0; col < kColumns; ++col)
            texts[static_cast<std::size_t>(col)] = cards.cell(row, kSourceColumn[col]);
        view.filled[r] = true;
        if (!out) out = &view.array.mutableArray()->items;
        auto cellAt = [&](int col) -> Variant& { return (*out)[r + count * static_cast<std::size_t>(col - 1)]; };
        cellAt(1) = whole(scriptCardKind(texts[0]));
        cellAt(2) = Variant::doubleValue(leadingNumber(texts[1]));
        cellAt(3) = whole(scriptCardKind(texts[2]));
        cellAt(4) = Variant::doubleValue(leadingNumber(texts[3]));
        const std::string& owner = texts[4];
        if (side == 1)
            cellAt(5) = Variant::doubleValue(leadingNumber(owner));
        else
            cellAt(5) = whole(owner == "2" ? 1 : owner == "1" ? 2 : 0);
        cellAt(6) = Variant::doubleValue(leadingNumber(texts[5]));
    }
    return view.array;
}

}  // namespace quorvel::scripting
