// An author's slips in a card file and its scripts' bytes, as quorvel-sim tells them: a file
// refused names the line and the true cause (not the block or key the slip left out), a slip the
// readers take in silence is named with its line when its character plays, and bytes Big5 does not
// have are read as the replacement character U+FFFD with a note, as the system code page reads them.
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Ash's card file: two levels, each with its block, and its passive skill P1.
const std::string kAsh =
    "Q4VX435S\n"             // 1
    "MenuName=Ash\n"         // 2
    "MenuList=LV1=LV2\n"     // 3
    "EndFirst\n"             // 4
    "personengname=ash\n"    // 5
    "atkingname(5)=P1=P1.qvevs\n"  // 6
    "StartPerson=LV1=Ash\n"  // 7
    "personhp=10\n"          // 8
    "personatk=2\n"          // 9
    "persondef=1\n"          // 10
    "EndPerson\n"            // 11
    "StartPerson=LV2=Ash\n"  // 12
    "personhp=12\n"          // 13
    "personatk=3\n"          // 14
    "EndPerson\n"            // 15
    "TalkB1=Ready.\n";       // 16

const std::string kRule = "; levels and names are compared exactly, letter case and blanks included";

TEST(SimCardFileNotes, EachSlipIsNamedWithItsLineAndCause) {
    struct Case {
        const char* what;
        std::function<std::string(std::string)> slip;  // Ash's card file with the slip
        std::string said;  // stderr, {card} the card file's path; the battle plays on unless it says
        int status = 0;
    };
    const std::string refused = "quorvel-sim: refused {card}: ";
    const std::string unknown =
        "quorvel-sim: unknown character: \"Ash\" (names are compared exactly; the characters are \"Bo\"); 1 card "
        "file or folder was refused, named above with why\n";
    const std::string blank = "\xE2\x90\xA0";
    const std::vector<Case> cases = {
        // Refusals that blamed the block or the MenuName line the slip left out.
        {"a block without its EndPerson", [](std::string t) { return replaced(t, "persondef=1\nEndPerson\n", "persondef=1\n"); },
         refused + "level LV2: no personhp line gives its maximum HP, neither in its StartPerson block nor outside the "
                   "blocks; line 11: \"StartPerson=LV2=Ash\" stands inside the block opened at line 7, which no "
                   "EndPerson closes before it (blocks do not nest): wherever that block is passed over, this one is "
                   "passed over with it, up to the next EndPerson, so level LV2 reads nothing of its block (put "
                   "EndPerson before line 11)\n" + unknown,
         2},
        {"a MenuName with a blank at its end", [](std::string t) { return replaced(t, "MenuName=Ash\n", "MenuName=Ash \n"); },
         refused + "level LV1: no personhp line gives its maximum HP, and the file has no StartPerson=LV1=Ash  block; "
                   "line 7: \"StartPerson=LV1=Ash\" is no block of the MenuName \"Ash \" (line 2): \"Ash\" differs "
                   "from it in blanks alone" + kRule + "\n" + unknown,
         2},
        {"a MenuList ending with \"=\"", [](std::string t) { return replaced(t, "LV1=LV2\n", "LV1=LV2=\n"); },
         refused + "level \"\": no personhp line gives its maximum HP, and the file has no StartPerson==Ash block; line 3 "
                   "(MenuList) offers an empty level: an \"=\" ends the line, or two stand in a row\n" + unknown,
         2},
        {"a block's level in another letter case", [](std::string t) { return replaced(t, "=LV2=Ash", "=lv2=Ash"); },
         refused + "level LV2: no personhp line gives its maximum HP, and the file has no StartPerson=LV2=Ash block; "
                   "line 12: \"StartPerson=lv2=Ash\" is no block of level \"LV2\" (offered on line 3): \"lv2\" differs "
                   "from it in letter case alone" + kRule + "\n" + unknown,
         2},
        {"a block's name in another letter case", [](std::string t) { return replaced(t, "=LV1=Ash", "=LV1=ash"); },
         refused + "level LV1: no personhp line gives its maximum HP, and the file has no StartPerson=LV1=Ash block; "
                   "line 7: \"StartPerson=LV1=ash\" is no block of the MenuName \"Ash\" (line 2): \"ash\" differs "
                   "from it in letter case alone" + kRule + "\n" + unknown,
         2},
        // The mark shows escaped, as a control character does, in every note.
        {"a U+FEFF before MenuName", [](std::string t) { return replaced(t, "MenuName", "\xEF\xBB\xBFMenuName"); },
         refused + "the header needs exactly one MenuName line, and has none; line 2: \"\\uFEFFMenuName\" is no key "
                   "(did you mean \"MenuName\"? keys are compared exactly, case included; \\uFEFF is a byte-order "
                   "mark (U+FEFF), which an editor may leave in a file and which shows as nothing); the line is passed "
                   "over\n" + unknown,
         2},
        {"a key with a blank before its \"=\"", [](std::string t) { return replaced(t, "personhp=10", "personhp =10"); },
         refused + "level LV1: no personhp line gives its maximum HP, neither in its StartPerson block nor outside the "
                   "blocks; line 8: \"personhp \" is no key (did you mean \"personhp\"? keys are compared exactly, case "
                   "included); the line is passed over\n" + unknown,
         2},
        // Slips the readers take in silence, named when the character plays.
        {"numbers that are none", [](std::string t) {
             return replaced(replaced(t, "personatk=3\n", "personatk=three\npersondef=2,5\n"), "TalkB1", "persontg=12ab\nTalkB1");
         },
         "card file {card}, line 14: personatk \"three\" is no whole number: it is read as 0\n"
         "card file {card}, line 15: persondef \"2,5\" is no whole number: it is read as 2\n"
         "card file {card}, line 17: persontg \"12ab\" is not six digits from 0 to 7, one for each event-card slot: "
         "slots 3, 4, 5, 6 get no colour\n"},
        {"one skill in two slots", [](std::string t) { return t + "atkingname(6)=P1=P1.qvevs\n"; },
         "card file {card}, line 17: atkingname(6) gives the skill \"P1\", which atkingname(5) gives too (line 6): the "
         "character has it in both slots, and both run\n"},
        {"a U+FEFF before a key of a character that plays",
         [](std::string t) { return t + "\xEF\xBB\xBFpersondef=1\n"; },
         "card file {card}, line 17: \"\\uFEFFpersondef\" is no key (did you mean \"persondef\"? keys are compared "
         "exactly, case included; \\uFEFF is a byte-order mark (U+FEFF), which an editor may leave in a file and which "
         "shows as nothing); the line is passed over\n"},
        {"an empty level offered", [](std::string t) { return replaced(t, "LV1=LV2\n", "LV1=LV2=\n") + "personhp=9\n"; },
         "quorvel-sim: card file {card}, line 3: MenuList offers an empty level (an \"=\" ends the line, or two stand "
         "in a row)\n"
         // The runner plays the last level offered: the empty one.
         "card file {card}, level \"\": the file has no StartPerson==Ash block, and personatk and persondef stand only "
         "in StartPerson blocks: at this level they are empty (the level plays with the lines outside the blocks "
         "alone)\n"},
        // A script file's name with a blank at its end, and one that is not there: both found by the
        // card file's line that names them.
        {"a script file with a blank at its end", [](std::string t) { return replaced(t, "P1.qvevs", "P1.qvevs "); },
         "card file {card}, line 6: the script file \"P1.qvevs \" of atkingname(5) has a blank at an end, which is part "
         "of its name\n"
         "script error: passive skill 5 \"P1\" of side 1 slot 1 (ash), file {root}/character/ash/P1.qvevs : cannot be "
         "read: File not found: not a readable file (named \"P1.qvevs \" by atkingname(5) in {card}, line 6) (error "
         "53)\n"
         "執行階段錯誤(03-1-3[P1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(53):File not found: "
         "{root}/character/ash/P1.qvevs : not a readable file (named \"P1.qvevs \" by atkingname(5) in {card}, line "
         "6)\n",
         3},
        {"a script file that is not there", [](std::string t) { return replaced(t, "P1.qvevs", "P2.qvevs"); },
         "script error: passive skill 5 \"P1\" of side 1 slot 1 (ash), file {root}/character/ash/P2.qvevs: cannot be "
         "read: File not found: not a readable file (named \"P2.qvevs\" by atkingname(5) in {card}, line 6) (error "
         "53)\n"
         "執行階段錯誤(03-1-3[P1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(53):File not found: "
         "{root}/character/ash/P2.qvevs: not a readable file (named \"P2.qvevs\" by atkingname(5) in {card}, line 6)\n",
         3},
        // A byte Big5 does not have: the character plays, its line read with U+FFFD for it.
        {"a talk line saved as Windows-1252", [](std::string t) { return replaced(t, "Ready.", "Caf\xE9 time."); },
         "card file {card}, read as Big5, line 16 holds bytes Big5 does not have, each read as \"\xEF\xBF\xBD\" (saved "
         "as Windows-1252? save it as UTF-8)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimGame game;
        game.character("Ash", "ash", {{5, "P1", authorPassive("P1", "0", "\"\"")}});
        game.character("Bo", "bo", {});
        game.write("character/ash.qveci", c.slip(kAsh));
        const std::string card = (game.root() / "character" / "ash.qveci").string();
        const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turns", "2", "--us", "Ash", "--com", "Bo"});
        const std::string said = replaced(replaced(c.said, "{card}", card), "{root}", game.root().string());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, said);
    }
}

