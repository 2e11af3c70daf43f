#include "characters/CharacterLists.h"

#include "characters/LeadingNumber.h"

#include <algorithm>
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

const std::string kRandomEntry = kRandomCharacterEntry;

// The entry a list refilled with every name selects again: its noted text when an entry equals
// it, else none (the empty text).
std::string shownAfterFill(const std::string& noted, const std::vector<std::string>& menuNames) {
    if (noted.empty()) return {};
    if (noted == kRandomEntry || std::find(menuNames.begin(), menuNames.end(), noted) != menuNames.end())
        return noted;
    return {};
}

// Makes `list` the random entry followed by every registered name, less those `drop` says go,
// in that order. Its selection is left for the caller to set. A list that holds just that already
// is left as it is: with thousands of names, a pick changes one or two of the six lists, and
// building the others again would cost more than looking them over.
template <typename Drop>
void fillLess(ChoiceList& list, const std::vector<std::string>& menuNames, Drop drop) {
    std::size_t at = 0;
    bool same = true;
    const auto expect = [&](const std::string& entry) {
        if (!same || drop(entry)) return;
        same = at < list.entries.size() && list.entries[at] == entry;
        ++at;
    };
    expect(kRandomEntry);
    for (const std::string& name : menuNames) expect(name);
    if (same && at == list.entries.size()) return;
    list.entries.clear();
    if (!drop(kRandomEntry)) list.add(kRandomEntry);
    for (const std::string& name : menuNames)
        if (!drop(name)) list.add(name);
}

}  // namespace

void CharacterLists::fillDistinct(int sideNumber, const std::vector<std::string>& menuNames,
                                  const std::array<std::string, 3>& remembered, const std::array<std::string, 3>& drops,
                                  bool shownByLists) {
    SideLists& s = side(sideNumber);
    // What a plain refill, selection and removal walk would do, in one pass a list. Taking out an
    // entry a list shows takes its selection with it, and the lists after it then spare what it
    // showed: `shown` follows that as the walk goes from list 1 to list 3.
    std::array<std::string, 3> shown = drops;
    constexpr std::size_t others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& a = shown[others[i][0]];
        const std::string& b = shown[others[i][1]];
        const auto drop = [&](const std::string& entry) {
            return !(shownByLists && entry == kRandomEntry) && (entry == a || entry == b);
        };
        const bool losesItsChoice = !shown[i].empty() && drop(shown[i]);
        fillLess(s.names[i], menuNames, drop);
        if (losesItsChoice && shownByLists) shown[i].clear();
    }
    for (ChoiceList& list : s.names)
        if (list.count() == 1) list.clear();
    selectRemembered(sideNumber, remembered);
}

void CharacterLists::PersonNameListRefresh(int sideNumber, const std::vector<std::string>& menuNames) {
    SideLists& s = side(sideNumber);
    const std::array<std::string, 3> remembered{s.names[0].text, s.names[1].text, s.names[2].text};
    // Each list gives up what the other two show once refilled, so the lists' own removals feed
    // the next ones.
    const std::array<std::string, 3> shown{shownAfterFill(remembered[0], menuNames),
                                           shownAfterFill(remembered[1], menuNames),
                                           shownAfterFill(remembered[2], menuNames)};
    fillDistinct(sideNumber, menuNames, remembered, shown, true);
    s.ready = true;
}

void CharacterLists::PersonNameListSet(int sideNumber, const std::vector<std::string>& menuNames,
                                       const std::array<std::string, 3>& held) {
    SideLists& s = side(sideNumber);
    const std::array<std::string, 3> remembered{s.names[0].text, s.names[1].text, s.names[2].text};
    s.ready = false;
    fillDistinct(sideNumber, menuNames, remembered, held, false);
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
