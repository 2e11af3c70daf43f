// A net over an author's slips in card files: every card file of the sample characters and of the
// guide's worked example, changed by one slip at a time on every line (a blank before or after an
// "=", a key or a block's names in another letter case, a block's start or end line or EndFirst
// deleted, a U+FEFF at a line's start, an "=" at its end, two letters of a key swapped), is read
// and played as quorvel-sim reads and plays it. For each slip the game either plays the same
// battle at every level the file offers, or names the line it changed (the line, or for a deleted
// line the lines beside the cut) in a refusal or a note that quotes what the slip changed.
//
// A battle is played only where what the slip left in the character's records differs from the
// file as it was: equal records play equal battles, and most slips are settled without one.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "SimOptions.h"
#include "battle/NumberText.h"
#include "characters/CharacterRecords.h"
#include "match/HeadlessMatch.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "platform/VisibleText.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::sim {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = QUORVEL_SOURCE_DIR;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// UTF-8 text back into Big5, for a file that was Big5.
std::string toBig5(const std::string& utf8) {
    iconv_t cd = iconv_open("CP950", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in = utf8, out(utf8.size() * 2 + 16, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size(), toLeft = out.size();
    EXPECT_NE(iconv(cd, &from, &fromLeft, &to, &toLeft), static_cast<std::size_t>(-1)) << utf8;
    iconv_close(cd);
    return out.substr(0, out.size() - toLeft);
}

// What a file, read and played, comes to.
struct Outcome {
    std::string menuName;
    std::vector<std::string> levels;
    std::vector<std::string> said;  // refusals, the scan's notes, the card file's and scripts' notes, reports
    std::map<std::string, std::string> records;  // by level: what the reads left in both sides' slot 1
};

// A game folder holding one card file with its scripts, the buffs and the statuses of its source.
class SlipGame {
public:
    SlipGame(const fs::path& source, const fs::path& card, const std::string& folder)
        : root_(fs::path(::testing::TempDir()) / ("quorvel_card_slips_" + std::to_string(::getpid()) + "_" + folder)) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "character");
        fs::copy(source / "character" / folder, root_ / "character" / folder, fs::copy_options::recursive);
        for (const char* scripts : {"Buff", "CharacterActualStatus"})
            if (fs::exists(source / scripts)) fs::copy(source / scripts, root_ / scripts, fs::copy_options::recursive);
        card_ = root_ / "character" / card.filename();
    }
    ~SlipGame() { fs::remove_all(root_); }

    const fs::path& card() const { return card_; }

    // Reads the card file as the scan and a level's choice read it, for both sides at each level.
    Outcome read(const std::string& bytes) {
        writeBytes(card_, bytes);
        Outcome out;
        records_ = std::make_unique<CharacterRecords>(AppFolder(root_), dialogs_, random_);
        CharacterRecords& r = *records_;
        r.PersonFilesScan();
        for (const std::string& line : r.badFileLines()) out.said.push_back("refused " + line);
        for (const std::string& line : r.headerNoteLines()) out.said.push_back(line);
        if (r.menuNames().empty()) return out;
        out.menuName = r.menuNames().front();
        r.PersonLevelList(1, out.menuName, 1);
        out.levels = r.lists().levels(1, 1).entries;
        for (const std::string& level : out.levels) {
            std::ostringstream kept;
            for (int side = 1; side <= 2; ++side) {
                r.PersonSlotClear(side, 1);
                if (!r.PersonInfoRead(out.menuName, level, 1, side)) out.said.push_back("unreadable at " + level);
                if (side == 1) r.PersonTalkRead(out.menuName, 1, 1);
                for (int group = 1; group <= 4; ++group)
                    for (int item = 1; item <= 30; ++item)
                        for (int layer = 1; layer <= 11; ++layer)
                            kept << r.personInfo().at(side, 1, group, item, layer) << '\x1f';
                for (int skill = 1; skill <= 8; ++skill)
                    kept << r.skillFiles().at(side, 1, skill, 1) << '\x1f' << r.skillFiles().at(side, 1, skill, 2) << '\x1e';
            }
            for (const std::string& l : r.talkLevels(1)) kept << l << '\x1d';
            out.records[level] = kept.str();
            for (const std::string& note : r.cardFileNotes(1, 1)) out.said.push_back(note);
        }
        return out;
    }

    // Plays the character read last at `level` against itself, as quorvel-sim plays it: the
    // battle's messages, the script runs and commands, how it ended; the scripts' notes and any
    // report go to `said`.
    std::string play(const std::string& menuName, const std::string& level, std::vector<std::string>& said) {
        CharacterRecords& r = *records_;
        for (int side = 1; side <= 2; ++side) {
            r.PersonSlotClear(side, 1);
            r.PersonInfoRead(menuName, level, 1, side);
        }
        std::string error;
        const auto options = parseSimOptions({"--seed", "4", "--team", "1", "--turns", "4"}, error);
        battle::TeamSetup teams;
        for (int side = 1; side <= 2; ++side) {
            const PersonInfo& info = r.personInfo();
            battle::Fighter f{info.at(side, 1, cell::personname), battle::textToInt(info.at(side, 1, cell::personhp)),
                              battle::textToInt(info.at(side, 1, cell::personatk)),
                              battle::textToInt(info.at(side, 1, cell::persondef)),
                              battle::textToInt(info.at(side, 1, cell::personlevel2))};
            (side == 1 ? teams.us : teams.com).push_back(f);
        }
        Random random(4);
        RecordingDialogs dialogs;
        HeadlessMatch match(gameOptionsOf(*options), random, {r.appFolder(), dialogs, r.personInfo(), r.skillFiles()});
        std::string transcript;
        const auto line = [&](const std::string& text) { transcript += text + "\n"; };
        match.view.passMessagesTo(line);
        scripting::ScriptSystem& scripts = *match.scripts();
        scripts.setTrace([&](const std::string& text) { line("| " + text); });
        scripts.setNotes([&](const std::string& text) { said.push_back(text); });
        try {
            match.start(teams);
            line(match.runToEnd(24LL * 60 * 60 * 1000) ? "ended" : "no end");
        } catch (const scripting::ScriptFatal& e) {
            said.push_back(e.what());
            line(std::string("report: ") + e.what());
        }
        const battle::BattleState& s = std::as_const(match.battle).state();
        line("winner " + std::to_string(s.battleWinner) + ", turns " + std::to_string(s.turnNumber) + ", HP " +
             std::to_string(s.hp[1][1]) + " and " + std::to_string(s.hp[2][1]));
        return transcript;
    }

private:
    fs::path root_;
    fs::path card_;
    Random random_{4};
    RecordingDialogs dialogs_;
    std::unique_ptr<CharacterRecords> records_;
};

