// What the character guide says the battle does with an author's scripts, played the way the guide
// tells an author to try them: a game folder of such scripts in quorvel-sim.
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../sim/SimGame.h"
#include "GuideTables.h"
#include "GuideText.h"

namespace {

using quorvel::guide::testing::guideLines;
using quorvel::guide::testing::sectionAfter;
using quorvel::scripting::testing::SimGame;
namespace fs = std::filesystem;

// Every `name` in a text.
std::vector<std::string> quotedNames(const std::string& text) {
    std::vector<std::string> names;
    static const std::regex quoted("`([A-Za-z]+)`");
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

// How to give a command where it is accepted: the event its list answers, whether a buff must
// issue it (the skill-state switches), and its fields with a target side of 3; "{row}" stands
// for a card of the issuing side's, in its hand or on the field.
struct Recipe {
    int event;
    bool fromBuff;
    std::string fields;
};

const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> r = {
        {"PersonTotalDiceControl", {10, false, "3,1,1"}},
        {"EventTotalDiceChange", {45, false, "3,1,1"}},
        {"EventPersonAbilityDiceChange", {45, false, "3,1,1"}},
        {"PersonMoveControl", {2, false, "3,1,1"}},
        {"PersonMoveActionChange", {2, false, "3,1"}},
        {"PersonAttackFirstControl", {2, false, "3"}},
        {"EventPlayerAllActionOff", {1, false, "3"}},
        {"PersonBloodControl", {9, false, "3,1,1,1"}},
        {"PersonMaxCardsNumControl", {9, false, "3,1,1"}},
        {"AtkingDrawCards", {9, false, "3,1,1"}},
        {"AtkingDestroyCards", {9, false, "3,{row}"}},
        {"AtkingOneSelfCardControl", {10, false, "3,1,{row}"}},
        {"PersonAtkingInvalid", {9, false, "3,1"}},
        {"PersonResurrect", {9, false, "3,1"}},
        {"PersonChangeBattleImage", {9, false, "3,\\gif\\x.png"}},
        {"BattleInsertEventCard", {9, false, "3,5,聖水"}},
        {"PersonAddBuff", {9, false, "3,1,Spur,1,2"}},
        {"PersonRemoveBuffAll", {9, false, "3,1"}},
        {"PersonRemoveBuffSelect", {9, false, "3,1,Spur"}},
        {"PersonAddActualStatus", {9, false, "3,1,Calm,1"}},
        {"PersonRemoveActualStatus", {9, false, "3,1"}},
        {"PersonAtkingOff", {9, true, "3,1,1"}},
        {"PersonPassiveOff", {9, true, "3,1,1"}},
        {"PersonAtkingOffSelect", {9, true, "3,1,1,1"}},
        {"PersonPassiveOffSelect", {9, true, "3,1,1,1"}},
    };
    return r;
}

// `text` with every "{key}" replaced by its value.
std::string filled(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) {
        const std::string mark = "{" + key + "}";
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// A passive skill that lights itself in front, gives its character the buff Spur at 1 once lit,
// and answers {command} (a VBScript expression) at {event}, with `row` a card of its side's.
constexpr const char* kPassiveGiving = R"vbs(Function main(n)
  main = ""
  If n = 1 Then main = "P1"
  If n = 2 Then main = "0#1#{event}"
  If n = 3 Or n = 4 Then main = "P1"
End Function
Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)
  Dim row, r
  passive = ""
  If pt <> 1 Then Exit Function
  If ckS(5, 1) <> 1 Then
    passive = "AtkingTurnOnOff#1="
  ElseIf oNs = {event} Then
    For r = 1 To UBound(pages, 1)
      If row = 0 And pages(r, 5) = 1 And pages(r, 6) <= 2 Then row = r
    Next
    passive = {command}
  ElseIf oNs = 1 Then
    passive = "PersonAddBuff#1,1,Spur,1,9="
  End If
End Function
)vbs";

