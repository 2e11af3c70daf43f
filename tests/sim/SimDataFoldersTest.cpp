// Game folders as authors and strangers hand them over, played by quorvel-sim: deep trees, names
// written the data files' ways, and what the reports of a refused or failed file say.
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SimGame.h"
#include "platform/AppFolder.h"

namespace quorvel::scripting::testing {
namespace {

const std::vector<std::string> kShortBattle = {"--seed", "1", "--team", "1", "--turns", "2"};

// A script folder deeper than the walk goes: the first folder past the bound is named on stderr
// and a script below it is never loaded (one that does not compile would end the match); the
// same script within the bound is found.
TEST(SimDataFolders, ScriptFoldersPastTheDepthBoundAreNamedAndThoseWithinSearched) {
    for (const auto& [top, extension] : {std::pair{"Buff", ".qvevsbf"}, {"CharacterActualStatus", ".qvevsc"}}) {
        SCOPED_TRACE(top);
        SimGame game;
        game.character("甲", "a", {{5, "P1", authorPassive("P1", "9", "\"\"")}});
        std::string within, past, at = top;
        for (int depth = 1; depth <= kMaxDataFolderDepth + 3; ++depth) {
            at += "/d";
            if (depth == kMaxDataFolderDepth) within = at;
            if (depth == kMaxDataFolderDepth + 1) past = at;
        }
        const std::string broken = "Function main(n\r\n";
        game.write(at + "/broken" + extension, broken);
        SimGame::Run run = game.run(kShortBattle);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "scripts not searched in " + (game.root() / past).string() +
                               ": it lies more than 32 folders deep in \"" + top + "\"\n");

        game.write(within + "/broken" + extension, broken);
        run = game.run(kShortBattle);
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.err.find((game.root() / within / "broken").string() + extension + "])"), std::string::npos)
            << run.err;
    }
}

