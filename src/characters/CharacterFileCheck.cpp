#include "characters/CharacterFile.h"

#include "characters/CharacterKeys.h"
#include "characters/CharacterLines.h"
#include "characters/LeadingNumber.h"
#include "platform/AppFolder.h"
#include "platform/NearNames.h"
#include "platform/VisibleText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace quorvel {

namespace {

// A value of a hostile file can be megabytes long; a message shows its beginning, on one line with
// what would not show escaped.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return visibleText(text);
    // Cut before a character's continuation bytes, never inside it.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return visibleText(text.substr(0, cut)) + "…";
}

// How many folders below the game's folder a name leads, read from `depth` folders below it as the
// game's path rules read it ("." stays, ".." goes back one folder, "\" and "/" both separate); -1
// when it climbs above the game's folder or holds a NUL (what AppFolder::normalise refuses). The
// name is looked through once, without building the path: every line of every file of a large
// collection is checked at the scan.
int depthAfter(std::string_view value, int depth) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i == value.size() || value[i] == '\\' || value[i] == '/') {
            const std::string_view name = value.substr(start, i - start);
            if (name == "..") {
                if (--depth < 0) return -1;
            } else if (!name.empty() && name != ".") {
                ++depth;
            }
            start = i + 1;
        } else if (value[i] == '\0') {
            return -1;
        }
    }
    return depth;
}

// A folder or script name is taken as written too: one on a drive or a share ("C:\x",
// "\\server\x") names no file inside the character's folder, whatever the folder in front of it
// would make of it. A leading separator of either kind only starts the name inside the folder.
bool onDriveOrShare(std::string_view value) { return AppFolder::namesDriveOrShare(value); }

// Pictures lie below "gif\", script folders below "character\".
constexpr int kBelowTop = 1;

// The person key a line names, or none. Looked up once a line, for the line's check and for what
// the line stores: every line of every file of a large collection is checked at the scan.
const PersonKey* personKeyOf(std::string_view key) {
    const auto found = personKeys().find(key);
    return found == personKeys().end() ? nullptr : &found->second;
}

// The problem of one line taken by itself, or empty.
std::string lineProblem(const CharacterLineFields& f, std::size_t number, const PersonKey* person) {
    std::size_t needed = 0;
    const auto where = [&] { return "line " + std::to_string(number) + " (" + shown(f.key) + ")"; };
    if (f.key == "MenuName" || f.key == "StartTalk") {
        needed = 2;
    } else if (f.key == "StartPerson") {
        needed = 3;
    } else if (f.key.starts_with("Talk")) {
        const auto talk = talkKeys().find(f.key);
        needed = (!f.value(1).empty() && talk != talkKeys().end() && talk->second.addressed) ? 3 : 2;
    } else if (person) {
        const PersonKeyKind kind = person->kind;
        needed = kind == PersonKeyKind::Skill ? 3 : 2;
        if (f.fields >= needed) {
            if (kind == PersonKeyKind::Picture && depthAfter(f.value(1), kBelowTop) < 0)
                return where() + ": the picture path leaves the game's folder";
            if (f.key == "personengname" && (onDriveOrShare(f.value(1)) || depthAfter(f.value(1), kBelowTop) < 0))
                return where() + ": the folder name leaves the game's folder";
            // Whether the script's path climbs out depends on the folder of each level: below.
            if (kind == PersonKeyKind::Skill && (onDriveOrShare(f.value(2)) || f.value(2).find('\0') != std::string_view::npos))
                return where() + ": the script path leaves the game's folder";
        }
    }
    if (f.fields < needed) return where() + ": the line lacks its values";
    return {};
}

// What the check follows of a character, as the person reader would store it at each level: the
// battle's numbers, the folder of its scripts and the identifiers of its eight skills.
enum Ability { kHp, kAtk, kDef, kFolder, kFirstSkill, kAbilities = kFirstSkill + 8 };

struct Taken {
    std::string_view value;
    std::size_t line = 0;     // 0: no line taken
    std::string_view script;  // a skill line's script file
};
using Abilities = std::array<Taken, kAbilities>;

int abilityOf(std::string_view key, const PersonKey* person) {
    if (key == "personhp") return kHp;
    if (key == "personatk") return kAtk;
    if (key == "persondef") return kDef;
    if (key == "personengname") return kFolder;
    if (person && person->kind == PersonKeyKind::Skill) return kFirstSkill + person->skill - 1;
    return -1;
}

// The person reader's blocks for every level at once. After an end line every level takes lines
// again; the first start line of the menu's own name leaves only its level taking, the next start
// line of another level or name leaves none. So a line is taken by all levels, by one, or by none.
class AbilitiesByLevel {
public:
    explicit AbilitiesByLevel(std::string_view menuName) : menuName_(menuName) {}

