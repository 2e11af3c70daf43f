#pragma once

#include <string>
#include <vector>

namespace quorvel {

// A choice list of the mode-select page as plain data: its entries, the selected entry and the
// text it shows. The page draws it and reports the user's choices back through CharacterRecords;
// choosing an entry is what raises the list's click handler there.
struct ChoiceList {
    static constexpr int kNone = -1;

    std::vector<std::string> entries;
    int selected = kNone;
    std::string text;  // the selected entry's text, or empty when none is selected

    void clear() {
        entries.clear();
        selected = kNone;
        text.clear();
    }
    void add(std::string entry) { entries.push_back(std::move(entry)); }
    // Selects entry `index`, or nothing for kNone or an index out of range.
    void select(int index);
    // Removes entry `index`; the selection follows its entry, and is lost with it.
    void removeAt(int index);
    // Index of the last entry equal to `entry`, or kNone.
    int lastIndexOf(const std::string& entry) const;
    int count() const { return static_cast<int>(entries.size()); }
};

}  // namespace quorvel