// A refusal is no file "not found": with every card file refused, the runner says how many were.
TEST(SimCardFileNotes, WithEveryFileRefusedTheirCountIsSaid) {
    SimGame game;
    game.write("character/ash.qveci", replaced(kAsh, "MenuName", "MenuNmae"));
    game.write("character/bo.qveci", "Q4VX435S\nMenuName=Bo\n");
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.ends_with("quorvel-sim: no character file under " + (game.root() / "character").string() +
                                  " could be read: 2 card files or folders were refused, named above with why\n"))
        << run.err;
}

// A byte Big5 does not have in a script: in a comment or a message the script runs with U+FFFD
// there and a note names the line; in code it is a file that cannot be read, as before.
TEST(SimCardFileNotes, AScriptsStrayByteStopsItOnlyInItsCode) {
    struct Case {
        const char* what;
        std::string script;
        std::string said;
        int status;
    };
    const std::string p1 = authorPassive("P1", "0", "\"AtkingTurnOnOff#1=BattleSendMessage#Caf\xE9 time=\"");
    const std::string note = "script note: passive skill 5 \"P1\" of side 1 slot 1 (ash), file {file}: read as Big5, ";
    const std::string saved = "holds bytes Big5 does not have, each read as \"\xEF\xBF\xBD\" (saved as Windows-1252? "
                              "save it as UTF-8)\n";
    const std::vector<Case> cases = {
        {"in a comment", "' Caf\xE9 skill\r\n" + authorPassive("P1", "0", "\"\""), note + "line 1 " + saved, 0},
        {"in a Rem comment", "Rem Caf\xE9 skill\r\n" + authorPassive("P1", "0", "\"\""), note + "line 1 " + saved, 0},
        {"in a message", p1, note + "line 10 " + saved, 0},
        {"in code", replaced(authorPassive("P1", "0", "\"\""), "Function passive(", "Function passiv\xE9("),
         "script error: passive skill 5 \"P1\" of side 1 slot 1 (ash), file {file}: cannot be read: File cannot be "
         "read as text: text is neither UTF-8, UTF-16 nor Big5: read as Big5, line 9 holds bytes Big5 does not have "
         "(saved as Windows-1252? save it as UTF-8) (error 6001)\n"
         "執行階段錯誤(03-1-3[P1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(6001):File cannot be read as text: "
         "{file}: text is neither UTF-8, UTF-16 nor Big5: read as Big5, line 9 holds bytes Big5 does not have (saved "
         "as Windows-1252? save it as UTF-8)\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimGame game;
        game.character("Ash", "ash", {{5, "P1", c.script}});
        game.character("Bo", "bo", {});
        const SimGame::Run run =
            game.run({"--seed", "1", "--team", "1", "--turns", "2", "--us", "Ash", "--com", "Bo", "--trace"});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, replaced(c.said, "{file}", (game.root() / "character" / "ash" / "P1.qvevs").string()));
    }
}

}  // namespace
}  // namespace quorvel::scripting::testing
