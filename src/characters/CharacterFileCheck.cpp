#include "characters/CharacterFile.h"

#include "characters/CharacterFileSlips.h"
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

std::string shown(std::string_view text) { return shownText(text); }
// A level in a message; an empty one (a MenuList line ending in "=") shows as "".
std::string shownLevel(std::string_view level) { return level.empty() ? "\"\"" : shown(level); }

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

std::string rangeProblem(std::string_view level, const char* what, const Taken& taken, long long low, long long high) {
    const long long number = leadingWholeNumber(taken.value);
    if (number >= low && number <= high) return {};
    return "level " + shownLevel(level) + ": the " + what + " \"" + shown(taken.value) + "\"" +
           (taken.line == 0 ? std::string() : " of line " + std::to_string(taken.line)) + " is not a number from " +
           std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

std::vector<std::string> characterFileKeyNotes(const CharacterFile& file) {
    std::vector<std::string> notes;
    for (KeySlip& slip : keySlips(file)) notes.push_back(std::move(slip.note));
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
    return "level " + shownLevel(level) + ": the file has no StartPerson=" + shown(level) + "=" + shown(menuName) +
           " block, and " + keys + (one ? " stands" : " stand") + " only in StartPerson blocks: at this level " +
           (one ? "it is" : "they are") + " empty (the level plays with the lines outside the blocks alone)";
}

std::optional<std::string> characterFileProblem(const CharacterFile& file) {
    if (file.status != CharacterFile::Status::Ok) return file.error;

    const CharacterHeader header = readCharacterHeader(file);
    // A key the author meant for one the header lacks is told with the refusal: the reader passes
    // it over, and the file is refused before its notes are.
    const auto slipsFor = [&](std::string_view key) {
        std::string said;
        for (const KeySlip& slip : keySlips(file))
            if (slip.meant == key) said += "; " + slip.note;
        return said;
    };
    if (header.menuNames.size() != 1) {
        std::string lines;
        forEachCharacterLine(file.text, [&](std::string_view line, std::size_t number) {
            const CharacterLineFields f = splitCharacterLine(line);
            if (f.key == "EndFirst") return false;
            if (f.key == "MenuName" && f.fields >= 2) lines += (lines.empty() ? "" : ", ") + std::to_string(number);
            return true;
        });
        return "the header needs exactly one MenuName line" +
               (lines.empty() ? std::string(", and has none") : ", and has them on lines " + lines) +
               slipsFor("MenuName");
    }
    if (header.menuNames[0].empty()) return "the MenuName line names no character";
    if (header.levels.empty()) return "the header offers no level (MenuList)" + slipsFor("MenuList");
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
        if (abilities.taken(level, kHp).line == 0) {
            std::string problem =
                "level " + shownLevel(level) + ": no personhp line gives its maximum HP" +
                (abilities.hasBlock(level) ? std::string(", neither in its StartPerson block nor outside the blocks")
                                           : ", and the file has no StartPerson=" + shown(level) + "=" +
                                                 shown(header.menuNames[0]) + " block");
            // Where the file shows why, the refusal says it: the slip, not the block, is what to mend.
            for (const std::string& cause : missingHpCauses(file, header.menuNames[0], level)) problem += "; " + cause;
            return problem;
        }
        for (const std::string& p :
             {rangeProblem(level, "maximum HP", abilities.taken(level, kHp), kMinPersonHp, kMaxPersonHp),
              rangeProblem(level, "ATK", abilities.taken(level, kAtk), kMinPersonAbility, kMaxPersonAbility),
              rangeProblem(level, "DEF", abilities.taken(level, kDef), kMinPersonAbility, kMaxPersonAbility)})
            if (!p.empty()) return p;
        // A skill's script lies at "character\" + the level's folder + "\" + its file; without a
        // folder, in "character\" itself. Its ".." steps may lead anywhere inside the game's folder
        // (characters share scripts so), never above it.
        const int folderDepth = depthAfter(abilities.at(level, kFolder), kBelowTop);
        for (int skill = kFirstSkill; skill < kAbilities; ++skill) {
            const Taken& line = abilities.taken(level, skill);
            if (line.value.empty() || depthAfter(line.script, folderDepth) >= 0) continue;
            return "level " + shownLevel(level) + ", line " + std::to_string(line.line) + " (atkingname(" +
                   std::to_string(skill - kFirstSkill + 1) + ")): the script path \"" + shown(line.script) +
                   "\" leaves the game's folder: its \"..\" steps climb above it";
        }
    }
    return std::nullopt;
}

std::vector<std::string> characterFileNotes(const CharacterFile& file, std::string_view menuName,
                                            std::string_view level, const PersonKeys& keys) {
    std::vector<std::string> notes;
    if (file.status != CharacterFile::Status::Ok) return notes;
    if (!file.encodingNote.empty()) notes.push_back(file.encodingNote);
    for (KeySlip& slip : keySlips(file)) notes.push_back(std::move(slip.note));
    for (std::string& note : blockNotes(file, menuName, readCharacterHeader(file).levels)) notes.push_back(std::move(note));
    for (std::string& note : valueNotes(keys)) notes.push_back(std::move(note));
    for (const SkillWrite& s : keys.skills)
        if (auto note = skillLineNote(s)) notes.push_back(std::move(*note));
    if (auto note = characterLevelNote(file, menuName, level)) notes.push_back(std::move(*note));
    return notes;
}

std::vector<std::string> characterHeaderNotes(const CharacterFile& file) { return headerNotes(file); }

}  // namespace quorvel
