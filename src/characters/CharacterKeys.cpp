/*
 * Builds the two key tables the person and talk readers look a line's key up in, each made once on
 * the first call and shared after that. A person key says how its value is read (plain, picture,
 * for one side only, or a skill name) and which cell it fills. A talk key gives its talk item and
 * whether the line is addressed.
 */
#include "characters/CharacterKeys.h"

namespace quorvel {

namespace {

KeyTable<PersonKey> makePersonKeys() {
    using K = PersonKeyKind;
    KeyTable<PersonKey> keys;
    auto plain = [&](const std::string& key, PersonCell c) { keys.emplace(key, PersonKey{K::Plain, c}); };
    auto picture = [&](const char* key, PersonCell c) { keys.emplace(key, PersonKey{K::Picture, c}); };
    plain("personname", cell::personname);
    plain("personengname", cell::personengname);
    plain("personpname", cell::personpname);
    plain("personlevel1", cell::personlevel1);
    plain("personlevel2", cell::personlevel2);
    plain("personhp", cell::personhp);
    plain("personatk", cell::personatk);
    plain("persondef", cell::persondef);
    plain("persontg", cell::persontg);
    plain("cardInfisNewType", cell::cardInfisNewType);
    plain("cardid", cell::cardid);
    picture("personmini", cell::personmini);
    picture("personsmalldown", cell::personsmalldown);
    picture("personbig", cell::personbig);
    picture("personf", cell::personf);
    picture("cardjpg", cell::cardjpg);
    plain("minileft1", {2, 1, 1});
    plain("minileft2", {2, 1, 2});
    plain("minileft3", {2, 1, 3});
    plain("minitop", cell::minitop);
    // The same cell sits under two keys, and `side` picks which reads take each: the "us" keys go
    // to side 1 and the "com" keys to side 2.
    keys.emplace("smalldownleftus", PersonKey{K::SideOnly, cell::smalldownleft, 1});
    keys.emplace("smalldowntopus", PersonKey{K::SideOnly, cell::smalldowntop, 1});
    keys.emplace("smalldownleftcom", PersonKey{K::SideOnly, cell::smalldownleft, 2});
    keys.emplace("smalldowntopcom", PersonKey{K::SideOnly, cell::smalldowntop, 2});
    plain("bight", {2, 2, 1});
    plain("bigwh", {2, 2, 2});
    plain("bigtop", {2, 2, 3});
    plain("bigleftall", {2, 2, 4});
    plain("atkingjpgleftallzero", cell::atkingjpgleftallzero);
    // Each turn makes three keys for slot n; for n = 2, atkingfont2 fills {2, 3, 2},
    // atkingcfont(2) fills {3, 2, 6} and atkingdfont(2) fills {3, 2, 7}.
    for (int n = 1; n <= 4; ++n) {
        const std::string num = std::to_string(n);
        plain("atkingfont" + num, {2, 3, n});
        plain("atkingcfont(" + num + ")", {3, n, 6});
        plain("atkingdfont(" + num + ")", {3, n, 7});
    }
    plain("atkingfontck", cell::atkingfontck);
    for (int n = 1; n <= PersonSkillFiles::kSkills; ++n) {
        // Skills 1 to 4 store their identifier in the active layer and the rest in the passive
        // one, so atkingname(5) fills {3, 5, kPassiveSkillIdLayer}.
        const PersonCell id{3, n, n <= 4 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer};
        keys.emplace("atkingname(" + std::to_string(n) + ")", PersonKey{K::Skill, id, 0, n});
    }
    return keys;
}

}  // namespace

const KeyTable<PersonKey>& personKeys() {
    // A function-local static is built once, on the first call, even when several threads make
    // that call.
    static const auto keys = makePersonKeys();
    return keys;
}

const KeyTable<TalkKey>& talkKeys() {
    static const auto keys = [] {
        KeyTable<TalkKey> k;
        for (int n = 1; n <= cell::kAddressedTalkLines; ++n) k.emplace("TalkA" + std::to_string(n), TalkKey{n, true});
        // TalkB items are numbered on from the TalkA ones, so TalkB1 becomes item
        // kAddressedTalkLines + 1.
        for (int n = 1; n <= cell::kGeneralTalkLines; ++n)
            k.emplace("TalkB" + std::to_string(n), TalkKey{cell::kAddressedTalkLines + n, false});
        return k;
    }();
    return keys;
}

}  // namespace quorvel
