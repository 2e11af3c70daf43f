#include "characters/CharacterFile.h"

#include "characters/LeadingNumber.h"
#include "characters/PersonInfo.h"
#include "platform/AppFolder.h"
#include "platform/TextFile.h"

#include <map>

namespace quorvel {

namespace {

enum class KeyKind { Plain, Picture, SideOnly, Skill };

struct PersonKey {
    KeyKind kind;
    PersonCell target;
    int side = 0;   // SideOnly: the side whose reads take the key
    int skill = 0;  // Skill: 1..8
};

std::map<std::string, PersonKey, std::less<>> makePersonKeys() {
    std::map<std::string, PersonKey, std::less<>> keys;
    auto plain = [&](const char* key, PersonCell c) { keys.emplace(key, PersonKey{KeyKind::Plain, c}); };
    auto picture = [&](const char* key, PersonCell c) { keys.emplace(key, PersonKey{KeyKind::Picture, c}); };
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
    keys.emplace("smalldownleftus", PersonKey{KeyKind::SideOnly, cell::smalldownleft, 1});
    keys.emplace("smalldowntopus", PersonKey{KeyKind::SideOnly, cell::smalldowntop, 1});
    keys.emplace("smalldownleftcom", PersonKey{KeyKind::SideOnly, cell::smalldownleft, 2});
    keys.emplace("smalldowntopcom", PersonKey{KeyKind::SideOnly, cell::smalldowntop, 2});
    plain("bight", {2, 2, 1});
    plain("bigwh", {2, 2, 2});
    plain("bigtop", {2, 2, 3});
    plain("bigleftall", {2, 2, 4});
    plain("atkingjpgleftallzero", cell::atkingjpgleftallzero);
    for (int n = 1; n <= 4; ++n) {
        const std::string num = std::to_string(n);
        plain(("atkingfont" + num).c_str(), {2, 3, n});
        plain(("atkingcfont(" + num + ")").c_str(), {3, n, 6});
        plain(("atkingdfont(" + num + ")").c_str(), {3, n, 7});
    }
    plain("atkingfontck", cell::atkingfontck);
    for (int n = 1; n <= PersonSkillFiles::kSkills; ++n) {
        const PersonCell id{3, n, n <= 4 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer};
        keys.emplace("atkingname(" + std::to_string(n) + ")", PersonKey{KeyKind::Skill, id, 0, n});
    }
    return keys;
}

const std::map<std::string, PersonKey, std::less<>>& personKeys() {
    static const auto keys = makePersonKeys();
    return keys;
}

// Talk keys: TalkA1..TalkA20 (line and names), TalkB1..TalkB10 (general line); the number is the
// talk item, TalkB n going to item 20 + n.
struct TalkKey {
    int item;
    bool addressed;
};

const std::map<std::string, TalkKey, std::less<>>& talkKeys() {
    static const auto keys = [] {
        std::map<std::string, TalkKey, std::less<>> k;
        for (int n = 1; n <= cell::kAddressedTalkLines; ++n) k.emplace("TalkA" + std::to_string(n), TalkKey{n, true});
        for (int n = 1; n <= cell::kGeneralTalkLines; ++n)
            k.emplace("TalkB" + std::to_string(n), TalkKey{cell::kAddressedTalkLines + n, false});
        return k;
    }();
    return keys;
}

const std::string& field(const CharacterLine& line, std::size_t i) {
    static const std::string empty;
    return i < line.size() ? line[i] : empty;
}

bool isBlank(const CharacterLine& line) { return line.size() == 1 && line[0].empty(); }

bool isTalkKey(const CharacterLine& line) { return line[0].starts_with("Talk"); }

// A name a file gives for something inside the game's folder; false when it would leave it.
bool staysInside(const std::string& prefix, const std::string& value) {
    return value.empty() || !AppFolder::normalise(prefix + value).empty();
}

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto eq = line.find('=', start);
        if (eq == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, eq - start));
        start = eq + 1;
    }
}

}  // namespace

CharacterFile parseCharacterText(std::string_view utf8Text) {
    CharacterFile file;
    for (const std::string& line : splitLines(utf8Text)) file.lines.push_back(splitFields(line));
    if (file.lines.empty()) {
        file.status = CharacterFile::Status::Empty;
        file.error = "the file is empty";
    } else if (!(file.lines[0].size() == 1 && file.lines[0][0] == kCharacterFileSignature)) {
        file.status = CharacterFile::Status::BadSignature;
        file.error = "the first line is not \"" + std::string(kCharacterFileSignature) + "\"";
    } else {
        file.status = CharacterFile::Status::Ok;
    }
    return file;
}

CharacterFile loadCharacterFile(const std::filesystem::path& path) {
    const TextFileResult text = readTextFile(path);
    if (!text.ok) {
        CharacterFile file;
        file.status = CharacterFile::Status::Unreadable;
        file.error = text.error;
        return file;
    }
    return parseCharacterText(text.text);
}

CharacterHeader readCharacterHeader(const CharacterFile& file) {
    CharacterHeader header;
    for (const CharacterLine& line : file.lines) {
        const std::string& key = line[0];
        if (key == "EndFirst") break;
        if (key == "MenuName" && line.size() >= 2) header.menuNames.push_back(line[1]);
        if (key == "MenuList")
            for (std::size_t i = 1; i < line.size(); ++i) header.levels.push_back(line[i]);
    }
    return header;
}