// Names written with a leading "/" lie in the character's folder, as those with a leading "\":
// the character plays and both of its skills run from the files so named (each lights itself
// at its first run and says so from its second).
TEST(SimDataFolders, AScriptNameWithALeadingSlashIsAFileInTheCharactersFolder) {
    SimGame game;
    game.write("character/azure/azurestorm_p1.qvevs",
               authorPassive("AS_P1", "9", "\"AtkingTurnOnOff#1=BattleSendMessage#p1 here=\""));
    game.write("character/azure/sub/azurestorm_p2.qvevs",
               authorPassive("AS_P2", "9", "\"AtkingTurnOnOff#1=BattleSendMessage#p2 here=\""));
    game.write("character/azurestorm.qveci",
               "Q4VX435S\nMenuName=青嵐\nMenuList=LV3\nEndFirst\npersonengname=/azure\n"
               "atkingname(5)=AS_P1=/azurestorm_p1.qvevs\natkingname(6)=AS_P2=\\sub/azurestorm_p2.qvevs\n"
               "cardjpg=/azure/card.png\npersonhp=10\npersonatk=2\npersondef=1\n");
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turns", "2", "--us", "青嵐", "--com", "青嵐"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Nothing is refused; the card picture, named the same way, is looked for under gif/ (and not
    // found: the folder has no pictures).
    EXPECT_EQ(run.err, "picture not found: \"gif\\azure\\card.png\" (" +
                           (game.root() / "gif" / "azure" / "card.png").string() + "), named by cardjpg in " +
                           (game.root() / "character" / "azurestorm.qveci").string() + ", line 8\n");
    EXPECT_NE(run.out.find("p1 here"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("p2 here"), std::string::npos) << run.out;
}

// A card-file line whose key is none but looks like one (a known key in another letter case or
// with blanks, a few letters off one, or one of a numbered family past its numbers), a card file
// saved as Windows-1252, and a card, buff or status file whose extension differs from the game's
// in letter case alone, are passed over or read as before, and each is named on stderr (the notes
// of the characters that play in the trace too).
TEST(SimDataFolders, CardFileMistakesAndExtensionsOfAnotherCaseAreNamed) {
    SimGame game;
    game.write("character/a/P1.qvevs", authorPassive("P1", "0", "\"\""));
    game.write("character/tide.qveci",
               "Q4VX435S\nMenuName=Tide\nMenuList=LV1\nEndFirst\npersonengname=a\n"
               "atkingname(2) =A2=a2.qvevs\nAtkingName(5)=P1=P1.qvevs\nPersonHP=12\n"
               "personhp=10\nfavourite=blue\n\tpersondef=3\npersondfe=2\n"
               "atkingnmae(6)=P2=p2.qvevs\natkingname(9)=P9=p9.qvevs\nTalkB11=hello\n");
    // "Éfile" and "naïve" in Windows-1252, which the Big5 reading makes "仜ile" and "na鴳e".
    game.write("character/wind.qveci",
               "Q4VX435S\nMenuName=Wind\nMenuList=LV1\nEndFirst\npersonhp=10\n"
               "personname=\xC9"
               "file\npersonpname=na\xEFve\n");
    game.write("character/storm.QVECI", "Q4VX435S\nMenuName=Storm\nMenuList=LV1\nEndFirst\npersonhp=10\n");
    game.write("Buff/tide.QVEVSBF", "Function main(n)\r\n  main = \"Tide\"\r\nEnd Function\r\n");
    game.write("CharacterActualStatus/mist.Qvevsc", "Function main(n)\r\n  main = \"Mist\"\r\nEnd Function\r\n");
    const SimGame::Run run =
        game.run({"--seed", "1", "--team", "1", "--us", "Tide", "--com", "Wind", "--turns", "1", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string card = "card file " + (game.root() / "character" / "tide.qveci").string();
    const std::string rule = "? keys are compared exactly, case included); the line is passed over";
    const std::vector<std::string> expected = {
        card + ", line 6: \"atkingname(2) \" is no key (did you mean \"atkingname(2)\"" + rule,
        card + ", line 7: \"AtkingName(5)\" is no key (did you mean \"atkingname(5)\"" + rule,
        card + ", line 8: \"PersonHP\" is no key (did you mean \"personhp\"" + rule,
        card + ", line 11: \"\\tpersondef\" is no key (did you mean \"persondef\"" + rule,
        card + ", line 12: \"persondfe\" is no key (did you mean \"persondef\"?); the line is passed over",
        card + ", line 13: \"atkingnmae(6)\" is no key (did you mean \"atkingname(6)\"?); the line is passed over",
        card +
            ", line 14: \"atkingname(9)\" is no key (its number is outside 1 to 8, \"atkingname(1)\" to "
            "\"atkingname(8)\"); the line is passed over",
        card +
            ", line 15: \"TalkB11\" is no key (its number is outside 1 to 10, \"TalkB1\" to \"TalkB10\"); the "
            "line is passed over",
        "card file " + (game.root() / "character" / "wind.qveci").string() +
            ", line 6: \"仜ile\" looks like Windows-1252 text (\"Éfile\") read as Big5, as a file that is not UTF-8 "
            "is read: save it as UTF-8",
        "script file passed over: " + (game.root() / "Buff" / "tide.QVEVSBF").string() +
            ": its extension \".QVEVSBF\" is not \".qvevsbf\" (extensions are compared exactly, case included)",
        "script file passed over: " + (game.root() / "CharacterActualStatus" / "mist.Qvevsc").string() +
            ": its extension \".Qvevsc\" is not \".qvevsc\" (extensions are compared exactly, case included)",
    };
    std::string err = "quorvel-sim: card file passed over: " + (game.root() / "character" / "storm.QVECI").string() +
                      ": its extension \".QVECI\" is not \".qveci\" (extensions are compared exactly, case included)\n";
    std::string traced;
    for (const std::string& line : expected) {
        err += line + "\n";
        traced += "| " + line + "\n";
    }
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.out.rfind(traced, 0), 0u) << run.out;
    // Passed over as before: no skill runs, and the unknown key of its own ("favourite") is no note.
    EXPECT_EQ(run.out.find("| run "), std::string::npos) << run.out;
    // Storm is still no character.
    EXPECT_EQ(game.run({"--seed", "1", "--us", "Storm"}).status, 2);
}

// A card file of many lines that are no key is named by its first 32 of them, once however many
// slots it is seated in.
TEST(SimDataFolders, ACardFileIsNamedByItsFirst32KeysThatAreNoneOnce) {
    SimGame game;
    std::string card = "Q4VX435S\nMenuName=Tide\nMenuList=LV1\nEndFirst\npersonhp=10\n";
    for (int i = 0; i < 40; ++i) card += "PersonHP=12\n";
    game.write("character/tide.qveci", card);
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "Tide", "--com", "Tide", "--turns", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.err);
    std::string line;
    std::vector<std::string> named;
    while (std::getline(lines, line))
        if (line.find("\"PersonHP\" is no key") != std::string::npos) named.push_back(line);
    ASSERT_EQ(named.size(), 32u) << run.err;
    EXPECT_NE(named.back().find(", line 37: "), std::string::npos) << named.back();
}

// A name no character has is answered with the closest names when one is close (a third of the
// longer name's characters or fewer apart), and with all of them when they are few.
TEST(SimDataFolders, AnUnknownCharacterIsAnsweredWithTheClosestNameWhenOneIsClose) {
    SimGame game;
    game.character("Tidecaller", "tide", {});
    game.character("Brasswing", "brass", {});
    game.character("金鈴", "bell", {});
    game.character("青嵐", "storm", {});
    const std::string all = "the characters are \"Brasswing\", \"Tidecaller\", \"金鈴\", \"青嵐\")\n";
    struct Case {
        const char* asked;
        std::string closest;  // what the error says before the names
    };
    for (const Case& c : {Case{"Tidecallr", "the closest is \"Tidecaller\"; "}, Case{"金鈴x", "the closest is \"金鈴\"; "},
                          Case{"Tidecaler", "the closest is \"Tidecaller\"; "}, Case{"Stormcaller", ""},
                          Case{"青", ""}, Case{"x", ""}}) {
        SCOPED_TRACE(c.asked);
        const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", c.asked});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "quorvel-sim: unknown character: \"" + std::string(c.asked) +
                               "\" (names are compared exactly; " + c.closest + all);
    }
}