// The buff Spur, which answers {command} at {event} while its character stands in front.
constexpr const char* kBuffAnswering = R"vbs(Function main(n)
  main = ""
  If n = 1 Or n = 3 Then main = "Spur"
  If n = 2 Then main = "{event}"
  If n = 4 Then main = "\gif\system\status\atkup.png"
End Function
Function buff(oNs, tot, vsF, vsS, num, pt, stage)
  buff = ""
  If pt = 1 Then buff = {command}
End Function
)vbs";

// The guide's table of target sides holds every command that takes one, and each does with a side
// of 3 what its row says: it is passed over and the battle goes on, or it ends the program with
// its report.
TEST(GuideRules, TheTargetSideTableIsWhatTheCommandsDo) {
    const std::vector<std::string> table = sectionAfter(guideLines(), "<!-- target-sides -->");
    ASSERT_GT(table.size(), 2u) << "the guide has no table after <!-- target-sides -->";
    std::map<std::string, bool> endsProgram;
    for (std::size_t i = 2; i < table.size(); ++i) {
        const std::string& row = table[i];
        const auto last = row.rfind('|', row.size() - 2);
        ASSERT_NE(last, std::string::npos) << row;
        const bool ends = row.starts_with("| ends the program");
        for (const std::string& name : quotedNames(row.substr(last))) {
            EXPECT_FALSE(endsProgram.contains(name)) << name << " stands in two rows";
            endsProgram[name] = ends;
        }
    }
    for (const quorvel::guide::CommandNote& note : quorvel::guide::commandNotes()) {
        if (std::string(note.fields).starts_with("target side")) {
            EXPECT_TRUE(endsProgram.contains(note.name)) << note.name << " takes a target side but is not in the table";
        }
    }

    for (const auto& [name, ends] : endsProgram) {
        SCOPED_TRACE(name);
        const auto recipe = recipes().find(name);
        ASSERT_NE(recipe, recipes().end()) << "no way to give " << name << " in this test";
        const Recipe& how = recipe->second;
        const std::string command = "\"" + name + "#" + filled(how.fields, {{"row", "\" & row & \""}}) + "=\"";
        SimGame game;
        const std::string event = std::to_string(how.event);
        game.character(
            "甲", "a",
            {{5, "P1", filled(kPassiveGiving, {{"event", event}, {"command", how.fromBuff ? "\"\"" : command}})}});
        game.write("Buff/spur.qvevsbf",
                   filled(kBuffAnswering, {{"event", event}, {"command", how.fromBuff ? command : "\"\""}}));
        game.write("CharacterActualStatus/calm.qvevsc",
                   "Function main(n)\r\n  main = \"\"\r\n  If n = 1 Then main = \"Calm\"\r\nEnd Function\r\n");
        const SimGame::Run run =
            game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "甲", "--turn-limit", "2", "--trace"});
        if (ends) {
            EXPECT_EQ(run.status, 3) << run.out;
            const auto [notes, report] = quorvel::test::splitReport(run.err);
            EXPECT_TRUE(report.starts_with("執行階段錯誤(04-" + std::to_string(how.event) + "-" + name + "-1)："))
                << run.err;
            EXPECT_NE(report.find("the target side is neither 1 nor 2"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            // It came to the command, which did nothing for the side it was given.
            const std::regex reached("\\| (done " + name + "\\(3(,.*)?\\)(: .*target.*)?|(skip|no effect) " + name +
                                     "\\(3(,.*)?\\): .*target.*)\n");
            EXPECT_TRUE(std::regex_search(run.out, reached)) << run.out;
        }
    }
}

// A passive skill that lights itself in front and gives its character the status {status} at
// its first fight.
constexpr const char* kPassiveGivingStatus = R"vbs(Dim given
Function main(n)
  main = ""
  If n = 1 Then main = "P1"
  If n = 2 Then main = "0#9"
  If n = 3 Or n = 4 Then main = "P1"
End Function
Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)
  passive = ""
  If ckS(5, 1) <> 1 Then
    passive = "AtkingTurnOnOff#1="
  ElseIf oNs = 9 And Not given Then
    given = True
    passive = "PersonAddActualStatus#1,1,{status},1="
  End If