PersonKeys readPersonKeys(const CharacterFile& file, std::string_view menuName, std::string_view level, int side) {
    PersonKeys out;
    bool skipping = false;
    for (const CharacterLine& line : file.lines) {
        if (isBlank(line)) continue;
        const std::string& key = line[0];
        if (skipping) {
            if (key == "EndPerson") skipping = false;
            continue;
        }
        if (key == "StartPerson") {
            skipping = !(field(line, 1) == level && field(line, 2) == menuName);
            continue;
        }
        const auto found = personKeys().find(key);
        if (found == personKeys().end() || line.size() < 2) continue;
        const PersonKey& k = found->second;
        const PersonCell& c = k.target;
        switch (k.kind) {
        case KeyKind::Plain:
            out.cells.push_back({c.group, c.item, c.layer, line[1]});
            break;
        case KeyKind::Picture:
            out.cells.push_back(
                {c.group, c.item, c.layer, line[1].empty() ? std::string() : AppFolder::normalise("gif\\" + line[1])});
            break;
        case KeyKind::SideOnly:
            if (k.side == side) out.cells.push_back({c.group, c.item, c.layer, line[1]});
            break;
        case KeyKind::Skill:
            if (line.size() < 3) break;
            out.cells.push_back({c.group, c.item, c.layer, line[1]});
            out.skills.push_back({k.skill, line[1], line[2]});
            break;
        }
    }
    return out;
}

TalkKeys readTalkKeys(const CharacterFile& file, std::string_view menuName, std::string_view level1) {
    TalkKeys out;
    bool skipping = false;
    for (const CharacterLine& line : file.lines) {
        if (isBlank(line)) continue;
        const std::string& key = line[0];
        if (skipping) {
            if (key == "EndTalk") skipping = false;
            continue;
        }
        if (isTalkKey(line) && field(line, 1).empty()) continue;
        if (key == "StartTalk") {
            bool applies = false;
            if (field(line, 1) == menuName)
                for (std::size_t i = 2; i < line.size() && !applies; ++i) applies = line[i] == level1;
            if (applies)
                for (std::size_t i = 2; i < line.size(); ++i) out.levels.push_back(line[i]);
            skipping = !applies;
            continue;
        }
        const auto found = talkKeys().find(key);
        if (found == talkKeys().end()) continue;
        const TalkKey& k = found->second;
        if (k.addressed) {
            if (line.size() < 3) continue;
            out.cells.push_back({cell::kTalkGroup, k.item, 1, line[1]});
            out.cells.push_back({cell::kTalkGroup, k.item, 2, line[2]});
        } else {
            out.cells.push_back({cell::kTalkGroup, k.item, 1, line[1]});
        }
    }
    return out;
}

std::optional<std::string> characterFileProblem(const CharacterFile& file) {
    if (file.status != CharacterFile::Status::Ok) return file.error;

    const CharacterHeader header = readCharacterHeader(file);
    if (header.menuNames.size() != 1) return "the header needs exactly one MenuName line";
    if (header.menuNames[0].empty()) return "the MenuName line names no character";
    if (header.levels.empty()) return "the header offers no level (MenuList)";

    for (std::size_t n = 0; n < file.lines.size(); ++n) {
        const CharacterLine& line = file.lines[n];
        if (isBlank(line)) continue;
        const std::string& key = line[0];
        const std::string where = "line " + std::to_string(n + 1) + " (" + key + ")";
        std::size_t needed = 0;
        if (key == "MenuName" || key == "StartTalk") needed = 2;
        else if (key == "StartPerson") needed = 3;
        else if (isTalkKey(line)) {
            const auto talk = talkKeys().find(key);
            needed = (line.size() >= 2 && !line[1].empty() && talk != talkKeys().end() && talk->second.addressed) ? 3 : 2;
        } else if (const auto person = personKeys().find(key); person != personKeys().end()) {
            needed = person->second.kind == KeyKind::Skill ? 3 : 2;
            if (line.size() >= needed) {
                if (person->second.kind == KeyKind::Picture && !staysInside("gif\\", line[1]))
                    return where + ": the picture path leaves the game's folder";
                if (key == "personengname" && !staysInside("character\\", line[1]))
                    return where + ": the folder name leaves the game's folder";
                if (person->second.kind == KeyKind::Skill && !staysInside("character\\x\\", line[2]))
                    return where + ": the script path leaves the game's folder";
            }
        }
        if (line.size() < needed) return where + ": the line lacks its values";
    }

    for (const std::string& level : header.levels) {
        std::string hp;
        for (const PersonWrite& w : readPersonKeys(file, header.menuNames[0], level, 1).cells)
            if (w.group == cell::personhp.group && w.item == cell::personhp.item && w.layer == cell::personhp.layer)
                hp = w.value;
        const long long value = leadingWholeNumber(hp);
        if (value < kMinPersonHp || value > kMaxPersonHp)
            return "level " + level + ": the maximum HP \"" + hp + "\" is not a number from " +
                   std::to_string(kMinPersonHp) + " to " + std::to_string(kMaxPersonHp);
    }
    return std::nullopt;
}

}  // namespace quorvel