// Two card files that give one MenuName are both named on stderr, with the one read wherever the
// name is chosen: the last found.
TEST(SimDataFolders, TwoFilesWithOneMenuNameAreNamedWithTheOneThatIsRead) {
    SimGame game;
    const auto says = [](const std::string& what) {
        return authorPassive("P1", "9", "\"AtkingTurnOnOff#1=BattleSendMessage#" + what + "=\"");
    };
    game.character("甲", "a", {{5, "P1", says("from a")}});
    game.character("甲", "z", {{5, "P1", says("from z")}});
    game.character("乙", "b", {});
    const std::string a = (game.root() / "character" / "a.qveci").string();
    const std::string z = (game.root() / "character" / "z.qveci").string();
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turns", "2", "--us", "甲", "--com", "乙"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "quorvel-sim: the MenuName \"甲\" is given by 2 character files: " + a + ", " + z +
                           "; wherever it is chosen, the last, " + z + ", is read\n");
    EXPECT_NE(run.out.find("\nfrom z\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("from a"), std::string::npos);
    // A name asked for that none has lists the name once.
    EXPECT_TRUE(game.run({"--seed", "1", "--team", "1", "--us", "丙"})
                    .err.ends_with("quorvel-sim: unknown character: \"丙\" (names are compared exactly; the characters "
                                   "are \"乙\", \"甲\")\n"));
}

// A script path is the character folder, the card file's folder name and the file joined: ".."
// steps that stay inside the game's folder are followed (two characters share one script so), a
// card file without a folder name has its scripts in the character folder itself, and a path that
// climbs above the game's folder is refused at the scan with why. Each played skill lights itself
// and says so from its second run.
TEST(SimDataFolders, ScriptPathsWithDotDotStepsAndWithoutAFolderAreJoinedAsWritten) {
    SimGame game;
    const auto says = [](const std::string& id) {
        return authorPassive(id, "9", "\"AtkingTurnOnOff#1=BattleSendMessage#" + id + " here=\"");
    };
    game.write("character/probe/p1.qvevs", says("PR_P1"));
    game.write("character/flat.qvevs", says("FL_P1"));
    const std::string stats = "personhp=10\npersonatk=2\npersondef=1\n";
    game.write("character/probe.qveci", "Q4VX435S\nMenuName=Probe\nMenuList=LV1\nEndFirst\npersonengname=probe\n"
                                        "atkingname(5)=PR_P1=..\\probe\\p1.qvevs\n" + stats);
    game.write("character/other.qveci", "Q4VX435S\nMenuName=Other\nMenuList=LV1\nEndFirst\npersonengname=other\n"
                                        "atkingname(5)=PR_P1=sub/../../probe/p1.qvevs\n" + stats);
    game.write("character/flat.qveci",
               "Q4VX435S\nMenuName=Flat\nMenuList=LV1\nEndFirst\natkingname(5)=FL_P1=flat.qvevs\n" + stats);
    game.write("character/up.qveci", "Q4VX435S\nMenuName=Up\nMenuList=LV1\nEndFirst\npersonengname=up\n"
                                     "atkingname(5)=UP_P1=..\\..\\..\\p1.qvevs\n" + stats);
    const std::string refused = "quorvel-sim: refused " + (game.root() / "character" / "up.qveci").string() +
                                ": level LV1, line 6 (atkingname(5)): the script path \"..\\..\\..\\p1.qvevs\" "
                                "leaves the game's folder: its \"..\" steps climb above it\n";
    for (const auto& [us, com] : {std::pair{"Probe", "Other"}, std::pair{"Flat", "Probe"}}) {
        SCOPED_TRACE(us);
        const SimGame::Run run =
            game.run({"--seed", "1", "--team", "1", "--turns", "2", "--us", us, "--com", com, "--trace"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, refused);
        EXPECT_EQ(occurrences(run.out, "done BattleSendMessage(PR_P1 here)"), std::string(us) == "Probe" ? 2u : 1u)
            << run.out;
        EXPECT_EQ(occurrences(run.out, "done BattleSendMessage(FL_P1 here)"), std::string(us) == "Flat" ? 1u : 0u);
    }
}

// A folder name longer than a file name may be is named as such, not as a path that leaves.
TEST(SimDataFolders, AFolderNameTooLongForTheSystemIsReportedAsTooLong) {
    SimGame game;
    game.character("乙", "b", {});
    game.write("character/long.qveci", "Q4VX435S\nMenuName=甲\nMenuList=LV1\nEndFirst\npersonengname=" +
                                           std::string(5000, 'x') + "\natkingname(5)=P1=p1.qvevs\npersonhp=10\n");
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙"});
    EXPECT_EQ(run.status, 3);
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report.rfind("執行階段錯誤(03-1-3[P1])：", 0), 0u) << report;
    EXPECT_NE(report.find("\n\n(75):Path/File access error: character\\xxx"), std::string::npos) << report;
    EXPECT_NE(report.find("… is too long: a name in it has 5000 bytes, more than the 255 a name may have\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("leaves"), std::string::npos) << report;
    EXPECT_LT(notes.size(), 1000u) << notes;
}

// A picture whose name is longer than the system takes is named for that, not as leaving the folder.
TEST(SimDataFolders, APictureNameTooLongForTheSystemIsNamedAsTooLong) {
    SimGame game;
    const std::string name = std::string(300, 'x') + ".png";
    game.character("甲", "a", {}, "cardjpg=a\\" + name + "\n");
    game.character("乙", "b", {});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turns", "1", "--us", "甲", "--com", "乙"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "picture not shown: \"gif\\a\\" + name + "\" is too long: a name in it has 304 bytes, more than "
                       "the 255 a name may have, named by cardjpg in " + (game.root() / "character/a.qveci").string() +
                       ", line 10\n");
}

// quorvel-sim as a player runs it, on the player's own account: folder permissions stop a player,
// not the administrator, so tests running as root run it as "nobody". Nothing when that account
// cannot run the build's quorvel-sim.
std::optional<SimGame::Run> runAsPlayer(const SimGame& game, std::vector<std::string> args) {
    args.insert(args.end(), {"--data", game.root().string()});
    if (::geteuid() != 0) return quorvel::test::runProgram(QUORVEL_SIM, args, game.root() / "sim.err");
    const std::vector<std::string> asNobody{"--reuid=65534", "--regid=65534", "--clear-groups", QUORVEL_SIM};
    std::vector<std::string> probe = asNobody;
    probe.push_back("--help");
    if (quorvel::test::runProgram("setpriv", probe, game.root() / "probe.err").status != 0) return std::nullopt;
    args.insert(args.begin(), asNobody.begin(), asNobody.end());
    return quorvel::test::runProgram("setpriv", args, game.root() / "sim.err");
}

// What the game cannot or will not read is named where refused files are: a character folder
// the player may not open among the refused card files, a script folder likewise and a script
// folder that is a link out of the game on stderr. The battle goes on without them (a script
// there that does not compile would end it).
TEST(SimDataFolders, UnreadableFoldersAndAScriptFolderLeadingOutOfTheGameAreNamed) {
    SimGame game;
    game.character("甲", "a", {});
    game.write("character/locked/lock.qveci", "Q4VX435S\nMenuName=Lock\nMenuList=LV1\nEndFirst\npersonhp=10\n");
    game.write("CharacterActualStatus/locked/broken.qvevsc", "Function main(n\r\n");
    const std::filesystem::path outside = game.root().string() + "_outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "broken.qvevsbf") << "Function main(n\r\n";
    std::filesystem::create_directory_symlink(outside, game.root() / "Buff");
    const auto locked = {game.root() / "character" / "locked", game.root() / "CharacterActualStatus" / "locked"};
    for (const auto& folder : locked) std::filesystem::permissions(folder, std::filesystem::perms::none);

    const std::string named =
        "quorvel-sim: refused " + (game.root() / "character" / "locked").string() +
        ": a folder that cannot be read (Permission denied)\n"
        "scripts not searched in " + (game.root() / "Buff").string() +
        ": it is a link that leads outside the game's folder\n"
        "scripts not searched in " + (game.root() / "CharacterActualStatus" / "locked").string() +
        ": the folder cannot be read (Permission denied)\n";
    const auto run = runAsPlayer(game, kShortBattle);
    const auto chosen = runAsPlayer(game, {"--seed", "1", "--team", "1", "--us", "Lock"});
    for (const auto& folder : locked) std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(outside);
    if (!run) GTEST_SKIP() << "the build's quorvel-sim cannot be run as another account";
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->err, named);
    EXPECT_EQ(chosen->status, 2);
    EXPECT_NE(chosen->err.find("quorvel-sim: unknown character: \"Lock\" ("), std::string::npos) << chosen->err;
}

// The report of a skill file that cannot be read names the file, missing or not a file at all.
TEST(SimDataFolders, AnUnreadableSkillFileIsNamedInTheReport) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1", authorPassive("P1", "9", "\"\"")}, {6, "P2", authorPassive("P2", "9", "\"\"")}});
    const auto p1 = game.root() / "character/a/P1.qvevs";
    const auto p2 = game.root() / "character/a/P2.qvevs";
    std::filesystem::remove(p1);
    SimGame::Run run = game.run(kShortBattle);
    EXPECT_EQ(run.status, 3);
    // With the card file's line that names it, where a slip in the name is mended.
    EXPECT_NE(run.err.find("\n\n(53):File not found: " + p1.string() + ": not a readable file (named \"P1.qvevs\" by "
                           "atkingname(5) in " + (game.root() / "character/a.qveci").string() + ", line 6)\n"),
              std::string::npos)
        << run.err;

    game.write("character/a/P1.qvevs", authorPassive("P1", "9", "\"\""));
    std::filesystem::remove(p2);
    std::filesystem::create_directory(p2);
    run = game.run(kShortBattle);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("\n\n(53):File not found: " + p2.string() + ": "), std::string::npos) << run.err;
}

