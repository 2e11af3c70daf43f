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

TEST(SimCardFileNotes, EachSlipIsNamedWithItsLineAndCause) {
    struct Case {
        const char* what;
        std::function<std::string(std::string)> slip;  // Ash's card file with the slip
        std::string said;  // stderr, {card} the card file's path; the battle plays on unless it says
        int status = 0;
    };
    const std::vector<Case> cases = {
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
