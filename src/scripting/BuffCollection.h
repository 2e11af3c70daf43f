#pragma once

#include <string>
#include <vector>

#include "platform/AppFolder.h"
#include "scripting/ScriptState.h"

namespace quorvel::scripting {

// A character's buffs are keyed by identifier without regard to letter case, in the order they
// were added.
inline Buff* findBuff(std::vector<Buff>& buffs, const std::string& key) {
    const std::string folded = asciiLower(key);
    for (Buff& buff : buffs)
        if (asciiLower(buff.identifier) == folded) return &buff;
    return nullptr;
}

// Removes the buff of that key; false when the character holds none.
inline bool removeBuff(std::vector<Buff>& buffs, const std::string& key) {
    const std::string folded = asciiLower(key);
    for (auto it = buffs.begin(); it != buffs.end(); ++it)
        if (asciiLower(it->identifier) == folded) {
            buffs.erase(it);
            return true;
        }
    return false;
}

inline std::vector<std::string> buffIdentifiers(const std::vector<Buff>& buffs) {
    std::vector<std::string> ids;
    for (const Buff& buff : buffs) ids.push_back(buff.identifier);
    return ids;
}

// Removes the buffs of `asked` whose keep flag is not set. The scripts asked may have added or
// removed buffs meanwhile, so each is removed by its identifier, never by its place.
inline void removeUnkeptBuffs(std::vector<Buff>& buffs, const std::vector<std::string>& asked,
                              const std::vector<bool>& keep) {
    for (std::size_t k = 0; k < asked.size(); ++k)
        if (k >= keep.size() || !keep[k]) removeBuff(buffs, asked[k]);
}

}  // namespace quorvel::scripting
