/*
 * Seats both teams for a match from the mode-select lists held in the character records. seat()
 * first notes each slot's chosen name, leaving it empty for a random slot. It then draws a
 * character for each random slot in play, gives a brawl's seated characters 99 HP, closes 3v3 gaps
 * and counts each side. drawCharacter and moveSlot keep held_ in step with the records, because in
 * 3v3 the side's name list is rebuilt from held_ after every draw. teams() afterwards reads the
 * counted slots back out of the person records.
 */
#include "setup/MatchSeating.h"

#include "battle/NumberText.h"
#include "characters/CharacterRecords.h"
#include "platform/Random.h"

namespace quorvel {

namespace {
// A similar-level draw tries up to this many characters; if none has a level near the chosen code,
// it settles for a random level of the last one drawn.
constexpr int kDrawAttempts = 4;
constexpr const char* kBrawlHp = "99";

bool isRandom(const ChoiceList& list) { return list.text == kRandomCharacterEntry; }
bool isEmpty(const ChoiceList& list) { return list.text.empty(); }
}  // namespace

MatchSeating::MatchSeating(CharacterRecords& records, Random& random) : records_(records), random_(random) {}

bool MatchSeating::seat(const SeatingChoices& choices) {
    CharacterLists& lists = records_.lists();
    // counts_ starts at zero on every call and is only set on success, so after a failed seat both
    // counts are 0 and teams() is empty.
    counts_ = {};
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) {
            const ChoiceList& names = lists.names(side, slot);
            held_[side][slot] = isRandom(names) ? std::string() : names.text;
        }

    // In 1v1 only slot 1 of each side is drawn, and slots 2 and 3 are neither drawn nor counted.
    const int seats = choices.teamMode == 1 ? 1 : 3;
    bool drawn = true;
    // Draws go slot by slot, with the player's side before the computer's in each slot; the first
    // draw that fails stops all further draws.
    for (int slot = 1; slot <= seats && drawn; ++slot)
        for (int side = 1; side <= 2 && drawn; ++side)
            if (isRandom(lists.names(side, slot))) drawn = drawCharacter(side, slot, choices);
    if (!drawn) return false;

    // Only slots 1 to seats get the brawl HP, and this happens before compact, so a record that is
    // moved up carries the 99 with it.
    if (choices.brawl)
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= seats; ++slot) records_.personInfo().at(side, slot, cell::personhp) = kBrawlHp;

    if (choices.teamMode == 3)
        for (int side = 1; side <= 2; ++side) compact(side);
    return gameTeamSizeSet(choices.teamMode);
}

bool MatchSeating::drawCharacter(int side, int slot, const SeatingChoices& choices) {
    CharacterLists& lists = records_.lists();
    const ChoiceList& names = lists.names(side, slot);
    // Entry 0 is "《隨機》" itself: a list without any name has nothing to draw.
    if (names.count() < 2) return false;
    std::string name;
    int position = -1;
    for (int attempt = 1; attempt <= kDrawAttempts; ++attempt) {
        // The level draw below subtracts one from choose(levels) to get a position, so choose's
        // result is read as 1-based; used directly as an index here, it keeps entry 0 out of
        // reach. For example, three names plus the random entry give count 4, and choose(3) picks
        // entries 1 to 3.
        name = names.entries[static_cast<std::size_t>(random_.choose(names.count() - 1))];
        // In 3v3 held_ takes the drawn name at once, so the side's name list set at the end
        // already contains it.
        if (choices.teamMode == 3) held_[side][slot] = name;
        // Fills the slot's level list for the name just drawn; the count read next belongs to that
        // name.
        records_.PersonLevelList(side, name, slot);
        const int levels = lists.levels(side, slot).count();
        if (choices.similarLevel) {
            // Every draw, the fourth too, looks for a near level first; only the fourth that has
            // none takes a random level of its own.
            position = personSimilarLevelIndex(side, slot, choices);
            if (position >= 0) break;
            if (attempt < kDrawAttempts) continue;
        }
        // When the drawn name offers no level, position stays -1 and the character is read with an
        // empty level.
        position = levels > 0 ? random_.choose(levels) - 1 : -1;
        break;
    }
    const ChoiceList& levels = lists.levels(side, slot);
    const std::string level = position >= 0 ? levels.entries[static_cast<std::size_t>(position)] : std::string();
    // The slot's record is cleared before the new character's info is read into it, so nothing of
    // the previous holder remains.
    records_.PersonSlotClear(side, slot);
    records_.PersonInfoRead(name, level, slot, side);
    // Talk levels are read only for the player's side.
    if (side == 1) records_.PersonTalkRead(name, slot, 1);
    if (choices.teamMode == 3) records_.PersonNameListSet(side, held_[side].values);
    return true;
}

