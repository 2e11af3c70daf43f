// A net under the sample skill scripts' answers to main(n): each answer of each sample character
// and of the guide's worked example, slipped as an author slips it (a piece that is no number, a
// piece missing, a "#" too many), in a battle of that character against itself. Either the battle
// plays as it did, or a note names the script's file and the answer as the script gave it, with
// why; a slip that plays otherwise without a word is a fault of the game's notes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/NumberText.h"
#include "characters/CharacterRecords.h"
#include "match/HeadlessMatch.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"

namespace quorvel::scripting::testing {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = QUORVEL_SOURCE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// What one battle showed: its messages and every script run and command in order (what it played),
// apart from the notes; and the notes, with the report that ended it, if one did.
struct Played {
    std::vector<std::string> record;
    std::vector<std::string> notes;
    std::string report;
};

Played play(const fs::path& root, const std::string& character, std::uint64_t seed, int turns) {
    Played played;
    Random random(seed);
    RecordingDialogs dialogs;
    CharacterRecords records{AppFolder(root), dialogs, random};
    records.PersonFilesScan();
    battle::TeamSetup teams;
    for (int side = 1; side <= 2; ++side) {
        records.PersonLevelList(side, character, 1);
        if (!records.PersonInfoRead(character, records.lists().levels(side, 1).entries.back(), 1, side)) {
            ADD_FAILURE() << "no character " << character;
            return played;
        }
        const PersonInfo& info = records.personInfo();
        (side == 1 ? teams.us : teams.com)
            .push_back({character, battle::textToInt(info.at(side, 1, cell::personhp)),
                        battle::textToInt(info.at(side, 1, cell::personatk)),
                        battle::textToInt(info.at(side, 1, cell::persondef)), 1});
    }
    battle::GameOptions options;
    options.autoPlay = true;
    options.turnLimitOn = true;
    options.turnLimit = turns;
    HeadlessMatch match(options, random, {AppFolder(root), dialogs, records.personInfo(), records.skillFiles()});
    ScriptSystem& scripts = *match.scripts();
    std::set<std::string> notes;
    scripts.setNotes([&](const std::string& line) {
        played.notes.push_back(line);
        notes.insert(line);
    });
    // A note goes to the trace too: what the battle played is the rest.
    scripts.setTrace([&](const std::string& line) {
        if (!notes.contains(line)) played.record.push_back(line);
    });
    match.view.passMessagesTo([&](const std::string& line) { played.record.push_back(line); });
    try {
        match.start(teams);
        played.record.push_back(match.runToEnd(24LL * 60 * 60 * 1000) ? "ended" : "no end");
        scripts.tellRepeatedMistakes();
    } catch (const ScriptFatal& e) {
        played.report = e.what();
    }
    return played;
}

// The answers a script's main gives, as the samples write them: `Case N: main = "…"`.
struct Answer {
    int n;
    std::string text;
    std::string line;  // the script's line that gives it
};

std::vector<Answer> answersOf(const std::string& script) {
    static const std::regex kCase(R"re(Case (\d+): main = "([^"]*)")re");
    std::vector<Answer> answers;
    for (auto it = std::sregex_iterator(script.begin(), script.end(), kCase); it != std::sregex_iterator(); ++it)
        answers.push_back({std::stoi((*it)[1]), (*it)[2], (*it)[0]});
    return answers;
}

std::vector<std::string> piecesOf(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('#', start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) text += (i ? "#" : "") + pieces[i];
    return text;
}

bool isNumber(const std::string& piece) {
    return !piece.empty() && piece.find_first_not_of("0123456789") == std::string::npos;
}

// The slips of one answer: each number piece with a letter before or after it, each piece left
// empty or left out, and a "#" put at its start, at its end or beside each "#" it has. A list of
// events (`events`) without one of its codes is another list, which no program can tell from what
// its author meant: there a missing piece is one left empty.
std::vector<std::string> slipsOf(const std::string& answer, bool events) {
    const std::vector<std::string> pieces = piecesOf(answer);
    std::set<std::string> slips;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::vector<std::string> changed = pieces;
        if (isNumber(pieces[i])) {
            changed[i] = "x" + pieces[i];
            slips.insert(joined(changed));
            changed[i] = pieces[i] + "x";
            slips.insert(joined(changed));
        }
        changed[i].clear();
        slips.insert(joined(changed));
        changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(i));
        if (!changed.empty() && !events) slips.insert(joined(changed));
    }
    slips.insert("#" + answer);
    slips.insert(answer + "#");
    for (std::size_t at = answer.find('#'); at != std::string::npos; at = answer.find('#', at + 2))
        slips.insert(answer.substr(0, at) + "#" + answer.substr(at));
    slips.erase(answer);
    return {slips.begin(), slips.end()};
}

// The game folder of the samples and the worked example, copied so that a script can be slipped.
class SampleGame {
public:
    explicit SampleGame(const std::string& name)
        : root_(fs::path(::testing::TempDir()) / ("quorvel_slips_" + std::to_string(::getpid()) + "_" + name)) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        for (const char* folder : {"character", "Buff", "CharacterActualStatus"})
            fs::copy(kSource / "data" / folder, root_ / folder, copy);
        for (const char* folder : {"character", "Buff"}) fs::copy(kSource / "docs/example" / folder, root_ / folder, copy);
    }
    ~SampleGame() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

struct SampleCharacter {
    const char* name;
    const char* folder;  // its scripts' folder under character/
    std::uint64_t seed;  // a battle in which each of its skills carries out a command
    int turns;
};

void PrintTo(const SampleCharacter& c, std::ostream* out) { *out << c.folder; }

class SampleScriptSlips : public ::testing::TestWithParam<SampleCharacter> {};

TEST_P(SampleScriptSlips, EachSlipOfAnAnswerPlaysTheSameBattleOrIsNamed) {
    const SampleCharacter& c = GetParam();
    SampleGame game(c.folder);
    const Played before = play(game.root(), c.name, c.seed, c.turns);
    ASSERT_TRUE(before.notes.empty()) << before.notes.front();
    ASSERT_EQ(before.report, "");
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(game.root() / "character" / c.folder))
        if (entry.path().extension() == ".qvevs") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty());
    int slips = 0;
    for (const fs::path& file : scripts) {
        const std::string script = readFile(file);
        // Each skill takes part in the battle, so that a slip can change it.
        const std::string id = answersOf(script).front().text;
        EXPECT_TRUE(std::any_of(before.record.begin(), before.record.end(),
                                [&](const std::string& line) { return line.ends_with(" " + id); }))
            << id << " never runs in the battle";
        for (const Answer& answer : answersOf(script)) {
            for (const std::string& slip : slipsOf(answer.text, answer.n == 2)) {
                ++slips;
                std::string slipped = script;
                const std::string line = answer.line.substr(0, answer.line.size() - answer.text.size() - 1) + slip + "\"";
                slipped.replace(slipped.find(answer.line), answer.line.size(), line);
                writeFile(file, slipped);
                const Played after = play(game.root(), c.name, c.seed, c.turns);
                const bool same = after.report.empty() && after.record == before.record;
                // "…, file F: its main(4) answers "…", and …", or "…, file F: main(5): answered "…", but …".
                const std::string question = "main(" + std::to_string(answer.n) + ")";
                const bool named = std::any_of(after.notes.begin(), after.notes.end(), [&](const std::string& note) {
                    const std::size_t at = note.find(file.string() + ": ");
                    const std::size_t asked = note.find(question, at);
                    return at != std::string::npos && asked != std::string::npos &&
                           note.find(quotedText(slip), asked) != std::string::npos;
                });
                EXPECT_TRUE(same || named) << file.filename().string() << ": " << line << " plays otherwise"
                                           << (after.notes.empty() ? " without a note" : ", and its notes name it not: ")
                                           << (after.notes.empty() ? "" : after.notes.front())
                                           << (after.report.empty() ? "" : "\nreport: " + after.report);
            }
            writeFile(file, script);
        }
    }
    EXPECT_GT(slips, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleScriptSlips,
    ::testing::Values(SampleCharacter{"青嵐", "azurestorm", 1, 8}, SampleCharacter{"赤焰", "crimsonflare", 1, 8},
                      SampleCharacter{"霜月", "frostmoon", 1, 8}, SampleCharacter{"金鈴", "goldbell", 1, 8},
                      SampleCharacter{"墨羽", "inkfeather", 2, 8}, SampleCharacter{"白棘", "whitethorn", 1, 8},
                      SampleCharacter{"Brasswing", "brasswing", 1, 8}),
    [](const ::testing::TestParamInfo<SampleCharacter>& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace quorvel::scripting::testing
