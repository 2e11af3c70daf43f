#include "characters/CharacterRecords.h"
#include "platform/Random.h"

#include <algorithm>

namespace quorvel {

namespace {

bool containsName(const std::string& names, const std::string& wanted) {
    std::size_t start = 0;
    for (;;) {
        const auto amp = names.find('&', start);
        if (names.compare(start, amp == std::string::npos ? std::string::npos : amp - start, wanted) == 0) return true;
        if (amp == std::string::npos) return false;
        start = amp + 1;
    }
}

}  // namespace

std::string CharacterRecords::PersonTalkPick() {
    const std::string& opponent = info_.at(2, 1, cell::personname);
    const std::string& opponentLevel = info_.at(2, 1, cell::personlevel1);
    // The talk levels of the speaking character alone: those of the player's other slots say
    // nothing about whom slot 1 addresses. Read as the list is written ("=level=level..."), whose
    // split starts with an empty entry whenever the list holds anything.
    std::vector<std::string> levels = talkLevels(1, 1);
    if (!levels.empty()) levels.insert(levels.begin(), std::string());
    const bool levelMatches = std::find(levels.begin(), levels.end(), opponentLevel) != levels.end();

    std::vector<int> candidates;
    if (levelMatches) {
        for (int n = 1; n <= cell::kAddressedTalkLines; ++n)
            if (containsName(info_.at(1, 1, cell::kTalkGroup, n, 2), opponent)) candidates.push_back(n);
    }
    if (!candidates.empty()) {
        const int r = random_.choose(static_cast<int>(candidates.size()));
        return info_.at(1, 1, cell::kTalkGroup, candidates[static_cast<std::size_t>(r - 1)], 1);
    }

    // The general lines: a uniform choice among those that are not empty.
    std::vector<std::string> general;
    for (int k = 1; k <= cell::kGeneralTalkLines; ++k) {
        const std::string& line = info_.at(1, 1, cell::kTalkGroup, cell::kAddressedTalkLines + k, 1);
        if (!line.empty()) general.push_back(line);
    }
    if (general.empty()) return {};
    return general[static_cast<std::size_t>(random_.choose(static_cast<int>(general.size())) - 1)];
}

}  // namespace quorvel
