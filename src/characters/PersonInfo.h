#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

namespace detail {
// Every script run reads many cells: the check stays inline, its report out of the way.
[[noreturn]] void throwOutsideRecord(int value, int last, const char* what);
inline void checkRecordIndex(int value, int last, const char* what) {
    if (value < 1 || value > last) [[unlikely]]
        throwOutsideRecord(value, last, what);
}
}  // namespace detail

// (group, item, layer) of the cells the character files fill. The five picture cells hold paths
// relative to the game's folder, "\"-separated ("gif\frostmoon\card.png"), as the game keeps
// paths; AppFolder::resolve turns them into files.
struct PersonCell {
    int group;
    int item;
    int layer;
};

namespace cell {
inline constexpr PersonCell personname{1, 1, 1};
inline constexpr PersonCell personengname{1, 1, 2};
inline constexpr PersonCell personpname{1, 1, 3};
inline constexpr PersonCell personlevel1{1, 2, 1};
inline constexpr PersonCell personlevel2{1, 2, 2};
inline constexpr PersonCell personhp{1, 3, 1};
inline constexpr PersonCell personatk{1, 3, 2};
inline constexpr PersonCell persondef{1, 3, 3};
inline constexpr PersonCell persontg{1, 3, 4};
inline constexpr PersonCell cardInfisNewType{1, 3, 5};
inline constexpr PersonCell cardid{1, 4, 1};
inline constexpr PersonCell personmini{1, 5, 1};
inline constexpr PersonCell personsmalldown{1, 5, 2};
inline constexpr PersonCell personbig{1, 5, 3};
inline constexpr PersonCell personf{1, 5, 4};
inline constexpr PersonCell cardjpg{1, 5, 5};
inline constexpr PersonCell minitop{2, 1, 4};
inline constexpr PersonCell smalldownleft{2, 1, 5};  // the "us" key for side 1, the "com" key for side 2
inline constexpr PersonCell smalldowntop{2, 1, 6};
inline constexpr PersonCell atkingjpgleftallzero{2, 2, 5};
inline constexpr PersonCell atkingfontck{2, 3, 5};
// The skills' group: active skill n (1..4): (3, n, 1) name .. (3, n, 11) identifier; passive skill
// n (5..8): (3, n, 1) name, (3, n, 2) description, (3, n, 3) identifier.
inline constexpr int kSkillGroup = 3;
inline constexpr int kActiveSkillIdLayer = 11;
inline constexpr int kPassiveSkillIdLayer = 3;
// Talk: (4, n, 1) line n and (4, n, 2) its "&"-separated opponent names, n = 1..20;
// (4, 20 + n, 1) general line n, n = 1..10.
inline constexpr int kTalkGroup = 4;
inline constexpr int kAddressedTalkLines = 20;
inline constexpr int kGeneralTalkLines = 10;
}  // namespace cell

// The character record table the whole game reads: every cell a text, indexed (side 1..2,
// slot 1..3, group 1..4, item 1..30, layer 1..11). Skill scripts receive it whole, so its shape
// and the meaning of each cell are part of the script contract; the cells are one flat vector so
// the table can be copied or handed over in one piece.
//
// Groups: 1 profile, 2 layout, 3 skills, 4 talk. The cells in use are named in PersonCell below.
class PersonInfo {
public:
    static constexpr int kSides = 2;
    static constexpr int kSlots = 3;
    static constexpr int kGroups = 4;
    static constexpr int kItems = 30;
    static constexpr int kLayers = 11;
    static constexpr std::size_t kCellsPerSlot = std::size_t{kGroups} * kItems * kLayers;
    static constexpr std::size_t kCells = std::size_t{kSides} * kSlots * kCellsPerSlot;

    PersonInfo() : cells_(kCells), revision_(nextRevision()), logStart_(revision_) {}