    void see(const CharacterLineFields& f, std::size_t number, const PersonKey* person) {
        if (f.key == "EndPerson") {
            if (state_ != State::All) state_ = State::All;
            return;
        }
        if (f.key == "StartPerson") {
            const bool ours = f.value(2) == menuName_;
            if (ours) blocks_.insert(f.value(1));
            if (state_ == State::All) state_ = ours ? State::One : State::None;
            else if (state_ == State::One && !(ours && f.value(1) == level_)) state_ = State::None;
            if (state_ == State::One && ours) {
                level_ = f.value(1);
                levelTaking_ = nullptr;
            }
            return;
        }
        if (state_ == State::None || f.fields < 2) return;
        const int a = abilityOf(f.key, person);
        if (a < 0) return;
        if (state_ == State::One && !levelTaking_) levelTaking_ = &byLevel_[level_];
        Abilities& into = state_ == State::All ? outer_ : *levelTaking_;
        into[static_cast<std::size_t>(a)] = {f.value(1), number, f.value(2)};
    }

    const Taken& taken(std::string_view level, int a) const {
        const Taken& outer = outer_[static_cast<std::size_t>(a)];
        const auto it = byLevel_.find(level);
        if (it == byLevel_.end() || it->second[static_cast<std::size_t>(a)].line < outer.line) return outer;
        return it->second[static_cast<std::size_t>(a)];
    }
    std::string_view at(std::string_view level, int a) const { return taken(level, a).value; }
    // Whether the file has a StartPerson block of the level for its own menu name.
    bool hasBlock(std::string_view level) const { return blocks_.contains(level); }

private:
    enum class State { All, One, None };
    std::string_view menuName_;
    std::unordered_set<std::string_view> blocks_;
    State state_ = State::All;
    std::string_view level_;
    Abilities outer_{};
    std::unordered_map<std::string_view, Abilities> byLevel_;
    Abilities* levelTaking_ = nullptr;  // the entry of `level_` in `byLevel_` once a line went to it
};

std::string rangeProblem(std::string_view level, const char* what, std::string_view value, long long low,
                         long long high) {
    const long long number = leadingWholeNumber(value);
    if (number >= low && number <= high) return {};
    return "level " + shown(level) + ": the " + what + " \"" + shown(value) + "\" is not a number from " +
           std::to_string(low) + " to " + std::to_string(high);
}

// Every key a reader knows, by its letters in one case: the line keys, the blocks' own, the
// person and talk keys.
const std::unordered_map<std::string, std::string>& keysByFoldedName() {
    static const std::unordered_map<std::string, std::string> keys = [] {
        std::unordered_map<std::string, std::string> all;
        for (const char* key : {"MenuName", "MenuList", "EndFirst", "StartPerson", "EndPerson", "StartTalk", "EndTalk"})
            all.emplace(asciiLower(key), key);
        for (const auto& [key, _] : personKeys()) all.emplace(asciiLower(key), key);
        for (const auto& [key, _] : talkKeys()) all.emplace(asciiLower(key), key);
        return all;
    }();
    return keys;
}

bool isKey(std::string_view key) {
    return key == "MenuName" || key == "MenuList" || key == "EndFirst" || key == "StartPerson" || key == "EndPerson" ||
           key == "StartTalk" || key == "EndTalk" || personKeys().contains(key) || talkKeys().contains(key);
}

// A key of a numbered family split into its family and number: "atkingname(9)" is ("atkingname(",
// 9, ")"), "TalkA21" ("TalkA", 21, ""). Nothing for a key without a number at its end.
struct NumberedKey {
    std::string family;  // what stands before the number, and after it: "atkingname()"
    long number = 0;
};
std::optional<NumberedKey> numberedKey(std::string_view key) {
    const bool bracketed = key.ends_with(')');
    const std::string_view body = bracketed ? key.substr(0, key.size() - 1) : key;
    std::size_t digits = body.size();
    while (digits > 0 && body[digits - 1] >= '0' && body[digits - 1] <= '9') --digits;
    // Past nine digits no family's number is near: such a key is no numbered one.
    if (digits == body.size() || body.size() - digits > 9 || digits == 0) return std::nullopt;
    if (bracketed != (body[digits - 1] == '(')) return std::nullopt;
    NumberedKey out{std::string(body.substr(0, digits)) + (bracketed ? ")" : ""), 0};
    for (std::size_t i = digits; i < body.size(); ++i) out.number = out.number * 10 + (body[i] - '0');
    return out;
}