// Tries offsets 0, -1, +1, -2, +2 around the chosen code and skips any candidate outside the code
// list. Example: with 5 codes and code 2 chosen, it tries codes 2, 1, 3, 0, 4; with code 0 chosen,
// it tries only 0, 1, 2. It returns the position in the level list, not the code's index.
int MatchSeating::personSimilarLevelIndex(int side, int slot, const SeatingChoices& choices) const {
    const ChoiceList& levels = records_.lists().levels(side, slot);
    const int codes = static_cast<int>(choices.levelCodes.size());
    const int c = choices.levelCodeChosen;
    for (int offset : {0, -1, 1, -2, 2}) {
        const int candidate = c + offset;
        if (candidate < 0 || candidate >= codes) continue;
        // Returns the first position in the level list whose text equals the candidate code, or
        // -1.
        const int found = [&] {
            for (int i = 0; i < levels.count(); ++i)
                if (levels.entries[static_cast<std::size_t>(i)] == choices.levelCodes[static_cast<std::size_t>(candidate)])
                    return i;
            return -1;
        }();
        if (found >= 0) return found;
    }
    return -1;
}

// The rest of the game expects a side's characters in slots 1 to its count: a character in slot
// 3 behind an empty slot 2 moves up instead of leaving an empty slot in the match.
void MatchSeating::compact(int side) {
    CharacterLists& lists = records_.lists();
    if (isEmpty(lists.names(side, 1))) return;  // no first character: the hint, not a move
    // Only a slot 3 behind an empty slot 2 moves; two filled slots, or a lone slot 2, stay as they
    // are.
    if (isEmpty(lists.names(side, 2)) && !isEmpty(lists.names(side, 3))) moveSlot(side, 3, 2);
}

void MatchSeating::moveSlot(int side, int from, int to) {
    CharacterLists& lists = records_.lists();
    PersonInfo& info = records_.personInfo();
    PersonSkillFiles& skills = records_.skillFiles();
    const std::string name = lists.names(side, from).text;
    // The target slot is cleared first; then every info cell, skill field and slot file is copied
    // from the source.
    records_.PersonSlotClear(side, to);
    for (int group = 1; group <= PersonInfo::kGroups; ++group)
        for (int item = 1; item <= PersonInfo::kItems; ++item)
            for (int layer = 1; layer <= PersonInfo::kLayers; ++layer)
                info.at(side, to, group, item, layer) = info.at(side, from, group, item, layer);
    for (int skill = 1; skill <= PersonSkillFiles::kSkills; ++skill)
        for (int field = 1; field <= PersonSkillFiles::kFields; ++field)
            skills.at(side, to, skill, field) = skills.at(side, from, skill, field);
    records_.copySlotFile(side, from, to);
    lists.names(side, to) = lists.names(side, from);
    lists.levels(side, to) = lists.levels(side, from);
    lists.card(side, to) = lists.card(side, from);
    // The talk levels follow the character: read again for its new slot.
    if (side == 1) records_.PersonTalkRead(held_[side][from].empty() ? name : held_[side][from], to, 1);
    held_[side][to] = held_[side][from];
    held_[side][from].clear();
    records_.PersonSlotClear(side, from);
    // The source ends with no name selected and no level, so gameTeamSizeSet counts it as empty.
    lists.names(side, from).select(ChoiceList::kNone);
    lists.levels(side, from).clear();
}

bool MatchSeating::gameTeamSizeSet(int teamMode) {
    const CharacterLists& lists = records_.lists();
    // Both sides need a first character. Example in 3v3: if side 1 fills slots 1 and 2 and side 2
    // fills only slot 1, the counts become 2 and 1.
    if (isEmpty(lists.names(1, 1)) || isEmpty(lists.names(2, 1))) return false;
    if (teamMode == 1) {
        counts_[1] = counts_[2] = 1;
        return true;
    }
    for (int side = 1; side <= 2; ++side) {
        counts_[side] = 3;
        for (int slot = 2; slot <= 3; ++slot)
            if (isEmpty(lists.names(side, slot))) --counts_[side];
    }
    return true;
}

battle::TeamSetup MatchSeating::teams() const {
    const PersonInfo& info = records_.personInfo();
    battle::TeamSetup teams;
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= counts_[side]; ++slot) {
            battle::Fighter f;
            f.name = info.at(side, slot, cell::personname);
            // Each number is kept as text in the records and converted here; personlevel2 supplies
            // the fighter's level.
            f.hp = battle::textToInt(info.at(side, slot, cell::personhp));
            f.atk = battle::textToInt(info.at(side, slot, cell::personatk));
            f.def = battle::textToInt(info.at(side, slot, cell::persondef));
            f.level = battle::textToInt(info.at(side, slot, cell::personlevel2));
            (side == 1 ? teams.us : teams.com).push_back(f);
        }
    return teams;
}

}  // namespace quorvel
