#include "SimTeams.h"

#include <algorithm>
#include <cstdio>

#include "battle/NumberText.h"
#include "platform/NearNames.h"
#include "platform/Random.h"

namespace quorvel::sim {

namespace {
constexpr const char* kBrawlHp = "99";

// The error of a name no character has: the closest names there are when one is close, and all of
// them when they are few enough to read.
std::string unknownCharacter(const std::string& name, const std::vector<std::string>& names) {
    constexpr std::size_t kListed = 20;
    const std::vector<std::string> near = nearNames(name, names, false);
    std::string error = "unknown character: \"" + name + "\" (names are compared exactly";
    if (!near.empty())
        error +=
            std::string(near.size() == 1 ? "; the closest is " : "; the closest are ") + quotedChoices(near, "and");
    // Two files may give one name: it is one character to choose.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.size() <= kListed) {
        error += "; the characters are";
        for (std::size_t i = 0; i < sorted.size(); ++i) error += (i ? ", \"" : " \"") + sorted[i] + "\"";
    } else if (near.empty()) {
        error += "; none of the " + std::to_string(sorted.size()) + " characters has a name close to it";
    } else {
        error += ", of " + std::to_string(sorted.size()) + " characters";
    }
    return error + ")";
}
// What the scan refused, each named above with why.
std::string refusedSaid(const CharacterRecords& records) {
    const std::size_t refused = records.badFiles().size();
    return std::to_string(refused) + (refused == 1 ? " card file or folder was" : " card files or folders were") +
           " refused, named above with why";
}
}  // namespace

std::optional<battle::TeamSetup> seatTeams(CharacterRecords& records, Random& random, const SimOptions& options,
                                           const char* program, std::string& error) {
    records.PersonFilesScan();
    // Without a window there is no notice: a refused character would be only an unknown name.
    for (const std::string& line : records.badFileLines())
        std::fprintf(stderr, "%s: refused %s\n", program, line.c_str());
    for (const std::string& line : records.sameNameLines()) std::fprintf(stderr, "%s: %s\n", program, line.c_str());
    for (const std::string& line : records.passedOverLines()) std::fprintf(stderr, "%s: %s\n", program, line.c_str());
    for (const std::string& line : records.headerNoteLines()) std::fprintf(stderr, "%s: %s\n", program, line.c_str());
    const auto& names = records.menuNames();
    if (names.empty()) {
        const std::string folder = (records.appFolder().root() / "character").string();
        // The files refused are named above, each with why: none is "not found".
        error = records.badFiles().empty() ? "no character files found under " + folder
                                           : "no character file under " + folder + " could be read: " + refusedSaid(records);
        return std::nullopt;
    }
    battle::TeamSetup teams;
    for (int side = 1; side <= 2; ++side) {
        const auto& wanted = side == 1 ? options.us : options.com;
        for (int slot = 1; slot <= options.team; ++slot) {
            std::string name = slot <= static_cast<int>(wanted.size()) ? wanted[slot - 1] : std::string();
            const bool drawn = name.empty();
            if (drawn) {
                name = names[random.choose(static_cast<int>(names.size())) - 1];
            } else if (std::find(names.begin(), names.end(), name) == names.end()) {
                error = unknownCharacter(name, names);
                // The character may be one whose file was refused, told above with why.
                if (!records.badFiles().empty()) error += "; " + refusedSaid(records);
                return std::nullopt;
            }
            records.PersonLevelList(side, name, slot);
            const auto& levels = records.lists().levels(side, slot).entries;
            if (levels.empty()) {
                error = "character " + name + " offers no level";
                return std::nullopt;
            }
            const std::string level = drawn ? levels[random.choose(static_cast<int>(levels.size())) - 1] : levels.back();
            records.PersonSlotClear(side, slot);
            if (!records.PersonInfoRead(name, level, slot, side)) {
                error = "character " + name + " cannot be read";
                return std::nullopt;
            }
            PersonInfo& info = records.personInfo();
            // The window's match start writes a brawl's HP into the record too, and the scripts
            // read the record: they must see the same "99" here.
            if (options.brawl) info.at(side, slot, cell::personhp) = kBrawlHp;
            battle::Fighter f;
            f.name = info.at(side, slot, cell::personname);
            if (f.name.empty()) f.name = name;
            f.hp = battle::textToInt(info.at(side, slot, cell::personhp));
            f.atk = battle::textToInt(info.at(side, slot, cell::personatk));
            f.def = battle::textToInt(info.at(side, slot, cell::persondef));
            f.level = battle::textToInt(info.at(side, slot, cell::personlevel2));
            if (f.hp < 1) {
                error = "character " + name + " has no HP at level " + level;
                return std::nullopt;
            }
            (side == 1 ? teams.us : teams.com).push_back(f);
        }
    }
    return teams;
}

scripting::ScriptOptions scriptOptionsOf(const SimOptions& options) {
    scripting::ScriptOptions scripts;
    if (options.scriptTimeOut) scripts.scriptTimeout = std::chrono::milliseconds(*options.scriptTimeOut);
    if (options.chainRuns) scripts.chainRuns = *options.chainRuns;
    if (options.decisionRuns) scripts.decisionRuns = *options.decisionRuns;
    return scripts;
}

}  // namespace quorvel::sim
