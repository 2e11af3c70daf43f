/*
 * Keeps script-text copies of the character record's cells, plus one five-dimension array for each
 * script side that shows the record's slots at the view positions. view first calls catchUp, which
 * brings the converted texts up to the record's revision. There refresh rewrites each changed cell
 * both in values_ and in every built array that shows it. view then makes each position show the
 * wanted slot, either by swapping with a later position that already shows it or by filling it
 * from values_. Each view's shown table remembers what its positions hold, so a position whose
 * slot is unchanged is left alone.
 */
#include "scripting/RecordArray.h"

#include <utility>

#include "characters/PersonInfo.h"

namespace quorvel::scripting {

using vbs::Variant;

namespace {

// The array's bounds and the record's cell index both come from PersonInfo's counts, so the two
// layouts agree.
constexpr int kGroups = PersonInfo::kGroups;
constexpr int kItems = PersonInfo::kItems;
constexpr int kLayers = PersonInfo::kLayers;

// The array's offset of cell (g, i, l) (0-based) of the character at (v, p) (1-based): the first
// index fastest, where the record keeps a slot's cells layer fastest.
std::size_t arrayOffset(int v, int p, int g, int i, int l) {
    // Two view rows by three positions come first, so each next cell of a position lies 6 further
    // on. Example: (v 2, p 3, g 1, i 0, l 0) gives 1 + 2 * (2 + 3 * 1) = 11.
    return static_cast<std::size_t>((v - 1) + 2 * ((p - 1) + 3 * (g + kGroups * (i + kItems * l))));
}

// View row 1 is the script's own side and row 2 the other. For script side 2, row 2 maps to record
// side 1.
int sideOf(int scriptSide, int v) { return v == 1 ? scriptSide : 3 - scriptSide; }

// view clamps every wanted slot to 0..3, so -1 matches none and each marked position is filled at
// the next view.
void markUnfilled(RecordArray::Slots& shown) {
    for (int v = 1; v <= 2; ++v)
        for (int& slot : shown[v]) slot = -1;
}

}  // namespace

// emptyText_ is converted once and shared by every empty cell. Neither side's array exists until
// its first view.
RecordArray::RecordArray() : emptyText_(Variant::fromUtf8("")) {
    for (int side = battle::kPlayer; side <= battle::kComputer; ++side) markUnfilled(views_[side].shown);
}

const Variant& RecordArray::view(const PersonInfo& info, int side, const Slots& shown) {
    catchUp(info);
    View& view = views_[side];
    // The first view of a side makes its array with every cell empty. That array's positions are
    // then marked unfilled.
    if (!view.array.isArray()) {
        view.array = Variant::newArray({{1, 2}, {1, 3}, {1, kGroups}, {1, kItems}, {1, kLayers}});
        markUnfilled(view.shown);
    }
    for (int v = 1; v <= 2; ++v)
        for (int p = 1; p <= 3; ++p) {
            int slot = shown[v][p];
            // A slot outside 1..3 becomes 0, and fillPosition writes empty values for it.
            if (slot < 1 || slot > 3) slot = 0;
            const auto& row = view.shown[v];
            if (row[p] == slot) continue;
            // A character who moved to another position takes its cells along: moving them
            // costs less than copying them out of the record again.
            int from = p + 1;
            while (from <= 3 && row[from] != slot) ++from;
            // The search looks only past p, because earlier positions are already settled in this
            // pass. Example: the row holds 2,1,3 and 1,2,3 is wanted. Position 1 finds slot 1 at
            // position 2 and swaps, then positions 2 and 3 already match, so nothing is copied.
            if (from <= 3)
                swapPositions(view, v, p, from);
            else
                fillPosition(view, side, v, p, slot);
        }
    return view.array;
}

void RecordArray::swapPositions(View& view, int v, int p, int q) {
    Variant* out = view.array.mutableArray()->items.data();
    // Consecutive cells of one position lie a whole row of 2 x 3 positions apart.
    constexpr std::size_t stride = 6;
    Variant* a = out + arrayOffset(v, p, 0, 0, 0);
    Variant* b = out + arrayOffset(v, q, 0, 0, 0);
    // Swapping the Variants exchanges the cells without converting or copying any text.
    for (std::size_t k = 0; k < PersonInfo::kCellsPerSlot; ++k) a[k * stride].swap(b[k * stride]);
    auto& row = view.shown[v];
    std::swap(row[p], row[q]);
}

void RecordArray::fillPosition(View& view, int side, int v, int p, int slot) {
    auto& out = view.array.mutableArray()->items;
    // from is the record index of the slot's first cell. A slot of 0 reads nothing and fills empty
    // values.
    std::size_t from = slot ? PersonInfo::index(sideOf(side, v), slot, 1, 1, 1) : 0;
    for (int g = 0; g < kGroups; ++g)
        for (int i = 0; i < kItems; ++i)
            for (int l = 0; l < kLayers; ++l) out[arrayOffset(v, p, g, i, l)] = slot ? values_[from++] : Variant();
    view.shown[v][p] = slot;
}

void RecordArray::catchUp(const PersonInfo& info) {
    const std::vector<std::string>& cells = info.cells();
    // The first catch-up converts every cell and marks all positions unfilled, so any array built
    // earlier is filled again whole.
    if (!known_) {
        texts_ = cells;
        values_.clear();
        values_.reserve(cells.size());
        for (const std::string& text : cells) values_.push_back(text.empty() ? emptyText_ : Variant::fromUtf8(text));
        for (int side = battle::kPlayer; side <= battle::kComputer; ++side) markUnfilled(views_[side].shown);
        known_ = true;
    } else if (info.revision() != seen_ && !info.changedSince(seen_, [&](std::size_t i) { refresh(cells, i); })) {
        for (std::size_t i = 0; i < cells.size(); ++i) refresh(cells, i);
    }
    seen_ = info.revision();
}

void RecordArray::refresh(const std::vector<std::string>& cells, std::size_t i) {
    // An unchanged text costs one string compare, with no conversion and no array write.
    if (texts_[i] == cells[i]) return;
    texts_[i] = cells[i];
    values_[i] = cells[i].empty() ? emptyText_ : Variant::fromUtf8(cells[i]);
    // The record's index back to (side, slot, group, item, layer).
    const int l = static_cast<int>(i % kLayers);
    // The cell index is taken apart layer fastest, then item, group, slot and record side, the
    // inverse of the record's layout.
    const int it = static_cast<int>(i / kLayers % kItems);
    const int g = static_cast<int>(i / (kLayers * kItems) % kGroups);
    const int slot = static_cast<int>(i / PersonInfo::kCellsPerSlot % PersonInfo::kSlots) + 1;
    const int side = static_cast<int>(i / (PersonInfo::kCellsPerSlot * PersonInfo::kSlots)) + 1;
    for (int s = 1; s <= 2; ++s) {
        View& view = views_[s];
        // A side whose array is not built yet is skipped; its first view fills it from values_.
        if (!view.array.isArray()) continue;
        // The record side equals the script side in view row 1; every position of that row that
        // shows the slot gets the new value.
        const int v = side == s ? 1 : 2;
        for (int p = 1; p <= 3; ++p)
            if (view.shown[v][p] == slot) view.array.mutableArray()->items[arrayOffset(v, p, g, it, l)] = values_[i];
    }
}

}  // namespace quorvel::scripting