// A skill script that is a link leading out of the game's folder is not read: the note names the
// file and the path it was looked for at, with why.
TEST(SimDataFolders, AScriptLinkLeadingOutOfTheGameIsNamedWithItsFile) {
    SimGame game;
    game.character("甲", "a", {{5, "P1", authorPassive("P1", "9", "\"\"")}});
    game.character("乙", "b", {});
    const std::filesystem::path outside = game.root().string() + "_outside.qvevs";
    std::filesystem::copy_file(game.root() / "character/a/P1.qvevs", outside,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(game.root() / "character/a/P1.qvevs");
    std::filesystem::create_symlink(outside, game.root() / "character/a/P1.qvevs");
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙"});
    std::filesystem::remove(outside);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(quorvel::test::splitReport(run.err).notes,
              "script error: passive skill 5 \"P1\" of side 1 slot 1 (a), file P1.qvevs: cannot be read: Path/File "
              "access error: character\\a\\P1.qvevs leads out of the game's folder through a link (error 75)\n");
}

// Card files the scan refuses are named on stderr with why, before the battle or the error that
// follows from them; a folder past the depth bound is among them.
TEST(SimDataFolders, RefusedCardFilesAreNamedWithWhy) {
    SimGame game;
    game.character("甲", "a", {});
    game.write("character/tide.qveci", "Q4VX435S \nMenuName=Tidecaller\nMenuList=LV1\nEndFirst\npersonhp=10\n");
    game.write("character/nameless.qveci", "Q4VX435S\nMenuName=\nMenuList=LV1\nEndFirst\npersonhp=10\n");
    game.write("character/tab.qveci", "Q4VX435S\t\nMenuName=Tab\nMenuList=LV1\nEndFirst\npersonhp=10\n");
    game.write("character/levels.qveci", "Q4VX435S\nMenuName=Lv\nMenuList=LV1=LV2\nEndFirst\n"
                                         "StartPerson=LV1=Lv\npersonhp=10\nEndPerson\n");
    game.write("character/lvblock.qveci", "Q4VX435S\nMenuName=Lb\nMenuList=LV1\nEndFirst\n"
                                          "StartPerson=LV1=Lb\npersonatk=1\nEndPerson\n");
    std::string utf16;  // without its byte-order mark
    for (char c : std::string("Q4VX435S\r\nMenuName=Wave\r\nMenuList=LV1\r\nEndFirst\r\npersonhp=10\r\n"))
        utf16 += std::string{c, '\0'};
    game.write("character/wave.qveci", utf16);
    // Levels past the bound the guide gives, and as many as it allows.
    std::string levels;
    for (int n = 1; n <= 1000; ++n) levels += "=L" + std::to_string(n);
    game.write("character/many.qveci", "Q4VX435S\nMenuName=Many\nMenuList" + levels + "=L0\nEndFirst\npersonhp=10\n");
    game.write("character/most.qveci", "Q4VX435S\nMenuName=Most\nMenuList" + levels + "\nEndFirst\npersonhp=10\n");
    std::string past = "character";
    for (int depth = 1; depth <= kMaxDataFolderDepth + 1; ++depth) past += "/d";
    game.write(past + "/deep.qveci", "Q4VX435S\nMenuName=Deep\nMenuList=LV1\nEndFirst\npersonhp=10\n");
    const std::string character = (game.root() / "character").string();
    const std::string refused =
        "quorvel-sim: refused " + character +
        "/levels.qveci: level LV2: no personhp line gives its maximum HP, and the file has no StartPerson=LV2=Lv "
        "block\n"
        "quorvel-sim: refused " + character +
        "/lvblock.qveci: level LV1: no personhp line gives its maximum HP, neither in its StartPerson block nor "
        "outside the blocks\n"
        "quorvel-sim: refused " + character +
        "/many.qveci: the header offers more than 1000 levels (MenuList)\n"
        "quorvel-sim: refused " +
        character +
        "/nameless.qveci: the MenuName line names no character\n"
        "quorvel-sim: refused " + character +
        "/tab.qveci: the first line is \"Q4VX435S\\t\", not \"Q4VX435S\"\n"
        "quorvel-sim: refused " +
        character +
        "/tide.qveci: the first line is \"Q4VX435S␠\", not \"Q4VX435S\"\n"
        "quorvel-sim: refused " +
        character +
        "/wave.qveci: UTF-16 text without its byte-order mark (save it as UTF-8, or as UTF-16 with "
        "the mark)\n"
        "quorvel-sim: refused " +
        (game.root() / past).string() + ": a folder more than 32 levels below \"character\"; not read\n";

    SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "Tidecaller"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, refused + "quorvel-sim: unknown character: \"Tidecaller\" (names are compared exactly; the "
                                 "characters are \"Most\", \"甲\"); 8 card files or folders were refused, named above with why\n");
    run = game.run(kShortBattle);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, refused);
    run = game.run({"--seed", "1", "--team", "1", "--turns", "2", "--us", "Most"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, refused);
}

}  // namespace
}  // namespace quorvel::scripting::testing
