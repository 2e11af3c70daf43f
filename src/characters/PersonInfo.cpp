#include "characters/PersonInfo.h"

#include <string>

namespace quorvel {

namespace {

void check(int value, int last, const char* what) {
    if (value < 1 || value > last)
        throw std::out_of_range(std::string("character record ") + what + " " + std::to_string(value) +
                                " outside 1.." + std::to_string(last));
}

}  // namespace

std::size_t PersonInfo::index(int side, int slot, int group, int item, int layer) {
    check(side, kSides, "side");
    check(slot, kSlots, "slot");
    check(group, kGroups, "group");
    check(item, kItems, "item");
    check(layer, kLayers, "layer");
    return ((((std::size_t(side) - 1) * kSlots + (slot - 1)) * kGroups + (group - 1)) * kItems + (item - 1)) *
               kLayers +
           (layer - 1);
}

void PersonInfo::clearSlot(int side, int slot) {
    const std::size_t first = index(side, slot, 1, 1, 1);
    for (std::size_t i = first; i < first + kCellsPerSlot; ++i) cells_[i].clear();
}

void PersonInfo::clear() {
    for (auto& c : cells_) c.clear();
}

std::size_t PersonSkillFiles::index(int side, int slot, int skill, int field) {
    check(side, PersonInfo::kSides, "side");
    check(slot, PersonInfo::kSlots, "slot");
    check(skill, kSkills, "skill");
    check(field, 2, "skill field");
    return (((std::size_t(side) - 1) * PersonInfo::kSlots + (slot - 1)) * kSkills + (skill - 1)) * 2 + (field - 1);
}

void PersonSkillFiles::clearSlot(int side, int slot) {
    for (int skill = 1; skill <= kSkills; ++skill)
        for (int field = 1; field <= 2; ++field) at(side, slot, skill, field).clear();
}

void PersonSkillFiles::clear() {
    for (auto& c : cells_) c.clear();
}

}  // namespace quorvel
