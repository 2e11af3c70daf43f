#pragma once

#include <array>
#include <string>
#include <vector>

namespace quorvel {
class PersonInfo;
}

namespace quorvel::battle {

// The seven card-back members of one skill row, each written "value#row" (the card splits on
// "#"; an empty value hides the row's element).
enum CardBackMember {
    kActiveName,
    kActivePhaseCode,
    kActiveDistanceCode,
    kActiveCardCode,
    kActiveDescription,
    kPassiveName,
    kPassiveDescription,
    kCardBackMembers
};
using CardBackRows = std::array<std::array<std::string, kCardBackMembers>, 4>;  // rows 1..4 at 0..3

// The skill texts of a character's card back: active skills 1..4 and passive skills 5..8.
CardBackRows personSkillText(const PersonInfo& info, int side, int slot);

// The help frame of an active skill (1..4): its condition texts, the description with every "&"
// a line feed, and the font sizes of the card and effect lines (10 when the cell is empty).
struct SkillHelp {
    std::string phase;
    std::string distance;
    std::string card;
    std::string effect;
    int cardFontSize = 10;
    int effectFontSize = 10;
};
SkillHelp skillHelp(const PersonInfo& info, int side, int slot, int skill);

// One status a character holds, as its icon shows it.
struct StatusIcon {
    std::string imagePath;
    int value = 0;
    int total = 0;
    bool visible = false;
    std::string origin = {};  // what named the picture, for the note of one that is not there
};
inline constexpr int kStatusIconPlaces = 14;
// The 14 icon places of a character card (index 0 is place 1): the first 14 statuses in the order
// they were added, the rest hidden.
std::array<StatusIcon, kStatusIconPlaces> statusIconPlaces(const std::vector<StatusIcon>& statuses);

// Removes every status whose script did not ask to keep it (`keep[i]` for the i-th status asked;
// statuses beyond the flags are removed), keeping the order of the rest.
template <typename Status>
void removeUnkeptStatuses(std::vector<Status>& statuses, const std::vector<bool>& keep) {
    std::vector<Status> kept;
    for (std::size_t i = 0; i < statuses.size(); ++i)
        if (i < keep.size() && keep[i]) kept.push_back(std::move(statuses[i]));
    statuses = std::move(kept);
}

}  // namespace quorvel::battle