// The numbered families of the known keys, with their lowest and highest numbers.
const std::unordered_map<std::string, std::pair<long, long>>& keyFamilies() {
    static const std::unordered_map<std::string, std::pair<long, long>> families = [] {
        std::unordered_map<std::string, std::pair<long, long>> all;
        const auto add = [&](const std::string& key) {
            const auto numbered = numberedKey(key);
            if (!numbered) return;
            const auto [it, fresh] = all.try_emplace(numbered->family, numbered->number, numbered->number);
            it->second.first = std::min(it->second.first, numbered->number);
            it->second.second = std::max(it->second.second, numbered->number);
        };
        for (const auto& [key, _] : personKeys()) add(key);
        for (const auto& [key, _] : talkKeys()) add(key);
        return all;
    }();
    return families;
}

// A known family's key as it is written with `number`.
std::string familyKey(const std::string& family, long number) {
    const bool bracketed = family.ends_with(')');
    return (bracketed ? family.substr(0, family.size() - 1) : family) + std::to_string(number) + (bracketed ? ")" : "");
}

// Every key a reader knows, in a fixed order, for the nearest names.
const std::vector<std::string>& keysInOrder() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const auto& [_, key] : keysByFoldedName()) all.push_back(key);
        std::sort(all.begin(), all.end());
        return all;
    }();
    return keys;
}

// No known key is longer than this many bytes: a key much longer is near none of them.
constexpr std::size_t kLongestNearKey = 40;
// The unknown keys of a file looked at for the nearest names, and the notes a file gets: a file of
// thousands of unknown keys (a hostile one) is not compared key by key with every known one, nor
// told line by line. Far more than an author's slips come to.
constexpr std::size_t kMostKeysLookedAt = 256;
constexpr std::size_t kMostKeyNotes = 32;

// What the note of a key that is no key says, or empty when it says nothing: a known key in
// another letter case or with blanks around it, a numbered key's number outside its family's, and
// (with `lookNear`) a key a few letters from a known one. An unknown key far from every known one
// is the author's own.
std::string unknownKeySaid(std::string_view key, bool lookNear) {
    const auto first = key.find_first_not_of(" \t");
    const auto last = key.find_last_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::string_view trimmed = key.substr(first, last - first + 1);
    const auto known = keysByFoldedName().find(asciiLower(trimmed));
    if (known != keysByFoldedName().end())
        return "did you mean \"" + known->second + "\"? keys are compared exactly, case included";
    if (const auto numbered = numberedKey(trimmed)) {
        const auto family = keyFamilies().find(numbered->family);
        if (family != keyFamilies().end()) {
            const auto [low, high] = family->second;
            if (numbered->number >= low && numbered->number <= high)
                return "did you mean \"" + familyKey(family->first, numbered->number) + "\"?";
            return "its number is outside " + std::to_string(low) + " to " + std::to_string(high) + ", \"" +
                   familyKey(family->first, low) + "\" to \"" + familyKey(family->first, high) + "\"";
        }
    }
    if (!lookNear || key.size() > kLongestNearKey) return {};
    const std::vector<std::string> near = nearNames(key, keysInOrder(), true);
    return near.empty() ? std::string() : "did you mean " + quotedChoices(near) + "?";
}

}  // namespace

std::vector<std::string> characterFileKeyNotes(const CharacterFile& file) {
    std::vector<std::string> notes;
    if (file.status != CharacterFile::Status::Ok) return notes;
    // A key written on many lines is looked at once.
    std::unordered_map<std::string_view, std::string> saidOf;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        // The first line is the file's mark, which the reader checked: no key.
        if (number == 1) return true;
        const std::string_view key = splitCharacterLine(line).key;
        if (isKey(key)) return true;
        const auto seen = saidOf.find(key);
        const std::string said = seen != saidOf.end() ? seen->second
                                 : saidOf.size() < kMostKeysLookedAt
                                     ? saidOf.emplace(key, unknownKeySaid(key, true)).first->second
                                     : unknownKeySaid(key, false);
        if (!said.empty())
            notes.push_back("line " + std::to_string(number) + ": \"" + shown(key) + "\" is no key (" + said +
                            "); the line is passed over");
        return notes.size() < kMostKeyNotes;
    });
    return notes;
}

std::optional<std::string> skillLineNote(const SkillWrite& skill) {
    if (skill.identifier.empty() || !skill.scriptFile.empty()) return std::nullopt;
    return "line " + std::to_string(skill.line) + ": atkingname(" + std::to_string(skill.skill) +
           ") gives the skill \"" + shown(skill.identifier) +
           "\" no script file (its field after the identifier is empty): the match start ends with a report";
}

