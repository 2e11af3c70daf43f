#pragma once

#include "characters/ChoiceList.h"
#include "characters/PersonInfo.h"

#include <array>
#include <string>
#include <vector>

namespace quorvel {

// Entry 0 of every name list: the random choice.
inline constexpr const char* kRandomCharacterEntry = "《隨機》";

// What a character slot's card on the mode-select page shows: the HP, ATK and DEF captions, where
// the three labels stand (twips, within the card) and the card picture (AppFolder-relative, empty
// for none; the page resolves it with AppFolder and shows no picture when it is missing).
struct SlotCard {
    std::array<std::string, 3> values;
    std::array<int, 3> left{};
    int top = 0;
    std::string picture;

    friend bool operator==(const SlotCard&, const SlotCard&) = default;
};

// The choice lists and cards of one side: three name lists, three level lists, three cards, and
// the ready flag that decides whether choosing a name acts.
struct SideLists {
    std::array<ChoiceList, 3> names;
    std::array<ChoiceList, 3> levels;
    std::array<SlotCard, 3> cards;
    bool ready = false;
};

// The mode-select page's character lists of both sides, as plain data the page shows and re-reads
// after each operation. Sides are 1..2 and slots 1..3 as everywhere in the game.
class CharacterLists {
public:
    SideLists& side(int side);
    const SideLists& side(int side) const;
    ChoiceList& names(int side, int slot) { return this->side(side).names.at(checkedSlot(slot)); }
    ChoiceList& levels(int side, int slot) { return this->side(side).levels.at(checkedSlot(slot)); }
    SlotCard& card(int side, int slot) { return this->side(side).cards.at(checkedSlot(slot)); }
    const ChoiceList& names(int side, int slot) const { return this->side(side).names.at(checkedSlot(slot)); }
    const ChoiceList& levels(int side, int slot) const { return this->side(side).levels.at(checkedSlot(slot)); }
    const SlotCard& card(int side, int slot) const { return this->side(side).cards.at(checkedSlot(slot)); }

    // Refills the side's three name lists: the random entry, then every registered name.
    void PersonNameListFill(int side, const std::vector<std::string>& menuNames);
    // Refills them and keeps the side's three choices distinct (the name click handler's first step).
    void PersonNameListRefresh(int side, const std::vector<std::string>& menuNames);
    // The same for the names held by the side's slots (empty for a slot not yet drawn); leaves the
    // side's lists inert for the match.
    void PersonNameListSet(int side, const std::vector<std::string>& menuNames, const std::array<std::string, 3>& held);
    // Shows a slot's card from its records.
    void PersonCardShow(int side, int slot, const PersonInfo& info);

    void clearAll();

private:
    static std::size_t checkedSlot(int slot);
    void selectRemembered(int side, const std::array<std::string, 3>& texts);
    // The side's name lists refilled, list k less the entries equal to `drops` of the other two,
    // then each list left with a single entry emptied and each one's `remembered` text selected
    // again. With `shownByLists` the drops are what the lists show: the random entry stays, and a
    // list that loses the entry it shows no longer shows it to the lists after it.
    void fillDistinct(int side, const std::vector<std::string>& menuNames, const std::array<std::string, 3>& remembered,
                      const std::array<std::string, 3>& drops, bool shownByLists);
    std::array<SideLists, 2> sides_;
};

// How one of the player's active-skill lines on the battle screen looks, lit or dimmed (0xRRGGBB);
// the battle screen applies it to its skill labels 1..4.
struct SkillLineColours {
    unsigned fore;
    unsigned back;
};
SkillLineColours AtkingLineColours(bool lit);

}  // namespace quorvel