End Function
)vbs";

// The guide's status that counts its own turns ends itself at the third turn end after it was
// given, the end of its own turn counting as the first.
TEST(GuideRules, TheGuidesStatusEndsItselfAtItsThirdTurnEnd) {
    const std::vector<std::string> guide = guideLines();
    std::string script;
    for (std::size_t i = 0; i + 1 < guide.size(); ++i) {
        if (guide[i] != "<!-- status-turns -->") continue;
        for (std::size_t j = i + 2; j < guide.size() && guide[j] != "```"; ++j) script += guide[j] + "\n";
    }
    ASSERT_FALSE(script.empty()) << "the guide shows no status after <!-- status-turns -->";
    std::smatch name;
    ASSERT_TRUE(std::regex_search(script, name, std::regex("Case 1: main = \"([^\"]+)\"")));

    SimGame game;
    game.write("CharacterActualStatus/counted.qvevsc", script);
    // Lit at its first deal, the skill gives its own character the status once, at the first fight.
    game.character("甲", "a", {{5, "P1", filled(kPassiveGivingStatus, {{"status", name[1].str()}})}}, "personhp=99\n");
    game.character("乙", "b", {}, "personhp=99\n");
    const SimGame::Run run =
        game.run({"--seed", "2", "--team", "1", "--us", "甲", "--com", "乙", "--turn-limit", "6", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;

    // The status's own lines: given, its three turn ends, its end, and nothing after.
    std::vector<std::string> seen;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        const bool ours =
            line.find(name[1].str()) != std::string::npos || line.find("ActualStatusEnd") != std::string::npos;
        if (ours && (line.starts_with("| done") || line.starts_with("| run 50"))) seen.push_back(line);
    }
    const std::string turnEnd = "| run 50 side 1 status " + name[1].str();
    EXPECT_EQ(seen, (std::vector<std::string>{"| done PersonAddActualStatus(1,1," + name[1].str() + ",1)", turnEnd,
                                              turnEnd, turnEnd, "| done ActualStatusEnd()"}))
        << run.out;
}

// "A skill that lists 99 runs hundreds of times a battle", in the battles the guide names; the one
// that answers 1,2 runs at 45 too, though its main(2) lists no 45.
TEST(GuideRules, TheComputerAsksItsSkillsAsOftenAsTheGuideSays) {
    const std::regex asked(R"re(\| computer's question (\d+) side \d active (\S+): (\d+) runs? answered)re");
    int totalsRuns = 0;
    for (int seed = 1; seed <= 5; ++seed) {
        const quorvel::test::ProgramRun run = quorvel::test::runProgram(
            QUORVEL_SIM, {"--seed", std::to_string(seed), "--team", "1", "--us", "青嵐", "--com", "霜月", "--trace"},
            fs::path(::testing::TempDir()) / ("guide-rules-" + std::to_string(::getpid()) + ".err"));
        ASSERT_EQ(run.status, 0) << run.err;
        std::map<std::pair<std::string, std::string>, int> runs;
        for (std::sregex_iterator it(run.out.begin(), run.out.end(), asked), end; it != end; ++it)
            runs[{(*it)[1], (*it)[2]}] += std::stoi((*it)[3]);
        EXPECT_GE((runs[{"99", "FM_A1"}]), 100) << "seed " << seed;
        totalsRuns += runs[{"45", "AS_A2"}];
    }
    EXPECT_GT(totalsRuns, 0);
    std::ifstream skill(fs::path(QUORVEL_SOURCE_DIR) / "data/character/azurestorm/azurestorm_a2.qvevs");
    std::stringstream text;
    text << skill.rdbuf();
    std::smatch codes;
    const std::string all = text.str();
    ASSERT_TRUE(std::regex_search(all, codes, std::regex("Case 2: main = \"([^\"]*)\"")));
    EXPECT_EQ(("#" + codes[1].str() + "#").find("#45#"), std::string::npos) << codes[1];
}

}  // namespace
