// What the character guide tells an author about the battle's numbers, the pictures scripts name,
// the level the runners play, the buff and status files, the order of events, the arrays' types
// and the reports, played the way the guide tells an author to try them: a game folder in
// quorvel-sim (and a script file in vbsrun).
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../sim/SimGame.h"
#include "GuideText.h"

namespace {

using quorvel::guide::testing::guideLines;
using quorvel::guide::testing::sectionAfter;
using quorvel::scripting::testing::SimGame;
namespace fs = std::filesystem;

// A passive skill "P1" that lights itself at 0 and, once lit, runs `body` (VBScript statements
// over the entry's arguments, setting `passive`) at 0 and at `codes`.
std::string litPassive(const std::string& codes, const std::string& body) {
    return "Dim given\r\n"
           "Function main(n)\r\n"
           "  main = \"\"\r\n"
           "  If n = 1 Or n = 3 Or n = 4 Then main = \"P1\"\r\n"
           "  If n = 2 Then main = \"0#" +
           codes +
           "\"\r\n"
           "End Function\r\n"
           "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n"
           "  passive = \"\"\r\n"
           "  If ckS(5, 1) <> 1 Then\r\n"
           "    passive = \"AtkingTurnOnOff#1=\"\r\n"
           "  Else\r\n" +
           body +
           "\r\n"
           "  End If\r\n"
           "End Function\r\n";
}

// A buff `id` that listens to `codes` and answers `body` (statements setting `buff`).
std::string buffScript(const std::string& id, const std::string& codes, const std::string& body) {
    return "Function main(n)\r\n"
           "  main = \"\"\r\n"
           "  If n = 1 Or n = 3 Then main = \"" +
           id +
           "\"\r\n"
           "  If n = 2 Then main = \"" +
           codes +
           "\"\r\n"
           "End Function\r\n"
           "Function buff(oNs, tot, vsF, vsS, num, pt, stage)\r\n"
           "  buff = \"\"\r\n" +
           body +
           "\r\n"
           "End Function\r\n";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<std::string> kOneAgainstOne = {"--team", "1", "--us", "甲", "--com", "乙"};

std::vector<std::string> battle(int seed, int turns, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--seed", std::to_string(seed), "--turn-limit", std::to_string(turns)};
    args.insert(args.end(), kOneAgainstOne.begin(), kOneAgainstOne.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// "ZRTAtkingVSS(5) is below 0 when the defender rolled more successes."
TEST(GuideDetails, TheFightsDamageIsBelowZeroWhenTheDefenderRollsMore) {
    SimGame game;
    const std::string says =
        "    If oNs = 14 Or oNs = 34 Then passive = \"BattleSendMessage#damage \" & vsS(5) & \" at \" & oNs & \"=\"";
    game.character("甲", "a", {{5, "P1", litPassive("14#34", says)}});
    game.character("乙", "b", {{5, "P1", litPassive("14#34", says)}});
    const std::regex damage("damage (-?\\d+) at (14|34)");
    bool below = false, above = false;
    for (int seed = 1; seed <= 4 && !(below && above); ++seed) {
        const SimGame::Run run = game.run(battle(seed, 8));
        ASSERT_EQ(run.status, 0) << run.err;
        for (const std::string& line : linesOf(run.out)) {
            std::smatch m;
            if (!std::regex_match(line, m, damage)) continue;
            below = below || std::stoi(m[1]) < 0;
            above = above || std::stoi(m[1]) > 0;
        }
    }
    EXPECT_TRUE(below) << "no fight in which the defender rolled more";
    EXPECT_TRUE(above);
}

// "Pictures a script names lie in the game folder; a card file's under gif/", a leading "\" or not.
// And the four
// pictures of EventAddActualStatusData in their order: the portrait, the figure, its shadow, the
// strip figure, then the player's shadow offsets.
TEST(GuideDetails, ScriptPicturesLieInTheGameFolderAndCardFilePicturesUnderGif) {
    SimGame game;
    game.character(
        "甲", "a",
        {{5, "P1",
          litPassive("9",
                     "    If oNs = 9 And Not given Then given = True: passive = "
                     "\"AtkingStartPlay#t\\cutin.png,\\gif\\t\\cutin2.png=PersonAddActualStatus#1,1,Mist,1=\"")}},
        "cardjpg=t\\card.png\npersonf=\\t\\strip.png\n");
    game.character("乙", "b", {});
    game.write(
        "CharacterActualStatus/mist.qvevsc",
        "Function main(n)\r\n  main = \"\"\r\n  If n = 1 Then main = \"Mist\"\r\n  If n = 2 Then main = \"74\"\r\n"
        "End Function\r\n"
        "Function ActualStatus(oNs, a1, a2, a3, a4, a5, a6, a7, pt, stage)\r\n"
        "  ActualStatus = \"EventAddActualStatusData#p\\big.png,p\\mini.png,p\\shadow.png,p\\strip.png,"
        "10,-480,20,-300=\"\r\n"
        "End Function\r\n");
    const fs::path deep = game.root() / "deep.txt";
    const SimGame::Run run = game.run(battle(1, 2, {"--deep-trace", deep.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path& root = game.root();
    for (const auto& [named, path] :
         std::vector<std::pair<std::string, fs::path>>{{"gif\\t\\card.png", root / "gif" / "t" / "card.png"},
                                                       {"gif\\t\\strip.png", root / "gif" / "t" / "strip.png"},
                                                       {"t\\cutin.png", root / "t" / "cutin.png"},
                                                       {"gif\\t\\cutin2.png", root / "gif" / "t" / "cutin2.png"},
                                                       {"p\\mini.png", root / "p" / "mini.png"}})
        EXPECT_NE(run.err.find("picture not found: \"" + named + "\" (" + path.string() + ")"), std::string::npos)
            << named << "\n"
            << run.err;
    EXPECT_NE(fileText(deep).find(" showFigureLook 1 \"p\\\\mini.png\" \"p\\\\shadow.png\" \"p\\\\strip.png\" "
                                  "\"p\\\\big.png\" 10 -480\n"),
              std::string::npos);
}

// "WScript exists only in vbsrun": the guide's model file, which vbsrun runs whole, fails as it
// loads when copied whole into a skill, and its note says its top-level code failed, with the line.
TEST(GuideDetails, TheVbsrunModelFileCopiedWholeIntoASkillFailsAtItsTopLevelCode) {
    const fs::path model = fs::path(QUORVEL_SOURCE_DIR) / "tests/vbscript/cases/game/full_skill_script.vbs";
    const quorvel::test::ProgramRun tried = quorvel::test::runProgram(
        QUORVEL_VBSRUN, {model.string()}, fs::path(testing::TempDir()) / ("vbsrun-model-" + std::to_string(getpid())));
    EXPECT_EQ(tried.status, 0) << tried.err;
    const std::string text = fileText(model);
    EXPECT_NE(text.find("main = \"QV-Blade-02\""), std::string::npos);
    SimGame game;
    game.character("甲", "a", {{1, "QV-Blade-02", text}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(battle(1, 1));
    EXPECT_EQ(run.status, 3);
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report.rfind("執行階段錯誤(03-1-3[QV-Blade-02])", 0), 0u) << run.err;
    EXPECT_EQ(notes, "script error: active skill 1 \"QV-Blade-02\" of side 1 slot 1 (a), file " +
                         (game.root() / "character/a/QV-Blade-02.qvevs").string() +
                         ": top-level code failed, line 66: Object required (error 424)\n");
    const std::vector<std::string> guide = guideLines();
    std::string all;
    for (const std::string& line : guide) all += line + " ";
    EXPECT_NE(all.find("\"top-level code failed, line 66: Object required (error 424)\""), std::string::npos);
}

// "quorvel-sim and quorvel-board play a character named with --us or --com at the last level its
// header offers", its MenuList lines taken together.
TEST(GuideDetails, TheRunnersPlayANamedCharacterAtItsLastLevel) {
    SimGame game;
    std::string file =
        "Q4VX435S\nMenuName=甲\nMenuList=LV1=LV2\nMenuList=LV3\nEndFirst\npersonengname=a\n"
        "atkingname(5)=P1=P1.qvevs\n";
    for (const char* level : {"LV1", "LV2", "LV3"})
        file += std::string("StartPerson=") + level + "=甲\npersonlevel1=" + level + "\npersonhp=10\nEndPerson\n";
    game.write("character/a.qveci", file);
    game.write(
        "character/a/P1.qvevs",
        litPassive("9", "    If oNs = 9 Then passive = \"BattleSendMessage#level \" & person(1, 1, 1, 2, 1) & \"=\""));
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(battle(1, 1));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nlevel LV3\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\nlevel LV1\n"), std::string::npos);
    EXPECT_EQ(run.out.find("\nlevel LV2\n"), std::string::npos);
}

// "Every file under Buff/ and CharacterActualStatus/ is compiled at every match start: one that
// does not compile stops every battle", with characters that never use it. vbsrun finds it first:
// status 65 and the line; 0 for a file that compiles, 70 for a run-time error in its top-level
// code.
TEST(GuideDetails, ABrokenBuffOrStatusFileStopsEveryBattleAndVbsrunFindsIt) {
    const std::string broken = "Function main(n)\r\n  If n = 1 main = \"X\"\r\nEnd Function\r\n";
    struct Case {
        const char* file;
        const char* where;
    };
    for (const Case& c : {Case{"Buff/unused.qvevsbf", "3"}, Case{"CharacterActualStatus/unused.qvevsc", "7"}}) {
        SCOPED_TRACE(c.file);
        SimGame game;
        game.character("甲", "a", {});
        game.character("乙", "b", {});
        game.write(c.file, broken);
        const std::string path = (game.root() / c.file).string();
        const SimGame::Run run = game.run(battle(1, 2));
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(quorvel::test::splitReport(run.err).report.rfind(
                      "執行階段錯誤(03-1-" + std::string(c.where) + "[" + path + "])", 0),
                  0u)
            << run.err;

        const fs::path errors = game.root() / "vbsrun.err";
        const quorvel::test::ProgramRun check = quorvel::test::runProgram(QUORVEL_VBSRUN, {path}, errors);
        EXPECT_EQ(check.status, 65);
        EXPECT_EQ(check.err, path + ":2: error 1017: Expected 'Then'\n");
    }
    SimGame game;
    const std::vector<std::pair<std::string, int>> files = {{buffScript("Fine", "50", "  buff = \"BuffTurnEnd#=\""), 0},
                                                            {"x = 1 / 0\r\n", 70}};
    for (const auto& [text, status] : files) {
        game.write("file.vbs", text);
        const quorvel::test::ProgramRun check = quorvel::test::runProgram(
            QUORVEL_VBSRUN, {(game.root() / "file.vbs").string()}, game.root() / "vbsrun.err");
        EXPECT_EQ(check.status, status) << text << check.err;
    }
}

// "A buff runs at 72 and 73 only when its main(2) lists them; at its last BuffTurnEnd it is asked
// at 73 (0), removed whatever it answers, and the trace shows no line of its own for that."
TEST(GuideDetails, ABuffHearsItsOwnEventsOnlyWhenItListsThem) {
    SimGame game;
    const std::string says =
        "  If oNs = 72 Or oNs = 73 Then buff = \"BattleSendMessage#\" & main(1) & \" at \" & oNs & "
        "\" \" & stage(1) & \"=EventRemoveBuffActionOff#1=\"\r\n"
        "  If oNs = 50 Then buff = \"BuffTurnEnd#=\"";
    game.write("Buff/quiet.qvevsbf", buffScript("Quiet", "50", says));
    game.write("Buff/loud.qvevsbf", buffScript("Loud", "72#73#50", says));
    game.character("甲", "a",
                   {{5, "P1",
                     litPassive("9",
                                "    If oNs = 9 And Not given Then given = True: passive = "
                                "\"PersonAddBuff#1,1,Quiet,1,1=PersonAddBuff#1,1,Loud,1,1=\"")}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(battle(1, 3, {"--trace"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nLoud at 72 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nLoud at 73 0\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Quiet at"), std::string::npos);
    // Each buff's last turn end: its run at 50, the run at 73 it listens to (where keeping itself
    // does not keep it), the BuffTurnEnd line; after that no line names it.
    const std::vector<std::string> lines = linesOf(run.out);
    std::vector<std::string> seen;
    // The notes among them (the refusal at 72 is told once) are not what the guide describes here.
    for (const std::string& line : lines)
        if ((line.find("Quiet") != std::string::npos || line.find("Loud") != std::string::npos ||
             line.find("Buff") != std::string::npos) &&
            line.find("script note: ") == std::string::npos)
            seen.push_back(line);
    const std::vector<std::string> expected = {"| done PersonAddBuff(1,1,Quiet,1,1)",
                                               "|   run 72 side 1 buff Loud",
                                               "Loud at 72 0",
                                               "|   done BattleSendMessage(Loud at 72 0)",
                                               "|   skip EventRemoveBuffActionOff(1): not at this event",
                                               "| done PersonAddBuff(1,1,Loud,1,1)",
                                               "| run 50 side 1 buff Quiet",
                                               "| done BuffTurnEnd()",
                                               "| run 50 side 1 buff Loud",
                                               "|   run 73 side 1 buff Loud",
                                               "Loud at 73 0",
                                               "|   done BattleSendMessage(Loud at 73 0)",
                                               "|   no effect EventRemoveBuffActionOff(1): the buff's turns have run out: it ends all the same",
                                               "| done BuffTurnEnd()"};
    EXPECT_EQ(seen, expected) << run.out;
}

// The guide's list of the arrays' types: each array's elements are what it says, text or numbers,
// and so are the two exceptions it names.
TEST(GuideDetails, TheArraysHoldTheTypesTheGuideGives) {
    std::map<std::string, std::string> guide;
    const std::regex entry(R"re(- `(\w+)`: (text|numbers)(, but .*)?)re");
    for (const std::string& line : sectionAfter(guideLines(), "<!-- array-types -->")) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, entry)) << line;
        guide[m[1]] = m[2];
    }
    ASSERT_EQ(guide.size(), 12u) << "the guide lists every array after <!-- array-types -->";

    SimGame game;
    const std::string report =
        "    If oNs = 1 And Not given Then given = True: passive = \"PersonAddBuff#1,1,Guard,1,5=\"\r\n"
        "    If oNs = 76 Then passive = \"BattleSendMessage#type ZRTVSStageNum(3) \" & TypeName(stage(3)) & \"=\"\r\n"
        "    If oNs = 9 Then\r\n"
        "      Dim shown, k\r\n"
        "      shown = Array(\"ZRTPersonVS\", person(1, 1, 1, 1, 1), \"ZRTPageCardNumVS\", pages(1, 1), _\r\n"
        "        \"AtkingPagetotVS\", tot(1, 1), \"ZRTPersonBuffVSF\", bf(1, 1, 1, 1), \"ZRTPersonBuffVSS\", bs(1, 1, "
        "1), _\r\n"
        "        \"AtkingckVSS\", ckS(1, 1), \"AtkingckVSF\", ckF(1, 1), \"ZRTAtkingVSF\", vsF(1, 1, 1), _\r\n"
        "        \"ZRTAtkingVSS\", vsS(5), \"ZRTAtkingVSS(10)\", vsS(10), \"ZRTActualStatusVS\", st(1, 1, 1), _\r\n"
        "        \"ZRTVSStageNum\", stage(1))\r\n"
        "      For k = 0 To UBound(shown) Step 2\r\n"
        "        passive = passive & \"BattleSendMessage#type \" & shown(k) & \" \" & TypeName(shown(k + 1)) & "
        "\"=\"\r\n"
        "      Next\r\n"
        "    End If";
    game.character("甲", "a", {{5, "P1", litPassive("1#9#76", report)}});
    game.character("乙", "b", {});
    game.write(
        "Buff/guard.qvevsbf",
        buffScript("Guard", "9", "  buff = \"BattleSendMessage#type ZRTVSBuffNum \" & TypeName(num(1)) & \"=\""));
    const SimGame::Run run = game.run(battle(1, 1));
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> shown;
    const std::regex said(R"re(type (\S+) (\w+))re");
    for (const std::string& line : linesOf(run.out)) {
        std::smatch m;
        if (std::regex_match(line, m, said)) shown[m[1]] = m[2];
    }
    const auto kind = [](const std::string& typeName) {
        return typeName == "String" ? "text" : typeName == "Integer" || typeName == "Double" ? "numbers" : typeName;
    };
    for (const auto& [array, says] : guide) {
        ASSERT_TRUE(shown.contains(array)) << array << " not shown:\n" << run.out;
        EXPECT_EQ(kind(shown[array]), says) << array;
    }
    EXPECT_EQ(kind(shown["ZRTAtkingVSS(10)"]), std::string("text"));
    EXPECT_EQ(kind(shown["ZRTVSStageNum(3)"]), std::string("text"));
}

// The guide shows the note and the report of a command without its "#" as the battle prints them.
TEST(GuideDetails, ACommandWithoutItsHashIsReportedAsTheGuideShows) {
    const std::vector<std::string> guide = guideLines();
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < guide.size(); ++i) {
        if (guide[i] != "<!-- no-hash-report -->") continue;
        for (++i; i < guide.size() && (guide[i].empty() || guide[i].starts_with("    ")); ++i)
            shown.push_back(guide[i].empty() ? "" : guide[i].substr(4));
    }
    while (!shown.empty() && shown.back().empty()) shown.pop_back();
    ASSERT_GE(shown.size(), 2u) << "the guide shows no report after <!-- no-hash-report -->";
    std::string report;
    for (std::size_t i = 1; i < shown.size(); ++i) report += shown[i] + "\n";

    SimGame game;
    game.character(
        "甲", "a",
        {{5, "P1",
          litPassive("1",
                     "    If oNs = 1 And Not given Then given = True: passive = \"PersonAddBuff#1,1,Spur,1,5=\"")}},
        "personname=甲\n");
    game.character("乙", "b", {});
    game.write("Buff/spur.qvevsbf", buffScript("Spur", "50", "  buff = \"BuffTurnEnd=\""));
    const SimGame::Run run = game.run(battle(1, 3));
    EXPECT_EQ(run.status, 3);
    const auto [notes, printed] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(printed, report);
    // The note as shown, with its "…" standing for the folder and the rest of the line.
    const std::string& note = shown[0];
    const std::string elided = "…";
    for (std::size_t start = 0, from = 0;;) {
        const auto cut = note.find(elided, start);
        const std::string piece = note.substr(start, cut == std::string::npos ? cut : cut - start);
        const auto at = notes.find(piece, from);
        ASSERT_NE(at, std::string::npos) << piece << "\nin: " << notes;
        from = at + piece.size();
        if (cut == std::string::npos) break;
        start = cut + elided.size();
    }
}

// "A misspelt AtkingTurnOnOff beside a correct AtkingLineLight lights the lamp: the screen shows
// the skill lit while it is not, and its other commands are passed over."
TEST(GuideDetails, AMisspeltLightingCommandLightsTheLampButNotTheSkill) {
    const std::string active =
        "Function main(n)\r\n"
        "  Select Case n\r\n"
        "    Case 1: main = \"A1\"\r\n"
        "    Case 2: main = \"42#43\"\r\n"
        "    Case 3: main = \"A1\"\r\n"
        "    Case 4: main = \"attack#1\"\r\n"
        "    Case 5: main = \"any#111\"\r\n"
        "    Case 6: main = \"any#A11\"\r\n"
        "    Case 7: main = \"lights itself\"\r\n"
        "  End Select\r\n"
        "End Function\r\n"
        "Function atking(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, stage)\r\n"
        "  atking = \"AtkingTurnOnOf#1=AtkingLineLight#1=BattleSendMessage#lit=\"\r\n"
        "End Function\r\n";
    SimGame game;
    game.character("甲", "a", {{1, "A1", active}});
    game.character("乙", "b", {});
    const fs::path deep = game.root() / "deep.txt";
    const SimGame::Run run = game.run(battle(1, 1, {"--trace", "--deep-trace", deep.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("| skip AtkingTurnOnOf(1): the skill is not lit; no command is named \"AtkingTurnOnOf\" "
                           "(did you mean \"AtkingTurnOnOff\"?)\n| done AtkingLineLight(1)\n"
                           "| skip BattleSendMessage(lit): the skill is not lit\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("\nlit\n"), std::string::npos);
    // The player's lamp of active skill 1 is on.
    EXPECT_NE(fileText(deep).find(" showSkillLamp 1 1 1 1\n"), std::string::npos);
}

// "For a card played, taken back or turned in a fight, 45 comes right after 42 and 43, so a skill
// lit at 43 takes part in that recompute."
TEST(GuideDetails, TheTotalsAreRecomputedRightAfterTheCardEventsOfTheSamePlay) {
    SimGame game;
    // Asked at 42 when its side attacks; lights itself at 43 when it defends, and is asked at the
    // 45 that follows (only a lit active skill is).
    const std::string active =
        "Function main(n)\r\n"
        "  Select Case n\r\n"
        "    Case 1: main = \"A1\"\r\n"
        "    Case 2: main = \"42#43#45\"\r\n"
        "    Case 3: main = \"A1\"\r\n"
        "    Case 4: main = \"defence#2\"\r\n"
        "    Case 5: main = \"any#111\"\r\n"
        "    Case 6: main = \"any#D11\"\r\n"
        "    Case 7: main = \"lights at 43\"\r\n"
        "  End Select\r\n"
        "End Function\r\n"
        "Function atking(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, stage)\r\n"
        "  atking = \"\"\r\n"
        "  If oNs = 43 And ckS(1, 1) <> 1 Then atking = \"AtkingTurnOnOff#1=\"\r\n"
        "End Function\r\n";
    game.character("甲", "a", {{1, "A1", active}});
    game.character("乙", "b", {{1, "A1", active}});
    const SimGame::Run run = game.run(battle(1, 2, {"--trace"}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The first lighting at 43: the attacker's 42 right before it, and the defender's run at 45
    // before the next card's events.
    const std::vector<std::string> lines = linesOf(run.out);
    const std::regex lit(R"re(\| run 43 side (\d) active A1)re");
    std::size_t at = 1;
    std::smatch m;
    while (at + 1 < lines.size() &&
           !(std::regex_match(lines[at], m, lit) && lines[at + 1] == "| done AtkingTurnOnOff(1)"))
        ++at;
    ASSERT_LT(at + 1, lines.size()) << run.out;
    const std::string defender = m[1];
    EXPECT_EQ(lines[at - 1], "| run 42 side " + std::string(defender == "1" ? "2" : "1") + " active A1");
    bool asked = false;
    for (std::size_t i = at + 2; i < lines.size(); ++i) {
        if (lines[i].starts_with("| run 42 ") || lines[i].starts_with("| run 43 ")) break;
        asked = asked || lines[i] == "| run 45 side " + defender + " active A1";
    }
    EXPECT_TRUE(asked) << run.out;
}

}  // namespace

// The model skill script the guide and README point to, put into a game folder as its entry
// functions stand (without the harness at its end that fills the arrays for vbsrun): it lights at
// 42 or 43 when its condition holds, fires at most once a turn while lit, and darkens when the
// condition goes and at the turn end, so it fires no more often than it was lit.
TEST(GuideDetails, TheGuidesModelSkillScriptLightsFiresAndDarkensAsItSays) {
    std::ifstream in(fs::path(QUORVEL_SOURCE_DIR) / "tests/vbscript/cases/game/full_skill_script.vbs", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string model = text.str();
    const auto harness = model.find("\nDim p(");
    ASSERT_NE(harness, std::string::npos);
    SimGame game;
    game.write("character/m/model.qvevs", model.substr(0, harness + 1));
    game.write("character/m.qveci", "Q4VX435S\nMenuName=M\nMenuList=LV1\nEndFirst\npersonengname=m\n"
                                     "atkingname(1)=QV-Blade-02=model.qvevs\npersonhp=20\npersonatk=2\npersondef=1\n");
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "M", "--com", "M", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Each side's skill: lit or dark as its own commands leave it, and what it did then.
    std::map<std::string, bool> lit;
    std::map<std::string, int> lightings, firings, darkenings;
    std::string side;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        static const std::regex runs(R"(^\| run \d+ side (\d) active QV-Blade-02$)");
        std::smatch m;
        if (std::regex_match(line, m, runs)) {
            side = m[1];
            continue;
        }
        if (!line.starts_with("| ") || line.starts_with("|  ")) continue;
        // The computer's active skills have no lamp to light: only its lit state counts.
        const bool noLamp = side == "2" && line.starts_with("| no effect AtkingLineLight(");
        EXPECT_TRUE(noLamp || !(line.starts_with("| skip") || line.starts_with("| no effect"))) << line;
        if (line == "| done AtkingTurnOnOff(1)") {
            EXPECT_FALSE(lit[side]) << "lit twice";
            lit[side] = true;
            ++lightings[side];
        } else if (line == "| done AtkingTurnOnOff(2)") {
            lit[side] = false;
            ++darkenings[side];
        } else if (line == "| done PersonTotalDiceControl(1,1,2)") {
            EXPECT_TRUE(lit[side]) << "fired while dark";
            ++firings[side];
        }
    }
    for (const std::string s : {"1", "2"}) {
        SCOPED_TRACE("side " + s);
        EXPECT_GT(firings[s], 0);
        EXPECT_LE(firings[s], lightings[s]);
        EXPECT_GE(darkenings[s], lightings[s] - 1);
    }
}

// "Each character has its own copy of each of its skills ... A buff's script is one for the whole
// match": the same skill on both sides counts its runs in a module variable twice over, while a buff
// both sides' characters hold counts the runs of both in one.
TEST(GuideDetails, ModuleVariablesBelongToEachSkillCopyAndABuffsToAllWhoHoldIt) {
    SimGame game;
    const std::string passive =
        "Dim runs\r\n" + quorvel::scripting::testing::authorPassive("P1", "0", "Counted()",
                                                                   "Function Counted()\r\n"
                                                                   "  runs = runs + 1\r\n"
                                                                   "  Counted = \"AtkingTurnOnOff#1=BattleSendMessage#skill \" & runs & \"=\"\r\n"
                                                                   "  If runs = 2 Then Counted = Counted & \"PersonAddBuff#1,1,Count,1,9=\"\r\n"
                                                                   "End Function\r\n");
    game.character("甲", "a", {{5, "P1", passive}});
    game.write("Buff/count.qvevsbf", "Dim runs\r\n"
                                     "Function main(n)\r\n"
                                     "  If n = 1 Then main = \"Count\"\r\n"
                                     "  If n = 2 Then main = \"50\"\r\n"
                                     "End Function\r\n"
                                     "Function buff(oNs, tot, vsF, vsS, num, pt, stage)\r\n"
                                     "  runs = runs + 1\r\n"
                                     "  buff = \"BattleSendMessage#buff \" & runs & \"=\"\r\n"
                                     "End Function\r\n");
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "甲", "--turns", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Both copies of the skill say 2 and 3 (the first run only lights it).
    EXPECT_EQ(quorvel::scripting::testing::occurrences(run.out, "skill 2\n"), 2u) << run.out;
    EXPECT_EQ(quorvel::scripting::testing::occurrences(run.out, "skill 3\n"), 2u) << run.out;
    // The buff, given to each side's character at the skill's second run, counts both holders' runs.
    for (const char* seen : {"\nbuff 1\n", "\nbuff 2\n", "\nbuff 3\n", "\nbuff 4\n"})
        EXPECT_EQ(quorvel::scripting::testing::occurrences(run.out, seen), 1u) << seen << run.out;
}

// The tools' help says what the guide and README say of them: vbsrun's time-out and exit statuses,
// and the board's report dialog before its status 3.
TEST(GuideDetails, TheToolsHelpNamesTheirOptionsAndStatuses) {
    const quorvel::test::ProgramRun vbsrun = quorvel::test::runProgram(
        QUORVEL_VBSRUN, {}, fs::path(testing::TempDir()) / ("vbsrun-usage-" + std::to_string(getpid())));
    EXPECT_EQ(vbsrun.status, 64);
    for (const char* said : {"--timeout SECONDS", "status 0", "65 when it does not compile", "70 on a run-time",
                             "66 when it cannot be read", "64 for a wrong command line"})
        EXPECT_NE(vbsrun.err.find(said), std::string::npos) << said << "\n" << vbsrun.err;
    // Asked for, the usage is the answer, not a file that cannot be read.
    for (const char* help : {"--help", "-h"}) {
        const quorvel::test::ProgramRun asked = quorvel::test::runProgram(
            QUORVEL_VBSRUN, {help}, fs::path(testing::TempDir()) / ("vbsrun-help-" + std::to_string(getpid())));
        EXPECT_EQ(asked.status, 0) << help << "\n" << asked.err;
        EXPECT_EQ(asked.out, vbsrun.err) << help;
        EXPECT_EQ(asked.err, "");
    }
    std::ifstream in(fs::path(QUORVEL_SOURCE_DIR) / "README.md", std::ios::binary);
    std::stringstream readme;
    readme << in.rdbuf();
    EXPECT_NE(readme.str().find("`vbsrun [--timeout SECONDS] FILE`"), std::string::npos);
    EXPECT_NE(readme.str().find("prints the same note on stderr; its dialog shows the report alone"), std::string::npos);
}