std::optional<std::string> characterLevelNote(const CharacterFile& file, std::string_view menuName,
                                              std::string_view level) {
    if (file.status != CharacterFile::Status::Ok) return std::nullopt;
    // Without a block of its own the level takes no line from any block, whatever its level or
    // name: blocks do not nest, each runs to the next EndPerson.
    bool ownBlock = false, inBlock = false;
    std::vector<std::string_view> onlyInBlocks;  // in the order the file first gives them
    std::unordered_set<std::string_view> inBlocks, outside;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t) {
        const CharacterLineFields f = splitCharacterLine(line);
        if (f.key == "StartPerson") {
            ownBlock = f.value(1) == level && f.value(2) == menuName;
            inBlock = true;
            return !ownBlock;
        }
        if (f.key == "EndPerson") {
            inBlock = false;
        } else if (f.fields >= 2 && personKeyOf(f.key)) {
            if (!inBlock) outside.insert(f.key);
            else if (inBlocks.insert(f.key).second) onlyInBlocks.push_back(f.key);
        }
        return true;
    });
    if (ownBlock) return std::nullopt;
    std::erase_if(onlyInBlocks, [&](std::string_view key) { return outside.contains(key); });
    if (onlyInBlocks.empty()) return std::nullopt;
    std::string keys;
    for (std::size_t i = 0; i < onlyInBlocks.size(); ++i)
        keys += (i == 0 ? "" : i + 1 == onlyInBlocks.size() ? " and " : ", ") + std::string(onlyInBlocks[i]);
    const bool one = onlyInBlocks.size() == 1;
    return "level " + shown(level) + ": the file has no StartPerson=" + shown(level) + "=" + shown(menuName) +
           " block, and " + keys + (one ? " stands" : " stand") + " only in StartPerson blocks: at this level " +
           (one ? "it is" : "they are") + " empty (the level plays with the lines outside the blocks alone)";
}

std::optional<std::string> characterFileProblem(const CharacterFile& file) {
    if (file.status != CharacterFile::Status::Ok) return file.error;

    const CharacterHeader header = readCharacterHeader(file);
    if (header.menuNames.size() != 1) return "the header needs exactly one MenuName line";
    if (header.menuNames[0].empty()) return "the MenuName line names no character";
    if (header.levels.empty()) return "the header offers no level (MenuList)";
    const std::string most = std::to_string(kMaxCharacterLevels);
    if (header.levels.size() > kMaxCharacterLevels) return "the header offers more than " + most + " levels (MenuList)";

    std::string problem;
    AbilitiesByLevel abilities(header.menuNames[0]);
    std::size_t talkLevels = 0;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
        const CharacterLineFields f = splitCharacterLine(line);
        const PersonKey* person = personKeyOf(f.key);
        problem = lineProblem(f, number, person);
        if (problem.empty() && f.key == "StartTalk") {
            // The values after the menu name.
            talkLevels += static_cast<std::size_t>(std::count(line.begin(), line.end(), '=')) - 1;
            if (talkLevels > kMaxCharacterLevels)
                problem = "line " + std::to_string(number) + " (StartTalk): the talk blocks name more than " + most +
                          " levels";
        }
        abilities.see(f, number, person);
        return problem.empty();
    });
    if (!problem.empty()) return problem;

    for (const std::string& level : header.levels) {
        // No line at all: the level's block is what an author most often left out.
        if (abilities.taken(level, kHp).line == 0)
            return "level " + shown(level) + ": no personhp line gives its maximum HP" +
                   (abilities.hasBlock(level) ? std::string(", neither in its StartPerson block nor outside the blocks")
                                              : ", and the file has no StartPerson=" + shown(level) + "=" +
                                                    shown(header.menuNames[0]) + " block");
        for (const std::string& p :
             {rangeProblem(level, "maximum HP", abilities.at(level, kHp), kMinPersonHp, kMaxPersonHp),
              rangeProblem(level, "ATK", abilities.at(level, kAtk), kMinPersonAbility, kMaxPersonAbility),
              rangeProblem(level, "DEF", abilities.at(level, kDef), kMinPersonAbility, kMaxPersonAbility)})
            if (!p.empty()) return p;
        // A skill's script lies at "character\" + the level's folder + "\" + its file; without a
        // folder, in "character\" itself. Its ".." steps may lead anywhere inside the game's folder
        // (characters share scripts so), never above it.
        const int folderDepth = depthAfter(abilities.at(level, kFolder), kBelowTop);
        for (int skill = kFirstSkill; skill < kAbilities; ++skill) {
            const Taken& line = abilities.taken(level, skill);
            if (line.value.empty() || depthAfter(line.script, folderDepth) >= 0) continue;
            return "level " + shown(level) + ", line " + std::to_string(line.line) + " (atkingname(" +
                   std::to_string(skill - kFirstSkill + 1) + ")): the script path \"" + shown(line.script) +
                   "\" leaves the game's folder: its \"..\" steps climb above it";
        }
    }
    return std::nullopt;
}

}  // namespace quorvel