// One slip: the file's text with it, and the lines a note about it may name.
struct Slip {
    std::string what;
    std::size_t line;  // the line changed or cut
    std::string text;
    std::vector<std::size_t> lines;  // the lines a note may name: the line changed, or those beside a cut
    std::vector<std::string> quoted;  // what a note about it quotes: the key, a value changed
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string otherCase(std::string s) {
    const bool anyUpper = std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    for (char& c : s)
        if (isLetter(c)) c = static_cast<char>(anyUpper ? std::tolower(c) : std::toupper(c));
    return s;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t eq; (eq = line.find('=', start)) != std::string::npos; start = eq + 1)
        fields.push_back(line.substr(start, eq - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "=" : "") + fields[i];
    return line;
}

// Every slip of the kinds the net makes, on every line of `lines` (UTF-8, without their ends). A key
// with two letters swapped is made once for all the files: the readers take the same key alike.
std::vector<Slip> slipsOf(const std::vector<std::string>& lines, bool utf8, std::set<std::string>& swappedKeys) {
    std::vector<Slip> slips;
    const auto text = [&](std::size_t changed, const std::string* with) {
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i != changed) out += lines[i] + "\r\n";
            else if (with) out += *with + "\r\n";
        }
        return out;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t number = i + 1;
        const std::vector<std::string> fields = fieldsOf(lines[i]);
        const std::string& key = fields[0];
        const auto add = [&](const std::string& what, const std::string& line, std::vector<std::string> quoted) {
            quoted.insert(quoted.begin(), fieldsOf(line)[0]);
            slips.push_back({what, number, text(i, &line), {number}, std::move(quoted)});
        };
        for (std::size_t eq = 1; eq < fields.size(); ++eq) {
            std::vector<std::string> before = fields, after = fields;
            before[eq - 1] += " ";
            after[eq] = " " + after[eq];
            add("a blank before \"=\" " + std::to_string(eq), joined(before), {before[eq - 1]});
            add("a blank after \"=\" " + std::to_string(eq), joined(after), {after[eq]});
        }
        if (std::any_of(key.begin(), key.end(), isLetter)) {
            std::vector<std::string> cased = fields;
            cased[0] = otherCase(key);
            add("the key in another letter case", joined(cased), {});
            for (std::size_t k = 0; k + 1 < key.size(); ++k) {
                if (!isLetter(key[k]) || !isLetter(key[k + 1]) || key[k] == key[k + 1]) continue;
                std::vector<std::string> swapped = fields;
                std::swap(swapped[0][k], swapped[0][k + 1]);
                if (swappedKeys.insert(swapped[0]).second) add("two letters of the key swapped", joined(swapped), {});
            }
        }
        if (key == "StartPerson" || key == "StartTalk" || key == "MenuName" || key == "MenuList")
            for (std::size_t v = 1; v < fields.size(); ++v) {
                if (std::none_of(fields[v].begin(), fields[v].end(), isLetter)) continue;
                std::vector<std::string> cased = fields;
                cased[v] = otherCase(fields[v]);
                add("a name in another letter case", joined(cased), {cased[v]});
            }
        if (key == "EndPerson" || key == "StartPerson" || key == "EndFirst" || key == "StartTalk" || key == "EndTalk") {
            // What a note of the cut names: the line that now stands there or the one before it,
            // or the other end of the block the cut leaves (an end line's later, one line up),
            // and the key cut.
            std::vector<std::size_t> named{number - 1, number};
            const bool start = key.starts_with("Start");
            const std::string kind = key.substr(start ? 5 : 3);
            if (key != "EndFirst")
                for (std::size_t j = i; start ? ++j < lines.size() : j-- > 0;) {
                    const std::string other = fieldsOf(lines[j])[0];
                    if (other == (start ? "End" : "Start") + kind) {
                        named.push_back(start ? j : j + 1);
                        break;
                    }
                    if (other == (start ? "Start" : "End") + kind) break;
                }
            slips.push_back({"the line deleted", number, text(i, nullptr), named, {key}});
        }
        if (utf8) add("a U+FEFF at the line's start", std::string(kByteOrderMark) + lines[i], {});
        add("an \"=\" at the line's end", lines[i] + "=", {});
    }
    return slips;
}

