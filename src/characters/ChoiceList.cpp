/*
 * Index-checked edits of a ChoiceList that keep selected and text in step: text copies the
 * selected entry, and is empty when selected is kNone.
 */
#include "characters/ChoiceList.h"

namespace quorvel {

void ChoiceList::select(int index) {
    if (index < 0 || index >= count()) {
        selected = kNone;
        text.clear();
        return;
    }
    selected = index;
    text = entries[static_cast<std::size_t>(index)];
}

void ChoiceList::removeAt(int index) {
    if (index < 0 || index >= count()) return;
    entries.erase(entries.begin() + index);
    if (selected == index) {
        selected = kNone;
        text.clear();
    } else if (selected > index) {
        // Entries after the removed one move down by one, so selection 3 becomes 2 when entry 1 is
        // removed.
        --selected;
    }
}

int ChoiceList::lastIndexOf(const std::string& entry) const {
    for (int i = count() - 1; i >= 0; --i)
        if (entries[static_cast<std::size_t>(i)] == entry) return i;
    return kNone;
}

}  // namespace quorvel
