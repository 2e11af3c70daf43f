#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CommandPool.h"

namespace quorvel::campaign {

// A game folder of generated characters whose eight skills (a third of the event codes each, all
// of them between them) and whose buffs and actual statuses (every code) answer with a few
// commands drawn at random (inside the script, from a pool the generator wrote into it), so every
// battle of the campaign runs different lists.
// The first buff and status and the first `tame` characters are tame; the others are hostile.
struct CampaignFolder {
    int characters = 8;
    int tame = 6;
    int buffs = 2;
    int statuses = 2;
    int poolSize = 60;

    // Writes character/, Buff/ and CharacterActualStatus/ under `root`; returns the characters'
    // menu names, the tame ones first.
    std::vector<std::string> write(const std::filesystem::path& root, CommandPool& pool) const;
};

// A VBScript string expression for any text: quotes doubled, control characters as Chr().
std::string vbsString(const std::string& text);

}  // namespace quorvel::campaign