// Whether one of `said` names one of `lines` and quotes one of `quoted`, a sentence about the card
// file: a refusal or note of it, or a report that names it with its line.
bool named(const std::vector<std::string>& said, const std::string& card, const Slip& slip) {
    static const std::regex lineRef(R"((?:^|[^\w])(?:line (\d+)|lines (\d+) to (\d+)|(the first line)))");
    for (const std::string& text : said) {
        const std::size_t at = text.find(card);
        if (at == std::string::npos) continue;
        const std::string about = text.substr(at);
        bool lineNamed = false;
        for (std::sregex_iterator m(about.begin(), about.end(), lineRef), end; m != end && !lineNamed; ++m)
            for (const std::size_t line : slip.lines) {
                if ((*m)[1].matched && std::stoul((*m)[1]) == line) lineNamed = true;
                if ((*m)[2].matched && std::stoul((*m)[2]) <= line && line <= std::stoul((*m)[3])) lineNamed = true;
                if ((*m)[4].matched && line == 1) lineNamed = true;
            }
        if (!lineNamed) continue;
        for (const std::string& q : slip.quoted)
            if (!q.empty() && about.find(visibleText(q)) != std::string::npos) return true;
    }
    return false;
}

std::string listed(const std::vector<std::string>& said) {
    std::string out;
    for (const std::string& s : said) out += "\n    " + s;
    return out.empty() ? " nothing" : out;
}

TEST(CardFileSlips, EachSlipPlaysTheSameBattleOrIsNamedWithItsLine) {
    struct Source {
        fs::path game;
        const char* card;
        const char* folder;
    };
    std::vector<Source> sources;
    std::set<std::string> swappedKeys;
    for (const char* name : {"azurestorm", "crimsonflare", "frostmoon", "goldbell", "inkfeather", "whitethorn"})
        sources.push_back({kSource / "data", name, name});
    sources.push_back({kSource / "docs" / "example", "brasswing", "brasswing"});

    for (const Source& source : sources) {
        SCOPED_TRACE(source.card);
        const fs::path path = source.game / "character" / (std::string(source.card) + ".qveci");
        const std::string bytes = readBytes(path);
        const TextFileResult decoded = decodeText(bytes);
        ASSERT_TRUE(decoded.ok) << decoded.error;
        const bool utf8 = decoded.text == bytes || bytes.starts_with(kByteOrderMark);
        const std::vector<std::string> lines = splitLines(decoded.text);

        SlipGame game(source.game, path, source.folder);
        const std::string card = game.card().string();
        const Outcome original = game.read(bytes);
        // The file as it is: registered, read at every level, and told nothing.
        ASSERT_FALSE(original.menuName.empty()) << listed(original.said);
        EXPECT_TRUE(original.said.empty()) << listed(original.said);
        std::map<std::string, std::string> originalBattles;

        for (const Slip& slip : slipsOf(lines, utf8, swappedKeys)) {
            Outcome changed = game.read(utf8 ? slip.text : toBig5(slip.text));
            // Told where it is: nothing more to know of it.
            if (named(changed.said, card, slip)) continue;
            // A menu name or a level in another letter case is the author's to choose: what counts
            // is what each level offered reads.
            bool same = changed.levels.size() == original.levels.size();
            for (std::size_t k = 0; same && k < changed.levels.size(); ++k) {
                const std::string& level = changed.levels[k];
                const std::string& was = original.levels[k];
                if (changed.records[level] == original.records.at(was)) continue;
                // The records differ: the battle tells whether it plays otherwise.
                auto& before = originalBattles[was];
                if (before.empty()) {
                    game.read(bytes);
                    std::vector<std::string> none;
                    before = game.play(original.menuName, was, none);
                    game.read(utf8 ? slip.text : toBig5(slip.text));
                }
                same = game.play(changed.menuName, level, changed.said) == before;
                if (named(changed.said, card, slip)) break;
            }
            if (named(changed.said, card, slip) || (same && changed.said.empty())) continue;
            // What the game tells of it must name the line with what the slip changed: a slip that
            // plays the same may also be told, never told falsely of another line.
            ADD_FAILURE() << source.card << ", line " << slip.line << ", " << slip.what << ": "
                              << (same ? "played the same, but told" : "played otherwise, and told")
                              << listed(changed.said);
        }
    }
}

}  // namespace
}  // namespace quorvel::sim
