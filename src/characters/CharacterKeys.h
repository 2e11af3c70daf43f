#pragma once

#include "characters/PersonInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvel {

// The keys the person and talk readers know, and where each stores its value. Every line of every
// character file is looked up at the scan, so the tables are hashed and take the line's key as
// it stands.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
template <typename Value>
using KeyTable = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

enum class PersonKeyKind { Plain, Picture, SideOnly, Skill };

struct PersonKey {
    PersonKeyKind kind;
    PersonCell target;
    int side = 0;   // SideOnly: the side whose reads take the key
    int skill = 0;  // Skill: 1..8
};
const KeyTable<PersonKey>& personKeys();

// TalkA1..TalkA20 (line and names), TalkB1..TalkB10 (general line); the number is the talk item,
// TalkB n going to item 20 + n.
struct TalkKey {
    int item;
    bool addressed;
};
const KeyTable<TalkKey>& talkKeys();

}  // namespace quorvel
