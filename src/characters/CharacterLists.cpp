#include "characters/CharacterLists.h"

#include "characters/LeadingNumber.h"

#include <stdexcept>

namespace quorvel {

SideLists& CharacterLists::side(int side) {
    if (side < 1 || side > 2) throw std::out_of_range("side " + std::to_string(side) + " outside 1..2");
    return sides_[static_cast<std::size_t>(side - 1)];
}

const SideLists& CharacterLists::side(int side) const {
    if (side < 1 || side > 2) throw std::out_of_range("side " + std::to_string(side) + " outside 1..2");
    return sides_[static_cast<std::size_t>(side - 1)];
}

std::size_t CharacterLists::checkedSlot(int slot) {
    if (slot < 1 || slot > 3) throw std::out_of_range("slot " + std::to_string(slot) + " outside 1..3");
    return static_cast<std::size_t>(slot - 1);
}

void CharacterLists::clearAll() {
    for (SideLists& s : sides_) {
        for (auto& l : s.names) l.clear();
        for (auto& l : s.levels) l.clear();
        for (auto& c : s.cards) c = SlotCard{};
    }
}

void CharacterLists::PersonNameListFill(int sideNumber, const std::vector<std::string>& menuNames) {
    for (ChoiceList& list : side(sideNumber).names) {
        list.clear();
        list.add(kRandomCharacterEntry);
        for (const std::string& name : menuNames) list.add(name);
    }
}

void CharacterLists::selectRemembered(int sideNumber, const std::array<std::string, 3>& texts) {
    SideLists& s = side(sideNumber);
    for (std::size_t i = 0; i < 3; ++i)
        s.names[i].select(texts[i].empty() ? ChoiceList::kNone : s.names[i].lastIndexOf(texts[i]));
}

namespace {

// Removes from `list` every entry that `drop` says goes, walking from the top; after a removal the
// walk goes on with the entry that moved into its place.
template <typename Drop>
void removeWhere(ChoiceList& list, Drop drop) {
    for (int j = 0; j < list.count();) {
        if (drop(list.entries[static_cast<std::size_t>(j)])) list.removeAt(j);
        else ++j;
    }
}

void emptyLonelyLists(SideLists& s) {
    for (ChoiceList& list : s.names)
        if (list.count() == 1) list.clear();
}

}  // namespace

void CharacterLists::PersonNameListRefresh(int sideNumber, const std::vector<std::string>& menuNames) {
    SideLists& s = side(sideNumber);
    const std::array<std::string, 3> remembered{s.names[0].text, s.names[1].text, s.names[2].text};
    PersonNameListFill(sideNumber, menuNames);
    s.ready = false;
    selectRemembered(sideNumber, remembered);
    s.ready = true;
    // Each list gives up what the other two show now, so the lists' own removals feed the next ones.
    constexpr std::size_t others[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        removeWhere(s.names[i], [&](const std::string& entry) {
            return entry != kRandomCharacterEntry &&
                   (entry == s.names[others[i][0]].text || entry == s.names[others[i][1]].text);
        });
    }
    emptyLonelyLists(s);
    s.ready = false;
    selectRemembered(sideNumber, remembered);
    s.ready = true;
}

void CharacterLists::PersonNameListSet(int sideNumber, const std::vector<std::string>& menuNames,
                                       const std::array<std::string, 3>& held) {
    SideLists& s = side(sideNumber);
    const std::array<std::string, 3> remembered{s.names[0].text, s.names[1].text, s.names[2].text};
    PersonNameListFill(sideNumber, menuNames);
    s.ready = false;
    selectRemembered(sideNumber, remembered);
    constexpr std::size_t others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        removeWhere(s.names[i], [&](const std::string& entry) {
            return entry == held[others[i][0]] || entry == held[others[i][1]];
        });
    }
    emptyLonelyLists(s);
    selectRemembered(sideNumber, remembered);
}

void CharacterLists::PersonCardShow(int sideNumber, int slot, const PersonInfo& info) {
    SlotCard& c = card(sideNumber, slot);
    c.values = {info.at(sideNumber, slot, cell::personhp), info.at(sideNumber, slot, cell::personatk),
                info.at(sideNumber, slot, cell::persondef)};
    c.picture = info.at(sideNumber, slot, cell::cardjpg);
    const std::string& layout = info.at(sideNumber, slot, cell::cardInfisNewType);
    const bool newLayout = leadingNumber(layout) == 1.0;
    // The computer's card has its HP label a little further left than the player's.
    if (newLayout) {
        c.left = {sideNumber == 1 ? 300 : 230, 960, 1820};
        c.top = 3220;
    } else {
        c.left = {sideNumber == 1 ? 555 : 480, 1200, 1920};
        c.top = 3240;
    }
}

SkillLineColours AtkingLineColours(bool lit) {
    return lit ? SkillLineColours{0xFFFF00, 0x2F5E5E} : SkillLineColours{0xC0C0C0, 0x000000};
}

}  // namespace quorvel
