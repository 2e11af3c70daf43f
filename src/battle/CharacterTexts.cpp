/*
 * Builds a character's display texts from its PersonInfo records: the card-back rows of its eight
 * skills, the help frame of one active skill, and the 14 fixed status-icon places of its card.
 */
#include "battle/CharacterTexts.h"

#include <algorithm>

#include "battle/NumberText.h"
#include "characters/PersonInfo.h"

namespace quorvel::battle {

CardBackRows personSkillText(const PersonInfo& info, int side, int slot) {
    CardBackRows rows;
    for (int n = 1; n <= 4; ++n) {
        // Every value carries "#n" so the card can split it and find its row; an empty cell
        // becomes the bare tag.
        const std::string tag = "#" + std::to_string(n);
        auto& row = rows[n - 1];
        // Active skill n reads columns 1, 8, 9, 10 and 5 of record n; its passive partner is
        // record n + 4, columns 1 and 2.
        row[kActiveName] = info.at(side, slot, cell::kSkillGroup, n, 1) + tag;
        row[kActivePhaseCode] = info.at(side, slot, cell::kSkillGroup, n, 8) + tag;
        row[kActiveDistanceCode] = info.at(side, slot, cell::kSkillGroup, n, 9) + tag;
        row[kActiveCardCode] = info.at(side, slot, cell::kSkillGroup, n, 10) + tag;
        row[kActiveDescription] = info.at(side, slot, cell::kSkillGroup, n, 5) + tag;
        row[kPassiveName] = info.at(side, slot, cell::kSkillGroup, n + 4, 1) + tag;
        row[kPassiveDescription] = info.at(side, slot, cell::kSkillGroup, n + 4, 2) + tag;
    }
    return rows;
}

SkillHelp skillHelp(const PersonInfo& info, int side, int slot, int skill) {
    SkillHelp help;
    help.phase = info.at(side, slot, cell::kSkillGroup, skill, 2);
    help.distance = info.at(side, slot, cell::kSkillGroup, skill, 3);
    help.card = info.at(side, slot, cell::kSkillGroup, skill, 4);
    help.effect = info.at(side, slot, cell::kSkillGroup, skill, 5);
    std::replace(help.effect.begin(), help.effect.end(), '&', '\n');
    const std::string& cardFont = info.at(side, slot, cell::kSkillGroup, skill, 6);
    const std::string& effectFont = info.at(side, slot, cell::kSkillGroup, skill, 7);
    // An empty font cell keeps the default of 10; any other is read by textToInt.
    if (!cardFont.empty()) help.cardFontSize = textToInt(cardFont);
    if (!effectFont.empty()) help.effectFontSize = textToInt(effectFont);
    return help;
}

std::array<StatusIcon, kStatusIconPlaces> statusIconPlaces(const std::vector<StatusIcon>& statuses) {
    std::array<StatusIcon, kStatusIconPlaces> places{};
    // Statuses past the fourteenth are dropped, and each one placed is made visible whatever its
    // own flag says.
    for (std::size_t k = 0; k < statuses.size() && k < places.size(); ++k) {
        places[k] = statuses[k];
        places[k].visible = true;
    }
    // The places after the last status become hidden entries with zero value and total; with 14 or
    // more statuses this loop does nothing.
    for (std::size_t k = statuses.size(); k < places.size(); ++k) places[k] = {"0", 0, 0, false};
    return places;
}

}  // namespace quorvel::battle