    // Position of a cell in cells(); throws std::out_of_range for an index outside the table.
    static std::size_t index(int side, int slot, int group, int item, int layer) {
        detail::checkRecordIndex(side, kSides, "side");
        detail::checkRecordIndex(slot, kSlots, "slot");
        detail::checkRecordIndex(group, kGroups, "group");
        detail::checkRecordIndex(item, kItems, "item");
        detail::checkRecordIndex(layer, kLayers, "layer");
        return ((((std::size_t(side) - 1) * kSlots + (slot - 1)) * kGroups + (group - 1)) * kItems + (item - 1)) *
                   kLayers +
               (layer - 1);
    }

    // Handing out a cell to write counts as a change to it, whether or not the caller writes.
    std::string& at(int side, int slot, int group, int item, int layer) {
        const std::size_t i = index(side, slot, group, item, layer);
        noteChange(i);
        return cells_[i];
    }
    const std::string& at(int side, int slot, int group, int item, int layer) const {
        return cells_[index(side, slot, group, item, layer)];
    }

    std::string& at(int side, int slot, PersonCell c) { return at(side, slot, c.group, c.item, c.layer); }
    const std::string& at(int side, int slot, PersonCell c) const { return at(side, slot, c.group, c.item, c.layer); }

    // Empties every cell of one slot.
    void clearSlot(int side, int slot);
    void clear();

    const std::vector<std::string>& cells() const { return cells_; }

    // The skill scripts see the whole table converted to script texts, before every run; keeping
    // that copy costs what changed only if the copy can ask what did. Every change takes a number
    // that no other change of any table takes, so a copy of the table at one number holds the
    // same cells as the table did.
    std::uint64_t revision() const { return revision_; }
    // Calls `f` with the index of every cell handed out for writing after revision `seen` (some
    // more than once); false, calling nothing, when the table no longer knows them all.
    template <class F>
    bool changedSince(std::uint64_t seen, F&& f) const {
        if (seen < logStart_) return false;
        auto from = std::upper_bound(changes_.begin(), changes_.end(), seen,
                                     [](std::uint64_t r, const std::pair<std::uint64_t, std::size_t>& c) { return r < c.first; });
        for (; from != changes_.end(); ++from) f(from->second);
        return true;
    }

private:
    static std::uint64_t nextRevision();
    void noteChange(std::size_t i);
    // Forgets the changes so far: a reader that saw none of them converts everything again.
    void noteChangedAll();

    std::vector<std::string> cells_;
    std::uint64_t revision_;
    std::uint64_t logStart_;  // changes_ holds every change after this revision
    std::vector<std::pair<std::uint64_t, std::size_t>> changes_;  // (revision, cell), oldest first
};

// Each character's skill scripts: (side 1..2, slot 1..3, skill 1..8, field 1..3), field 1 the
// skill identifier, field 2 the script file name under "character\<personengname>\" and field 3
// where the card file gives them ("FILE, line N"; empty when no file did), for the notes.
// Skills 1..4 are active, 5..8 passive; an empty identifier means the character has no such skill.
class PersonSkillFiles {
public:
    static constexpr int kSkills = 8;
    static constexpr int kFields = 3;
    static constexpr int kOrigin = 3;

    PersonSkillFiles() : cells_(std::size_t{PersonInfo::kSides} * PersonInfo::kSlots * kSkills * kFields) {}

    static std::size_t index(int side, int slot, int skill, int field) {
        detail::checkRecordIndex(side, PersonInfo::kSides, "side");
        detail::checkRecordIndex(slot, PersonInfo::kSlots, "slot");
        detail::checkRecordIndex(skill, kSkills, "skill");
        detail::checkRecordIndex(field, kFields, "skill field");
        return (((std::size_t(side) - 1) * PersonInfo::kSlots + (slot - 1)) * kSkills + (skill - 1)) * kFields +
               (field - 1);
    }

    std::string& at(int side, int slot, int skill, int field) { return cells_[index(side, slot, skill, field)]; }
    const std::string& at(int side, int slot, int skill, int field) const {
        return cells_[index(side, slot, skill, field)];
    }

    void clearSlot(int side, int slot);
    void clear();

private:
    std::vector<std::string> cells_;
};

}  // namespace quorvel
