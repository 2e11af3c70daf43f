#pragma once

#include "characters/PersonInfo.h"

#include <map>
#include <string>

namespace quorvel {

// The keys the person and talk readers know, and where each stores its value.
enum class PersonKeyKind { Plain, Picture, SideOnly, Skill };

struct PersonKey {
    PersonKeyKind kind;
    PersonCell target;
    int side = 0;   // SideOnly: the side whose reads take the key
    int skill = 0;  // Skill: 1..8
};
const std::map<std::string, PersonKey, std::less<>>& personKeys();

// TalkA1..TalkA20 (line and names), TalkB1..TalkB10 (general line); the number is the talk item,
// TalkB n going to item 20 + n.
struct TalkKey {
    int item;
    bool addressed;
};
const std::map<std::string, TalkKey, std::less<>>& talkKeys();

}  // namespace quorvel
