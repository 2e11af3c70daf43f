// An author's mistakes as quorvel-sim prints them: the report the game's dialog shows, and before
// it, on standard error and in the trace, a note that names the script, its file and what went
// wrong where the report cannot (the line, the piece of the list).
#include <functional>
#include <optional>
#include <sstream>

#include "../support/PicturelessGame.h"
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

// The entry function of a status whose runs do nothing.
const std::string kNoStatusRun =
    "Function ActualStatus(oNs, person, pages, tot, bf, bs, vsF, vsS, pt, stage)\r\n ActualStatus = \"\"\r\nEnd "
    "Function\r\n";

const std::vector<std::string> kBattle = {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "3"};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A buff whose script answers `list` at 72, when it is added.
std::string guardBuff(const std::string& list) {
    return "Function main(n)\r\n"
           " If n = 1 Then main = \"Guard\"\r\n"
           " If n = 2 Then main = \"72\"\r\n"
           "End Function\r\n"
           "Function buff(oNs, tot, vsF, vsS, num, pt, stage)\r\n"
           " buff = " +
           list +
           "\r\n"
           "End Function\r\n";
}

// 甲's card file as SimGame writes it with P1, its levels offered and `lines` before its block.
std::string cardFileOfA(const std::string& levels, const std::string& lines) {
    return "Q4VX435S\nMenuName=甲\nMenuList=" + levels + "\nEndFirst\npersonengname=a\natkingname(5)=P1=P1.qvevs\n" +
           lines + "StartPerson=LV1=甲\npersonhp=10\npersonatk=2\npersondef=1\nEndPerson\n";
}

// A mistake that leaves something out of the battle, or ends it, is told on stderr and in the
// trace: a report with its note before it (the battle ends with status 3), or notes alone, each
// once however often the battle comes to it (the battle goes on).
TEST(SimNotes, EveryMistakeIsNamedWithItsScriptFileAndWhatWentWrong) {
    struct Case {
        const char* what;
        std::string playerPassive;  // P1's list (a VBScript expression), or its whole script
        std::function<void(SimGame&)> more;
        std::string report;  // how the report begins; empty: the battle goes on
        std::string note;    // {root} for the game folder; a line each
        // What the match's end says of the mistakes that came more than once ("…: 3 times this
        // match (told once, above)"), a line each; none: not looked at.
        std::optional<std::string> counted = std::nullopt;
    };
    const std::string p1 = "passive skill 5 \"P1\" of side 1 slot 1 (a), file {root}/character/a/P1.qvevs: ";
    const std::string lit = "\"AtkingTurnOnOff#1=";
    // A status that answers `list` when it is given, listening to `codes`.
    const auto mist = [](const std::string& codes, const std::string& list) {
        return [=](SimGame& g) {
            g.write("CharacterActualStatus/mist.qvevsc",
                    "Function main(n)\r\n If n = 1 Then main = \"Mist\"\r\n If n = 2 Then main = \"" + codes +
                        "\"\r\nEnd Function\r\nFunction ActualStatus(oNs, person, pages, tot, bf, bs, vsF, vsS, pt, "
                        "stage)\r\n ActualStatus = \"" + list + "\"\r\nEnd Function\r\n");
        };
    };
    // Command 2 of P1's list at 0, after its lighting command, refused for `why`.
    const auto refused = [&](const std::string& command, const std::string& why) {
        return "script note: " + p1 + "at event 0, command 2 of its list, \"" + command + "\", was skipped: " + why +
               "; the whole list: \"AtkingTurnOnOff#1=" + command + "=\"";
    };
    // P1 lit at 0, answering `list` at the dice's start (13) alone.
    const auto whereDiceStart = [](const std::string& list) {
        return authorPassive("P1", "0#13", "listAt(oNs)",
                             "Function listAt(e)\r\n  listAt = \"AtkingTurnOnOff#1=\"\r\n  If e = 13 Then listAt = \"" +
                                 list + "\"\r\nEnd Function\r\n");
    };
    // Command 2 of P1's list at 0, after its lighting command, told `what`.
    const auto noted = [&](const std::string& command, const std::string& what) {
        return "script note: " + p1 + "at event 0, command 2 of its list, \"" + command + "\", " + what +
               "; the whole list: \"AtkingTurnOnOff#1=" + command + "=\"";
    };
    // What the match's end says of P1's mistake told once that came `times` times.
    const auto counted = [&](const std::string& what, int times) {
        return "script note: " + p1.substr(0, p1.size() - 2) + ": " + what + ": " + std::to_string(times) +
               " times this match (told once, above)\n";
    };
    const std::string aiScoreWhat =
        "at event 0, command 2 of its list, \"EventActiveAIScore#1,1\", is no command: \"EventActiveAIScore\" is read "
        "only in an active skill's answer to the computer's question at 99, never in a list the battle carries out";
    // P1 lit at 0, answering `list` at the totals' reckoning (45) alone.
    const auto whereTotals = [](const std::string& list) {
        return authorPassive("P1", "0#45", "listAt(oNs)",
                             "Function listAt(e)\r\n  listAt = \"AtkingTurnOnOff#1=\"\r\n  If e = 45 Then listAt = \"" +
                                 list + "\"\r\nEnd Function\r\n");
    };
    // A name that is no command's as command 2 of P1's list at 0, `near` the name it comes closest
    // to: P1's first run, not lit, passes over it with a note; once lit, its run ends the battle.
    const auto noCommand = [&](const std::string& command, const std::string& name, const std::string& near,
                               const std::string& list) {
        const std::string what = "at event 0, command 2 of its list, \"" + command + "\", is no command: \"" + name +
                                 "\" is none of the 51 names (did you mean \"" + near + "\"? names are compared exactly)";
        const std::string whole = "; the whole list: \"" + list + "\"";
        return "script note: " + p1 + what +
               "; the skill is not lit, so its list was passed over, but where a list is carried out this name ends "
               "the battle with a report" +
               whole + "\ncommand error: " + p1 + what + whole;
    };
    const std::vector<Case> cases = {
        {"an error in the entry function", "1 / 0", nullptr, "執行階段錯誤(03-2-2[2-5])：",
         "script error: " + p1 + "passive at event 0, line 10: Division by zero (error 11)"},
        {"an error in main(2) during the battle", authorPassive("P1", "\" & 1 / 0 & \"", "\"\""), nullptr,
         "執行階段錯誤(03-2-1[1-0-P1])：",
         "script error: " + p1 + "main(2) at event 0, line 4: Division by zero (error 11)"},
        {"a card back answer without its pieces", "\"\"",
         [](SimGame& g) {
             g.character("乙", "b", {{1, "C1", replaced(authorActive("C1", "9", "\"\""), "any#123", "any")}});
         },
         "執行階段錯誤(03-1-4[2,1])：",
         "script error: active skill 1 \"C1\" of side 2 slot 1 (b), file {root}/character/b/C1.qvevs: main(5): "
         "answered \"any\", but the card back takes 2 pieces of it, separated by \"#\""},
        {"an error in a buff", lit + "PersonAddBuff#2,1,Guard,1,2=\"",
         [](SimGame& g) { g.write("Buff/guard.qvevsbf", guardBuff("1 / 0")); }, "執行階段錯誤(03-2-2[3-Guard])：",
         "script error: buff \"Guard\" of side 2 slot 1 (b), file {root}/Buff/guard.qvevsbf: buff at event 72, line "
         "6: Division by zero (error 11)"},
        {"an error in a status's main(3) while it is given", lit + "PersonAddActualStatus#2,1,Mist,2=\"",
         [](SimGame& g) {
             g.write("CharacterActualStatus/mist.qvevsc",
                     "Function main(n)\r\n If n = 1 Then main = \"Mist\"\r\n If n = 3 Then main = 1 / 0\r\nEnd "
                     "Function\r\n" + kNoStatusRun);
         },
         "執行階段錯誤(04-0-PersonAddActualStatus-1)：",
         "command error: " + p1 +
             "at event 0, command 2 of its list, \"PersonAddActualStatus#2,1,Mist,2\", failed "
             "at its step 1, in actual status \"Mist\" of side 2 slot 1 (b), file "
             "{root}/CharacterActualStatus/mist.qvevsc: main(3) at "
             "event 0, line 3: Division by zero (error 11); the whole list: "
             "\"AtkingTurnOnOff#1=PersonAddActualStatus#2,1,Mist,2=\""},
        {"an \"=\" inside a message", "\"BattleSendMessage#a=b=\"", nullptr,
         "執行階段錯誤(04-0-Run-CommadNotFound[b]-0)：",
         "command error: " + p1 +
             "at event 0, command 2 of its list, \"b\", has no \"#\" (if the command before it has an \"=\" "
             "inside a field, that \"=\" ended it there): a command is written NAME#FIELDS= (with its \"#\" also "
             "when it takes no fields), and no field may hold \"=\" or \"#\"; the whole list: "
             "\"BattleSendMessage#a=b=\""},
        {"an empty command", lit + "=\"", nullptr, "執行階段錯誤(04-0-Run-CommadNotFound[an empty command",
         "command error: " + p1 +
             "at event 0, command 2 of its list, \"\", is empty (two \"=\" in a row, or one at "
             "the start): a command is written NAME#FIELDS= (with its \"#\" also when it takes no fields), and no "
             "field "
             "may hold \"=\" or \"#\"; the whole list: \"AtkingTurnOnOff#1==\""},
        {"a command without its \"#\"", lit + "PersonAddBuff#2,1,Guard,1,2=\"",
         [](SimGame& g) { g.write("Buff/guard.qvevsbf", guardBuff("\"BuffTurnEnd=\"")); },
         "執行階段錯誤(04-72-Run-CommadNotFound[BuffTurnEnd]-0)：",
         "command error: buff \"Guard\" of side 2 slot 1 (b), file {root}/Buff/guard.qvevsbf: at event 72, command 1 "
         "of its list, \"BuffTurnEnd\", has no \"#\": a command is written NAME#FIELDS= (with its \"#\" also when it "
         "takes no fields), and no field may hold \"=\" or \"#\"; the whole list: \"BuffTurnEnd=\""},
        {"an unknown command", lit + "battleSendMessage#x=\"", nullptr,
         "執行階段錯誤(04-0-Run-CommadNotFound[battleSendMessage]-0)：",
         noCommand("battleSendMessage#x", "battleSendMessage", "BattleSendMessage",
                   "AtkingTurnOnOff#1=battleSendMessage#x=")},
        {"a misspelt command", lit + "PersonAddBuf#2,1,Guard,1,2=\"", nullptr,
         "執行階段錯誤(04-0-Run-CommadNotFound[PersonAddBuf]-0)：",
         noCommand("PersonAddBuf#2,1,Guard,1,2", "PersonAddBuf", "PersonAddBuff",
                   "AtkingTurnOnOff#1=PersonAddBuf#2,1,Guard,1,2=")},
        {"a top-level run-time error", "Dim x\r\nx = 1 / 0\r\n" + authorPassive("P1", "0", "\"\""), nullptr,
         "執行階段錯誤(03-1-3[P1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero\n",
         "script error: " + p1 + "top-level code failed, line 2: Division by zero (error 11)"},
        // A word where a number belongs: the note names the field and what it was read as.
        {"a word in a field read whole as a number", lit + "PersonBloodControl#2,two,1,3=\"", nullptr,
         "執行階段錯誤(04-0-PersonBloodControl-1)：",
         "command error: " + p1 +
             "at event 0, command 2 of its list, \"PersonBloodControl#2,two,1,3\", failed at its step 1: Type "
             "mismatch (error 13), field 2 \"two\" is no number; the whole list: "
             "\"AtkingTurnOnOff#1=PersonBloodControl#2,two,1,3=\""},
        {"a word read as no target side", lit + "PersonResurrect#two,1=\"", nullptr,
         "執行階段錯誤(04-0-PersonResurrect-1)：",
         "command error: " + p1 +
             "at event 0, command 2 of its list, \"PersonResurrect#two,1\", failed at its step 1: the target side "
             "is neither 1 nor 2 (error 5), field 1 \"two\" read as 0; the whole list: "
             "\"AtkingTurnOnOff#1=PersonResurrect#two,1=\""},
        // The reports of turns below 1 are the commands' own: they say nothing of why.
        {"a buff of no turns", lit + "PersonAddBuff#2,1,Guard,1,0=BattleSendMessage#x=\"",
         [](SimGame& g) { g.write("Buff/guard.qvevsbf", guardBuff("\"\"")); },
         "執行階段錯誤(04-0-PersonAddBuff-1)：\n指令於執行時發生錯誤。\n\n(0):\n",
         "command error: " + p1 +
             "at event 0, command 2 of its list, \"PersonAddBuff#2,1,Guard,1,0\", has \"0\" for its turns (field 5): "
             "turns must be 1 or more; the whole list: "
             "\"AtkingTurnOnOff#1=PersonAddBuff#2,1,Guard,1,0=BattleSendMessage#x=\""},
        {"a buff whose turns are no number", lit + "PersonAddBuff#2,1,Guard,1,x2=\"",
         [](SimGame& g) { g.write("Buff/guard.qvevsbf", guardBuff("\"\"")); },
         "執行階段錯誤(04-0-PersonAddBuff-1)：\n指令於執行時發生錯誤。\n\n(0):\n",
         "command error: " + p1 +
             "at event 0, command 2 of its list, \"PersonAddBuff#2,1,Guard,1,x2\", has \"x2\" for its turns (field 5): "
             "turns must be 1 or more; the whole list: \"AtkingTurnOnOff#1=PersonAddBuff#2,1,Guard,1,x2=\""},
        {"a status of turns below 0", lit + "PersonAddActualStatus#2,1,Mist,-2=\"", nullptr,
         "執行階段錯誤(04-0-PersonAddActualStatus-1)：\n指令於執行時發生錯誤。\n\n(0):\n",
         "command error: " + p1 +
             "at event 0, command 2 of its list, \"PersonAddActualStatus#2,1,Mist,-2\", has \"-2\" for its turns "
             "(field 4): turns must be 1 or more; the whole list: "
             "\"AtkingTurnOnOff#1=PersonAddActualStatus#2,1,Mist,-2=\""},
        // The report's first line shows the line break of a list joined with vbCrLf escaped too.
        {"a command name that runs over lines", lit + "\" & vbCrLf & \"PersonAddActualStatus#2,1,Mist,2=\"", nullptr,
         "執行階段錯誤(04-0-Run-CommadNotFound[\\r\\nPersonAddActualStatus]-0)：\n指令於執行時發生錯誤。\n\n(0):\n",
         noCommand("\\r\\nPersonAddActualStatus#2,1,Mist,2", "\\r\\nPersonAddActualStatus", "PersonAddActualStatus",
                   "AtkingTurnOnOff#1=\\r\\nPersonAddActualStatus#2,1,Mist,2=")},
        {"a script saved as UTF-16 without its byte-order mark", "\"\"",
         [](SimGame& g) {
             std::string utf16;
             for (const char c : authorPassive("P1", "0", "\"\"")) utf16 += std::string{c, '\0'};
             g.write("character/a/P1.qvevs", utf16);
         },
         "執行階段錯誤(03-1-3[P1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(6001):File cannot be read as text: ",
         "script error: " + p1 +
             "cannot be read: File cannot be read as text: UTF-16 text without its byte-order mark (save it as UTF-8, "
             "or as UTF-16 with the mark) (error 6001)"},
        // What the battle leaves out: the battle goes on without it.
        // Misspelt, the lighting command leaves its skill dark: every list of it is passed over.
        {"a misspelt name in a list passed over unread", "\"AtkingTurnOnOf#1=BattleSendMessage#x=\"", nullptr, "",
         "script note: " + p1 +
             "at event 0, command 1 of its list, \"AtkingTurnOnOf#1\", is no command: \"AtkingTurnOnOf\" is none of "
             "the 51 names (did you mean \"AtkingTurnOnOff\"? names are compared exactly); the skill is not lit, so "
             "its list was passed over, but where a list is carried out this name ends the battle with a report; the "
             "whole list: \"AtkingTurnOnOf#1=BattleSendMessage#x=\""},
        {"pictures of a cut-in outside the game's folder",
         lit + "AtkingStartPlay#..\\..\\gif\\x.png,\\\\server\\x.png=\"", nullptr, "",
         "picture not shown: \"..\\..\\gif\\x.png\" leaves the game's folder: its \"..\" steps climb above it, named "
         "by AtkingStartPlay of " + p1.substr(0, p1.size() - 2) + "\n"
         "picture not shown: \"\\\\server\\x.png\" names a drive or a share, named by AtkingStartPlay of " +
             p1.substr(0, p1.size() - 2)},
        {"a status's look outside the game's folder", lit + "PersonAddActualStatus#2,1,Mist,2=\"",
         mist("74", "EventAddActualStatusData#C:\\big.png,gif\\mini.png,gif\\shadow.png,gif\\strip.png,0,0,0,0="), "",
         "picture not found: \"gif\\mini.png\" ({root}/gif/mini.png)\n"
         "picture not found: \"gif\\shadow.png\" ({root}/gif/shadow.png)\n"
         "picture not found: \"gif\\strip.png\" ({root}/gif/strip.png)\n"
         "picture not shown: \"C:\\big.png\" names a drive or a share"},
        {"a card file's picture name with a blank at its end", "\"\"",
         [](SimGame& g) { g.write("character/a.qveci", cardFileOfA("LV1", "personbig=a\\big.png \n")); }, "",
         "picture not found: \"gif\\a\\big.png \" ({root}/gif/a/big.png ), named by personbig in "
         "{root}/character/a.qveci, line 7"},
        {"a level without its StartPerson block", "\"\"",
         [](SimGame& g) { g.write("character/a.qveci", cardFileOfA("LV1=LV2", "personhp=9\n")); }, "",
         "card file {root}/character/a.qveci, level LV2: the file has no StartPerson=LV2=甲 block, and personatk and "
         "persondef stand only in StartPerson blocks: at this level they are empty (the level plays with the lines "
         "outside the blocks alone)"},
        {"a status that listens to no event it hears", lit + "PersonAddActualStatus#2,1,Mist,2=\"", mist("99", ""), "",
         "actual status never runs: actual status \"Mist\" of side 2 slot 1 (b), file "
         "{root}/CharacterActualStatus/mist.qvevsc: its main(2) answers \"99\", and none of its events comes to an "
         "actual status (99 asks active skills alone)"},
        {"a buff that listens to no event it hears", "\"\"",
         [](SimGame& g) {
             g.write("Buff/guard.qvevsbf", replaced(guardBuff("\"BattleSendMessage#x=\""), "main = \"72\"",
                                                    "main = \"74#75#62\""));
         },
         "",
         "buff never runs: buff \"Guard\", file {root}/Buff/guard.qvevsbf: its main(2) answers \"74#75#62\", and none "
         "of its events comes to a buff (61 and 62 answer only the script whose own AtkingStartPlay or "
         "BattleStartDice raised them, in a run at another event; 74 and 75 come to the actual status given or "
         "ending alone)"},
        // A skill that gives a buff again at every buff given: its list at 76 keeps raising the
        // buff's 72, and 76 after it.
        {"events nested past the limit",
         authorPassive("P1", "0#76", "\"AtkingTurnOnOff#1=PersonAddBuff#1,1,Guard,1,3=\""),
         [](SimGame& g) { g.write("Buff/guard.qvevsbf", guardBuff("\"\"")); }, "",
         "event 72 runs no script: events nest at most 10 deep, and this one is 11 deep, raised by " + p1 +
             "at event 76, command 2 of its list, \"PersonAddBuff#1,1,Guard,1,3\""},
        // Commands the battle refuses for what the list wrote: skipped as before, and each told once
        // however often the list comes (0 comes at every deal).
        {"a command at an event where it does not run", lit + "PersonTotalDiceControl#1,1,2=\"", nullptr, "",
         refused("PersonTotalDiceControl#1,1,2", "not at this event")},
        {"a cut-in at the dice's start", whereDiceStart("AtkingStartPlay#0,0="), nullptr, "",
         "script note: " + p1 +
             "at event 13, command 1 of its list, \"AtkingStartPlay#0,0\", was skipped: not at this event; the whole "
             "list: \"AtkingStartPlay#0,0=\""},
        {"a command of too many fields", lit + "PersonTotalDiceControl#1,1,2,3=\"", nullptr, "",
         refused("PersonTotalDiceControl#1,1,2,3",
                 "takes 3 field(s), not 4: \",\" separates the fields, so no field can hold one")},
        {"a comma inside a message", lit + "BattleSendMessage#Hello, world=\"", nullptr, "",
         refused("BattleSendMessage#Hello, world",
                 "takes 1 field(s), not 2: \",\" separates the fields, so no field can hold one")},
        {"a command given no field", lit + "BattleDeckShuffle#=\"", nullptr, "",
         refused("BattleDeckShuffle#",
                 "takes 1 field(s), not 0: nothing follows its \"#\", and a command that takes a value it does not "
                 "use is given one all the same (BattleDeckShuffle#0=)")},
        {"a buff no buff script answers", lit + "PersonAddBuff#2,1,Guad,1,2=\"",
         [](SimGame& g) { g.write("Buff/guard.qvevsbf", guardBuff("\"\"")); }, "",
         refused("PersonAddBuff#2,1,Guad,1,2", "no buff script is named \"Guad\" (did you mean \"Guard\"?)")},
        {"a buff named in another letter case", lit + "PersonAddBuff#2,1,guard,1,2=\"",
         [](SimGame& g) { g.write("Buff/guard.qvevsbf", guardBuff("\"\"")); }, "",
         refused("PersonAddBuff#2,1,guard,1,2",
                 "no buff script is named \"guard\": \"Guard\" differs from it in letter case alone (names are "
                 "compared exactly, case included)")},
        {"a buff removed that no buff script answers", lit + "PersonRemoveBuffSelect#2,1,Gard=\"",
         [](SimGame& g) { g.write("Buff/guard.qvevsbf", guardBuff("\"\"")); }, "",
         refused("PersonRemoveBuffSelect#2,1,Gard",
                 "the target holds no buff \"Gard\"; no buff script is named \"Gard\" (did you mean \"Guard\"?)")},
        {"a status no status script answers", lit + "PersonAddActualStatus#2,1,mist,2=\"", mist("74", ""), "",
         refused("PersonAddActualStatus#2,1,mist,2",
                 "no actual-status script is named \"mist\": \"Mist\" differs from it in letter case alone (names "
                 "are compared exactly, case included)")},
        {"a status's end given by a skill", lit + "ActualStatusEnd#0=\"", nullptr, "",
         refused("ActualStatusEnd#0", "only an actual status may")},
        // Commands taken that change nothing for a value they never take, or whose text loses a
        // part: told once, and at the match's end how often they came (0 comes at every deal).
        {"a second \"#\" in a message", lit + "BattleSendMessage#Combo #2=\"", nullptr, "",
         noted("BattleSendMessage#Combo #2",
               "lost the text after its second \"#\", \"2\": \"#\" ends a command's fields, so no field can hold one"),
         counted("\"BattleSendMessage\" lost the text after its second \"#\"", 2)},
        {"a damage below 0", lit + "PersonBloodControl#2,1,1,-2=\"", nullptr, "",
         noted("PersonBloodControl#2,1,1,-2", "had no effect: a damage below 0 deals nothing, and raises no event 46"),
         counted("\"PersonBloodControl\" had no effect: a damage below 0 deals nothing, and raises no event 46", 2)},
        {"a heal below 0", lit + "PersonBloodControl#1,1,2,-2=\"", nullptr, "",
         noted("PersonBloodControl#1,1,2,-2",
               "was carried out, but a heal below 0 heals nothing, unless a script at event 48 changes it")},
        {"a draw of mode 3", lit + "AtkingDrawCards#1,3,2=\"", nullptr, "",
         noted("AtkingDrawCards#1,3,2", "had no effect: mode 3 is neither 1 nor 2")},
        {"a draw of -1 cards", lit + "AtkingDrawCards#1,1,-1=\"", nullptr, "",
         noted("AtkingDrawCards#1,1,-1", "had no effect: a count of -1 draws no card")},
        {"a distance 4", lit + "BattleMoveControl#4=\"", nullptr, "",
         noted("BattleMoveControl#4", "had no effect: distance 4 is not 1, 2 or 3")},
        {"a turn moved past any bound", lit + "BattleTurnControl#1,100=\"", nullptr, "",
         noted("BattleTurnControl#1,100", "had no effect: an amount of 100 takes any turn outside 1 to 3")},
        {"a word for on", "\"AtkingTurnOnOff#on=\"", nullptr, "",
         "script note: " + p1 +
             "at event 0, command 1 of its list, \"AtkingTurnOnOff#on\", had no effect: 0 is neither on (1) nor off "
             "(2) (field 1 \"on\" read as 0); the whole list: \"AtkingTurnOnOff#on=\"",
         counted("\"AtkingTurnOnOff\" had no effect: 0 is neither on (1) nor off (2)", 3)},
        {"a totals step whose value is no number", whereTotals("EventTotalDiceChange#1,1,x="), nullptr, "",
         "script note: " + p1 +
             "at event 45, command 1 of its list, \"EventTotalDiceChange#1,1,x\", was carried out, but its value \"x\" "
             "is no number: the totals pass the step over; the whole list: \"EventTotalDiceChange#1,1,x=\""},
        // A division by 0 ends the battle with the command's report, for a step of the totals as
        // for a total changed at once.
        {"a totals step dividing by 0", whereTotals("EventTotalDiceChange#1,5,0="), nullptr,
         "執行階段錯誤(04-45-EventTotalDiceChange-1)：\n指令於執行時發生錯誤。\n\n(11):Division by zero\n",
         "command error: " + p1 +
             "at event 45, command 1 of its list, \"EventTotalDiceChange#1,5,0\", failed at its step 1: Division by "
             "zero (error 11); the whole list: \"EventTotalDiceChange#1,5,0=\""},
        {"a totals step dividing whole by 0.4", whereTotals("EventTotalDiceChange#1,4,0.4="), nullptr,
         "執行階段錯誤(04-45-EventTotalDiceChange-1)：\n指令於執行時發生錯誤。\n\n(11):Division by zero\n",
         "command error: " + p1 +
             "at event 45, command 1 of its list, \"EventTotalDiceChange#1,4,0.4\", failed at its step 1: Division by "
             "zero (error 11); the whole list: \"EventTotalDiceChange#1,4,0.4=\""},
        {"an event card's name not quite", lit + "BattleInsertEventCard#1,5,機會=\"", nullptr, "",
         refused("BattleInsertEventCard#1,5,機會",
                 "no event card is named \"機會\" (did you mean \"機會1\", \"機會2\" or \"機會3\"?); the guide lists the "
                 "event cards' names")},
        // Named at the match start: what the battle or the computer will never ask.
        {"a phase word where the phase code belongs", "\"\"",
         [](SimGame& g) {
             g.character("乙", "b", {{1, "C1", replaced(authorActive("C1", "42", "\"\""), "attack#1", "Attack#attack")}});
         },
         "",
         "script note: active skill 1 \"C1\" of side 2 slot 1 (b), file {root}/character/b/C1.qvevs: its main(4) "
         "answers \"Attack#attack\", whose second piece \"attack\" is the phase code, read as 0: none of 1 (attack), 2 "
         "(defence) and 3 (move), so the computer never asks the skill about its plans, and its card shows no phase"},
        // A "#" too many: the phase code is the second piece, whatever the third.
        {"a phase code pushed out by a \"#\"", "\"\"",
         [](SimGame& g) {
             g.character("乙", "b", {{1, "C1", replaced(authorActive("C1", "42", "\"\""), "attack#1", "attack##1")}});
         },
         "",
         "script note: active skill 1 \"C1\" of side 2 slot 1 (b), file {root}/character/b/C1.qvevs: its main(4) "
         "answers \"attack##1\", whose second piece \"\" is the phase code, read as 0: none of 1 (attack), 2 "
         "(defence) and 3 (move), so the computer never asks the skill about its plans, and its card shows no phase"},
        // A passive skill lights itself at the deal (0): one whose main(2) leaves 0 out never does,
        // and the match's end says so with the commands its lists lost.
        {"a passive whose main(2) lists no 0", authorPassive("P1", "9", "listAt(oNs)",
                                                             "Function listAt(e)\r\n  listAt = \"BattleSendMessage#P1=\"\r\n"
                                                             "  If e = 0 Then listAt = \"AtkingTurnOnOff#1=\"\r\nEnd "
                                                             "Function\r\n"),
         nullptr, "",
         "skill never lit: passive skill 5 \"P1\" of side 1 slot 1 (a), file {root}/character/a/P1.qvevs: its main(2) "
         "answers \"9\", which lists no 0 (the deal, where a passive skill lights itself with AtkingTurnOnOff#1=), and "
         "it was never lit this match, so the 3 commands of its lists were passed over (the first at event 9: "
         "\"BattleSendMessage#P1\")"},
        // An identifier past what the game keeps of an answer is cut: a card file that gives the
        // whole of it never finds its skill, and no command can name such a buff.
        {"a skill's identifier cut", "\"\"",
         [](SimGame& g) {
             g.write("character/a.qveci", replaced(cardFileOfA("LV1", ""), "atkingname(5)=P1=",
                                                   "atkingname(5)=" + std::string(1200, 'i') + "="));
             g.write("character/a/P1.qvevs", replaced(authorPassive("P1", "0", "\"\""), "main = \"P1\"\r\n    Case 2",
                                                      "main = String(1200, \"i\")\r\n    Case 2"));
         },
         "",
         "skill never runs: passive skill 5 \"" + std::string(200, 'i') + "\"… of side 1 slot 1 (a), file "
         "{root}/character/a/P1.qvevs: its main(1) answers \"" + std::string(200, 'i') + "\"…, not \"" +
             std::string(200, 'i') +
             "\"…, the identifier the card file gives it; a skill runs only where the two are equal, letter case and "
             "blanks included (the answer was longer than 1000 characters: the game keeps its first 1000 and cuts the "
             "rest)"},
        {"a buff's identifier cut", "\"\"",
         [](SimGame& g) {
             g.write("Buff/long.qvevsbf", replaced(guardBuff("\"\""), "main = \"Guard\"", "main = String(1200, \"g\")"));
         },
         "",
         "script note: buff \"" + std::string(200, 'g') + "\"…, file {root}/Buff/long.qvevsbf: its main(1), the buff's "
         "identifier, is longer than 1000 characters: the game keeps its first 1000, so no command can name the buff"},
        // A buff or status file the scan passes over, named where a command names what it holds.
        {"a buff file of another extension", lit + "PersonAddBuff#1,1,Guard,1,2=\"",
         [](SimGame& g) { g.write("Buff/guard.qvevs", guardBuff("\"\"")); }, "",
         refused("PersonAddBuff#1,1,Guard,1,2",
                 "no buff script is named \"Guard\"; {root}/Buff/guard.qvevs is passed over: its extension is "
                 "\".qvevs\", and the game reads buff scripts from files ending \".qvevsbf\" in \"Buff\" and its folders")},
        {"a buff file beside the skill's", lit + "PersonAddBuff#1,1,Guard,1,2=\"",
         [](SimGame& g) { g.write("character/a/guard.qvevsbf", guardBuff("\"\"")); }, "",
         refused("PersonAddBuff#1,1,Guard,1,2",
                 "no buff script is named \"Guard\"; {root}/character/a/guard.qvevsbf is passed "
                 "over: it lies outside \"Buff\", and the game reads buff scripts from files ending \".qvevsbf\" in "
                 "\"Buff\" and its folders")},
        {"a status file in the buff folder", lit + "PersonAddActualStatus#2,1,Mist,2=\"",
         [](SimGame& g) {
             g.write("Buff/mist.qvevsc", "Function main(n)\r\n If n = 1 Then main = \"Mist\"\r\nEnd Function\r\n" +
                                             kNoStatusRun);
         },
         "",
         refused("PersonAddActualStatus#2,1,Mist,2",
                 "no actual-status script is named \"Mist\"; {root}/Buff/mist.qvevsc is passed over: it lies in "
                 "\"Buff\", and the game reads actual-status scripts from files ending \".qvevsc\" in "
                 "\"CharacterActualStatus\" and its folders")},
        // The computer's record as its author got it wrong, named when the skill first answers it.
        {"a score record with \";\"", "\"\"",
         [](SimGame& g) { g.character("乙", "b", {{1, "W1", attackSkill("W1", "99", "  atking = \"EventActiveAIScore#1;1=\"\r\n")}}); },
         "",
         "script note: active skill 1 \"W1\" of side 2 slot 1 (b), file {root}/character/b/W1.qvevs: at the computer's "
         "question 99 it answers \"EventActiveAIScore#1;1=\", and its field 1 \"1;1\" is no whole number, so the "
         "computer passes the record over (its fields are separated by \",\")"},
        {"a score record naming plan card 99", "\"\"",
         [](SimGame& g) {
             g.character("乙", "b", {{1, "W1", attackSkill("W1", "99", "  atking = \"EventActiveAIScore#1,1,99=\"\r\n")}});
         },
         "",
         "script note: active skill 1 \"W1\" of side 2 slot 1 (b), file {root}/character/b/W1.qvevs: at the computer's "
         "question 99 it answers \"EventActiveAIScore#1,1,99=\", and its field 3, plan card 99, is no card of any plan "
         "(1 to 14, the plan's cards in hand order), so the computer passes it over"},
        {"an entry function missing", "\"\"",
         [](SimGame& g) {
             g.character("乙", "b", {{1, "C1", replaced(authorActive("C1", "42", "\"\""), "Function atking", "Function atack")}});
         },
         "執行階段錯誤(03-2-2[1-1])：",
         "skill never runs: active skill 1 \"C1\" of side 2 slot 1 (b), file {root}/character/b/C1.qvevs: it defines "
         "no function \"atking\", the function the battle runs: its first run ends the battle with a report\n"
         "script error: active skill 1 \"C1\" of side 2 slot 1 (b), file {root}/character/b/C1.qvevs: atking at event "
         "42: Sub or Function not defined (error 35)"},
        {"a status file without its entry function", "\"\"",
         [](SimGame& g) {
             g.write("CharacterActualStatus/mist.qvevsc",
                     "Function main(n)\r\n If n = 1 Then main = \"Mist\"\r\nEnd Function\r\n");
         },
         "",
         "actual status never runs: file {root}/CharacterActualStatus/mist.qvevsc: it defines no function "
         "\"ActualStatus\", the function the battle runs: its first run, once it is given, ends the battle with a "
         "report"},
        {"the computer's record answered where the battle carries the list out",
         lit + "EventActiveAIScore#1,1=\"", nullptr, "執行階段錯誤(04-0-Run-CommadNotFound[EventActiveAIScore]-0)：",
         "script note: " + p1 + aiScoreWhat +
             "; the skill is not lit, so its list was passed over, but where a list is carried out this name ends the "
             "battle with a report; the whole list: \"AtkingTurnOnOff#1=EventActiveAIScore#1,1=\"\ncommand error: " +
             p1 + aiScoreWhat + "; the whole list: \"AtkingTurnOnOff#1=EventActiveAIScore#1,1=\""},
        // A portrait a skill gives its side: named when the dice of that side's attack show it.
        {"a fight's portrait that is not there", lit + "PersonChangeBattleImage#1,gif\\a\\big.png=\"", nullptr, "",
         "picture not found: \"gif\\a\\big.png\" ({root}/gif/a/big.png)"},
        {"a fight's portrait outside the game's folder", lit + "PersonChangeBattleImage#2,..\\big.png=\"", nullptr, "",
         "picture not shown: \"..\\big.png\" leaves the game's folder: its \"..\" steps climb above it"},
        {"a message box",
         authorPassive("P1", "0", "debugged(oNs)",
                       "Function debugged(e)\r\n  MsgBox \"at \" & e\r\n  debugged = \"\"\r\nEnd Function\r\n"),
         nullptr, "",
         "script note: " + p1 +
             "MsgBox \"at 0\" shows nothing: the game has no message box for scripts (a message for the player is "
             "BattleSendMessage#TEXT=, and quorvel-sim --trace shows what each run answers)"},
        {"main written as a Sub",
         replaced(replaced(authorPassive("P1", "0", "\"\""), "Function main", "Sub main"),
                  "End Function\r\nFunction passive", "End Sub\r\nFunction passive"),
         nullptr, "執行階段錯誤(03-1-4[1,5])：",
         "script error: " + p1 +
             "main(3): answered \"\", but the card back takes 1 piece of it; its main is a Sub, which answers nothing: "
             "write it as a Function (Function main(n) … End Function)"},
        {"main(2) answering an array",
         replaced(authorPassive("P1", "0", "\"\""), "main = \"0\"", "main = Array(0, 50)"), nullptr,
         "執行階段錯誤(03-2-1[1-0-P1])：",
         "script error: " + p1 +
             "main(2) at event 0, line 4: its answer is an array, and main must answer a text (Type mismatch, error "
             "13)"},
        {"an entry function answering an array", "Array(\"AtkingTurnOnOff#1=\")", nullptr,
         "執行階段錯誤(03-2-2[2-5])：",
         "script error: " + p1 +
             "passive at event 0, line 10: its answer is an array, and passive must answer a text (Type mismatch, "
             "error 13)"},
        {"a skill line without its script file", "\"\"",
         [](SimGame& g) { g.write("character/a.qveci", replaced(cardFileOfA("LV1", ""), "P1=P1.qvevs", "P1=")); },
         "執行階段錯誤(03-1-3[P1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(53):File not found: "
         "{root}/character/a.qveci, "
         "line 6: atkingname(5) names no script file after the identifier \"P1\"\n",
         "card file {root}/character/a.qveci, line 6: atkingname(5) gives the skill \"P1\" no script file (its field "
         "after the identifier is empty): the match start ends with a report\n"
         "script error: passive skill 5 \"P1\" of side 1 slot 1 (a): cannot be read: File not found: "
         "{root}/character/a.qveci, line 6: atkingname(5) names no script file after the identifier \"P1\" (error "
         "53)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimGame game;
        const bool whole = c.playerPassive.rfind("Function", 0) == 0 || c.playerPassive.rfind("Dim", 0) == 0 ||
                           c.playerPassive.rfind("Sub", 0) == 0;
        const std::string passive = whole ? c.playerPassive : authorPassive("P1", "0", c.playerPassive);
        game.character("甲", "a", {{5, "P1", passive}});
        game.character("乙", "b", {});
        if (c.more) c.more(game);
        std::vector<std::string> args = kBattle;
        args.push_back("--trace");
        const SimGame::Run run = game.run(args);
        const auto [all, report] = quorvel::test::splitReport(run.err);
        // The counts of the match's end apart.
        std::string notes, counts;
        {
            std::istringstream told(all);
            for (std::string line; std::getline(told, line);)
                (line.ends_with(" times this match (told once, above)") ? counts : notes) += line + "\n";
        }
        const std::string note = replaced(c.note, "{root}", game.root().string());
        EXPECT_EQ(notes, note + "\n");
        if (c.counted) {
            EXPECT_EQ(counts, replaced(*c.counted, "{root}", game.root().string())) << run.err;
        }
        // Each in the trace too, where the battle came to it (indented as its event).
        std::istringstream lines(note);
        std::string line;
        while (std::getline(lines, line)) EXPECT_NE(run.out.find(" " + line + "\n"), std::string::npos) << line;
        if (c.report.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(report.rfind(replaced(c.report, "{root}", game.root().string()), 0), 0u) << run.err;
        // The trace ends with the report's own note.
        EXPECT_TRUE(run.out.ends_with("| " + line + "\n") || run.out.ends_with("|   " + line + "\n")) << run.out;
    }
}

// A mistake is told once a match for its script file and reason, whatever the event and however
// many characters carry a copy of the script: one comma in one message, answered at every event a
// passive skill hears by both sides' three characters, is one note, and at the match's end one
// line says how often it came. The trace keeps every skip.
TEST(SimNotes, AMistakeIsToldOnceAMatchWhateverTheEventAndTheCopy) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1", authorPassive("P1", "0#9#14#34#50#53", "\"AtkingTurnOnOff#1=BattleSendMessage#Hello, world=\"")}});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "3", "--us", "甲,甲,甲", "--com", "甲,甲,甲", "--turns",
                                       "4", "--trace"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t skips = occurrences(run.out, "skip BattleSendMessage(Hello, world): takes 1 field(s), not 2\n");
    EXPECT_GT(skips, 20u) << run.out;
    // The first to come of the six copies is named (the computer's side lights first, at 9).
    const std::string p1 = "script note: passive skill 5 \"P1\" of side 2 slot 1 (a), file " +
                           (game.root() / "character/a/P1.qvevs").string() + ": ";
    EXPECT_EQ(run.err, p1 +
                           "at event 9, command 2 of its list, \"BattleSendMessage#Hello, world\", was skipped: takes 1 "
                           "field(s), not 2: \",\" separates the fields, so no field can hold one; the whole list: "
                           "\"AtkingTurnOnOff#1=BattleSendMessage#Hello, world=\"\n" +
                           p1 + "\"BattleSendMessage\" was skipped: takes 1 field(s), not 2: " + std::to_string(skips) +
                           " times this match (told once, above)\n");
}

// What the match start and the first questions tell of a script file is told once, however many
// characters carry it: both sides seat 甲 behind their front character. Its C1, lit by its passive,
// answers main(8) with "ON#", which keeps it from running there; its C2 never runs for its main(1)
// and has a phase word for its phase code.
TEST(SimNotes, AStandbyFlagMeantAsOnAndAFileOnBothSidesAreNamedOnce) {
    SimGame game;
    const auto active = [](const std::string& id, const std::string& answers1, const std::string& phase,
                           const std::string& flag) {
        return replaced(replaced(authorActive(id, "9", "\"BattleSendMessage#" + id + " ran=\""), "main = \"" + id + "\"\r\n    Case 2",
                                 "main = \"" + answers1 + "\"\r\n    Case 2"),
                        "attack#1\"\r\n", phase + "\"\r\n    Case 8: main = \"" + flag + "\"\r\n");
    };
    game.character("甲", "a",
                   {{1, "C1", active("C1", "C1", "attack#1", "ON#")},
                    {2, "C2", active("C2", "c2", "attack#attack", "")},
                    {5, "P1", authorPassive("P1", "0", "\"AtkingTurnOnOff#1=AtkingTurnOnOffAnother#1,1,1=\"")}});
    game.character("乙", "b", {});
    const SimGame::Run run =
        game.run({"--seed", "1", "--team", "3", "--us", "乙,甲,乙", "--com", "乙,甲,乙", "--turns", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string file = (game.root() / "character/a").string() + "/";
    EXPECT_EQ(run.err,
              "skill never runs: active skill 1 \"C1\" of side 1 slot 2 (a), file " + file +
                  "C1.qvevs: its main(2) lists none of 42, 43 and 44, the events at which an active skill that is not "
                  "lit runs and can light itself; at every other event it runs only while lit, so it never does unless "
                  "another skill lights it (AtkingTurnOnOffAnother)\n"
                  "skill never runs: active skill 2 \"C2\" of side 1 slot 2 (a), file " +
                  file +
                  "C2.qvevs: its main(1) answers \"c2\", not \"C2\", the identifier the card file gives it; a skill runs "
                  "only where the two are equal, letter case and blanks included\n"
                  "script note: active skill 2 \"C2\" of side 1 slot 2 (a), file " +
                  file +
                  "C2.qvevs: its main(4) answers \"attack#attack\", whose second piece \"attack\" is the phase code, read "
                  "as 0: none of 1 (attack), 2 (defence) and 3 (move), so the computer never asks the skill about its "
                  "plans, and its card shows no phase\n"
                  "script note: active skill 1 \"C1\" of side 1 slot 2 (a), file " +
                  file +
                  "C1.qvevs: its main(8) answers \"ON#\", not \"ON\": a skill runs from a character that is not in front "
                  "only where main(8) answers exactly \"ON\", so this one never does\n");
    EXPECT_EQ(run.out.find("C1 ran"), std::string::npos);
}

// A command taken that changes nothing for how the battle stands says so in the trace alone: a
// revival of a character that has not fallen, a damage of 0.
TEST(SimNotes, ACommandThatChangesNothingSaysSoInTheTraceAlone) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1", authorPassive("P1", "0", "\"AtkingTurnOnOff#1=PersonResurrect#1,1=PersonBloodControl#2,1,1,0=\"")}});
    game.character("乙", "b", {});
    std::vector<std::string> args = kBattle;
    args.push_back("--trace");
    const SimGame::Run run = game.run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("| no effect PersonResurrect(1,1): the character at position 1 has not fallen\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("| no effect PersonBloodControl(2,1,1,0): a damage of 0 deals nothing, and raises no event "
                           "46\n"),
              std::string::npos);
    EXPECT_EQ(run.out.find("done PersonResurrect"), std::string::npos);
    EXPECT_EQ(run.out.find("done PersonBloodControl"), std::string::npos);
}

// Scripts that can never run are named at the match start, and the battle goes on as before
// without them: a skill whose main(1) is not the identifier its card file gives it (in letter case,
// or not answered at all), and a buff or status file whose identifier a file found before it has.
// A skill whose main(1) fails is not named then: the battle reports it when it asks.
// A list that makes its names anew is told up to 256 refused commands a match, then one note says
// the rest are told by the trace alone; the battle goes on.
TEST(SimNotes, RefusedCommandsAreToldUpToTheirBound) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "0", "refusals()",
                                   "Function refusals()\r\n"
                                   "  Dim s, i\r\n"
                                   "  s = \"AtkingTurnOnOff#1=\"\r\n"
                                   "  For i = 1 To 300\r\n"
                                   "    s = s & \"PersonAddBuff#2,1,Nope\" & i & \",1,2=\"\r\n"
                                   "  Next\r\n"
                                   "  refusals = s\r\n"
                                   "End Function\r\n")}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(kBattle);
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.err);
    std::string line, last;
    int refused = 0, counted = 0;
    // Each told once (each came at both deals: the match's end counts them after the bound's note).
    while (std::getline(lines, line)) {
        if (line.find("was skipped: no buff script is named \"Nope") == std::string::npos) continue;
        if (line.ends_with("2 times this match (told once, above)")) ++counted;
        else ++refused;
    }
    for (std::istringstream again(run.err); std::getline(again, line);)
        if (line.rfind("script note: ", 0) == 0 && !line.ends_with("(told once, above)")) last = line;
    EXPECT_EQ(refused, 256);
    EXPECT_EQ(counted, 256);
    EXPECT_EQ(last,
              "script note: 256 refused commands have been told: any more this match are told by quorvel-sim --trace "
              "alone");
}

TEST(SimNotes, ScriptsThatCanNeverRunAreNamedAtTheMatchStart) {
    SimGame game;
    const std::string says = "\"AtkingTurnOnOff#1=BattleSendMessage#\" & main(1) & \" ran=\"";
    game.character(
        "甲", "a",
        {{1, "Tide",
          replaced(authorActive("Tide", "0", says), "main = \"Tide\"\r\n    Case 2", "main = \"tide\"\r\n    Case 2")},
         {5, "P1", replaced(authorPassive("P1", "0", says), "Case 1: main = \"P1\"", "Case 9: main = 0")},
         {6, "P2", authorPassive("P2", "0", "\"AtkingTurnOnOff#1=PersonAddBuff#1,1,Guard,1,2=\"")}});
    game.character("乙", "b", {{5, "P3", authorPassive("P3", "0", says)}});
    const auto named = [](const std::string& name, const std::string& says) {
        return "Function main(n)\r\n If n = 1 Then main = \"" + name + "\"\r\n If n = 2 Then main = \"72\"\r\n" +
               "End Function\r\nFunction buff(oNs, tot, vsF, vsS, num, pt, stage)\r\n buff = \"BattleSendMessage#" +
               says + "=\"\r\nEnd Function\r\n";
    };
    game.write("Buff/guard.qvevsbf", named("Guard", "first guard"));
    game.write("Buff/more/guard.qvevsbf", named("Guard", "second guard"));
    game.write("Buff/ward.qvevsbf", named("guard", "ward"));
    game.write("CharacterActualStatus/a.qvevsc", named("Mist", "") + kNoStatusRun);
    game.write("CharacterActualStatus/b.qvevsc", named("Mist", "") + kNoStatusRun);
    const std::string root = game.root().string();
    const std::vector<std::string> notes = {
        "skill never runs: active skill 1 \"Tide\" of side 1 slot 1 (a), file " + root +
            "/character/a/Tide.qvevs: its main(1) answers \"tide\", not \"Tide\", the identifier the card file gives "
            "it; a skill runs only where the two are equal, letter case and blanks included",
        "skill never runs: passive skill 5 \"P1\" of side 1 slot 1 (a), file " + root +
            "/character/a/P1.qvevs: its main(1) answers \"\", not \"P1\", the identifier the card file gives it; a "
            "skill runs only where the two are equal, letter case and blanks included",
        "buff never runs: buff \"Guard\", file " + root + "/Buff/more/guard.qvevsbf: the file " + root +
            "/Buff/guard.qvevsbf, found before it, answers the same to main(1), and a buff is given and run from the "
            "first file with its identifier",
        "actual status never runs: actual status \"Mist\", file " + root +
            "/CharacterActualStatus/b.qvevsc: the file " + root +
            "/CharacterActualStatus/a.qvevsc, found before it, answers the same to main(1), and a status is given "
            "from the first file with its name"};
    std::string expected, traced;
    for (const std::string& line : notes) {
        expected += line + "\n";
        traced += "| " + line + "\n";
    }

    std::vector<std::string> args = kBattle;
    args.push_back("--trace");
    const SimGame::Run run = game.run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(run.out.rfind(traced, 0), 0u) << run.out;
    // Only the scripts that match run; the buff from the first file.
    EXPECT_EQ(run.out.find("passive P1"), std::string::npos);
    EXPECT_NE(run.out.find("\nP3 ran\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nfirst guard\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("second guard"), std::string::npos);

    // A main(1) that fails is reported by the battle, once, and not noted before.
    game.write("character/b/P3.qvevs",
               replaced(authorPassive("P3", "0", says), "Case 1: main = \"P3\"", "Case 1: main = 1 / 0"));
    const SimGame::Run failing = game.run(kBattle);
    EXPECT_EQ(failing.status, 3);
    const auto [failingNotes, report] = quorvel::test::splitReport(failing.err);
    EXPECT_EQ(failingNotes, expected + "script error: passive skill 5 \"P3\" of side 2 slot 1 (b), file " + root +
                                "/character/b/P3.qvevs: main(1) at event 0, line 3: Division by zero (error 11)\n");
    EXPECT_EQ(report.rfind("執行階段錯誤(03-2-1[2-0-P3])", 0), 0u) << report;
}

// The note is given without asking a script anything the battle does not ask: a `main` that keeps
// count of its calls is asked 3 and 4 at the match start and 1 and 2 at the first event, as ever; one
// that answers another identifier is named at that first question; one that fails at its third call
// ends the program with the report at the first event.
TEST(SimNotes, ANoteOfASkillThatNeverRunsAsksTheScriptNothingMore) {
    const auto counting = [](const std::string& id, const std::string& more) {
        return "Dim calls, asked\r\n"
               "Function main(n)\r\n"
               "  calls = calls + 1\r\n"
               "  asked = asked & \" \" & n\r\n" +
               more +
               "  Select Case n\r\n"
               "    Case 1: main = \"" + id + "\"\r\n"
               "    Case 2: main = \"0\"\r\n"
               "    Case 3: main = \"P1\"\r\n"
               "    Case 4: main = \"counts\"\r\n"
               "  End Select\r\n"
               "End Function\r\n"
               "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n"
               "  passive = \"AtkingTurnOnOff#1=BattleSendMessage#asked\" & asked & \"=\"\r\n"
               "End Function\r\n";
    };
    std::vector<std::string> args = kBattle;
    args.push_back("--trace");
    {
        SimGame game;
        game.character("甲", "a", {{5, "P1", counting("P1", "")}});
        game.character("乙", "b", {});
        const SimGame::Run run = game.run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("BattleSendMessage(asked 3 4 1 2)"), std::string::npos) << run.out;
    }
    {
        SimGame game;
        game.character("甲", "a", {{5, "P1", counting("p1", "")}});
        game.character("乙", "b", {});
        const SimGame::Run run = game.run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "skill never runs: passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                               (game.root() / "character/a/P1.qvevs").string() +
                               ": its main(1) answers \"p1\", not \"P1\", the identifier the card file gives it; a "
                               "skill runs only where the two are equal, letter case and blanks included\n");
        EXPECT_EQ(run.out.find("passive P1"), std::string::npos);
    }
    {
        SimGame game;
        game.character("甲", "a", {{5, "P1", counting("P1", "  If calls = 3 Then main = 1 / 0\r\n")}});
        game.character("乙", "b", {});
        const SimGame::Run run = game.run(kBattle);
        EXPECT_EQ(run.status, 3);
        const auto [notes, report] = quorvel::test::splitReport(run.err);
        EXPECT_EQ(report.rfind("執行階段錯誤(03-2-1[1-0-P1])", 0), 0u) << run.err;
    }
}

// Each piece of a main(2) answer that is no event's code is named once, with what the battle reads
// it as: at the match start where the answer cannot change, else at the first question. The battle
// goes on, listening as before (to 42 for "42,43,..."). Codes run together are told how to part them.
TEST(SimNotes, PiecesOfTheEventListThatAreNoEventCodeAreNamed) {
    struct Case {
        const char* codes;
        std::string said;
    };
    const std::string parted = ": separate the codes with \"#\", such as \"42#43#10\"";
    const std::vector<Case> cases = {
        {"42,43,10,14,50,99",
         "\"42,43,10,14,50,99\" (read as 42, so the script listens to event 42, CardChangeAttacker) is no event code" +
             parted},
        {"0#9;50", "\"9;50\" (read as 9, so the script listens to event 9, FightStart) is no event code" + parted},
        {"0#9 50", "\"9 50\" (read as 9, so the script listens to event 9, FightStart) is no event code" + parted},
        {"0#19#500#abc#",
         "\"19\" (no event has that code), \"500\" (no event has that code), \"abc\" (read as 0, so "
         "the script listens to event 0, DealStart), \"\" (an empty piece, read as 0, so the script "
         "listens to event 0, DealStart) are no event codes"},
        // A trailing "#" adds event 0, the deal's start, where the script runs at every deal.
        {"50#", "\"\" (an empty piece, read as 0, so the script listens to event 0, DealStart) is no event code"},
    };
    // A main that counts its calls is asked each time: its note comes at the battle's first question.
    for (const bool counts : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.codes) + (counts ? ", asked each time" : ""));
            SimGame game;
            std::string passive = authorPassive("P1", c.codes, "\"AtkingTurnOnOff#1=BattleSendMessage#P1 ran=\"");
            if (counts) passive = "Dim calls\r\n" + replaced(passive, "  Select Case n", "  calls = calls + 1\r\n  Select Case n");
            game.character("甲", "a", {{5, "P1", passive}});
            game.character("乙", "b", {});
            const SimGame::Run run = game.run(kBattle);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "script note: passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                                   (game.root() / "character/a/P1.qvevs").string() + ": its main(2) answers \"" +
                                   c.codes + "\", and " + c.said + "\n");
            EXPECT_NE(run.out.find("\nP1 ran\n"), std::string::npos) << run.out;
        }
    }
}

// A skill that lists no event at which it can light itself is named at the match start: an active
// skill not lit is asked only at 42 to 44 (one that lights itself at 10 is never asked there), a
// passive skill's list at 45 and 99 takes no AtkingTurnOnOff. Those that can light are not named,
// and the battle plays as before.
TEST(SimNotes, ASkillThatCanNeverLightItselfIsNamed) {
    SimGame game;
    const std::string lights = "\"AtkingTurnOnOff#1=BattleSendMessage#\" & main(1) & \" ran at \" & oNs & \"=\"";
    game.character("甲", "a",
                   {{1, "A1", authorActive("A1", "10#50", lights)},
                    {2, "A2", authorActive("A2", "42#10", lights)},
                    {3, "A3", authorActive("A3", "10#99", lights)},
                    {5, "P1", authorPassive("P1", "45", lights)},
                    {6, "P2", authorPassive("P2", "45#50", lights)}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(kBattle);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string file = "file " + (game.root() / "character/a/").string();
    const std::string never = ": its main(2) lists none of 42, 43 and 44, the events at which an active skill that is "
                              "not lit runs and can light itself; at every other event it runs only while lit, so it "
                              "never does unless another skill lights it (AtkingTurnOnOffAnother)";
    EXPECT_EQ(run.err,
              "skill never runs: active skill 1 \"A1\" of side 1 slot 1 (a), " + file + "A1.qvevs" + never + "\n" +
                  "skill never runs: active skill 3 \"A3\" of side 1 slot 1 (a), " + file + "A3.qvevs" + never +
                  "; only the computer's questions at 99 run it, lit or not, and they carry nothing out\n"
                  "skill never lights: passive skill 5 \"P1\" of side 1 slot 1 (a), " +
                  file +
                  "P1.qvevs: its main(2) lists no event at which it can light itself (a passive skill's list takes "
                  "AtkingTurnOnOff at every event it hears but 45 and 99); its commands are carried out only while it "
                  "is lit, so they never are unless another skill lights it (AtkingTurnOnOffAnother)\n"
                  // Their lists at 45 are carried out as far as they may be: the lighting command is refused.
                  "script note: passive skill 5 \"P1\" of side 1 slot 1 (a), " +
                  file +
                  "P1.qvevs: at event 45, command 1 of its list, \"AtkingTurnOnOff#1\", was skipped: not at this "
                  "event; the whole list: \"AtkingTurnOnOff#1=BattleSendMessage#P1 ran at 45=\"\n"
                  "script note: passive skill 6 \"P2\" of side 1 slot 1 (a), " +
                  file +
                  "P2.qvevs: at event 45, command 1 of its list, \"AtkingTurnOnOff#1\", was skipped: not at this "
                  "event; the whole list: \"AtkingTurnOnOff#1=BattleSendMessage#P2 ran at 45=\"\n"
                  // Told once each, however often 45 comes: the match's end says how often.
                  "script note: passive skill 5 \"P1\" of side 1 slot 1 (a), " +
                  file + "P1.qvevs: \"AtkingTurnOnOff\" was skipped: not at this event: 51 times this match (told "
                  "once, above)\n"
                  "script note: passive skill 6 \"P2\" of side 1 slot 1 (a), " +
                  file + "P2.qvevs: \"AtkingTurnOnOff\" was skipped: not at this event: 51 times this match (told "
                  "once, above)\n");
    EXPECT_EQ(run.out.find("A1 ran"), std::string::npos);
    EXPECT_NE(run.out.find("A2 ran at "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("P1 ran"), std::string::npos);
    EXPECT_NE(run.out.find("P2 ran at "), std::string::npos) << run.out;
}

// A file that cannot be read, or is not text, is named once, with the reason; the report names it
// too, since it names nothing else.
TEST(SimNotes, AScriptFileThatIsNoTextIsNamedWithWhy) {
    SimGame game;
    game.character("甲", "a", {{5, "P1", std::string("\x00\x01\x02\xff", 4)}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(kBattle);
    EXPECT_EQ(run.status, 3);
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    const std::string file = (game.root() / "character" / "a" / "P1.qvevs").string();
    EXPECT_EQ(
        report,
        "執行階段錯誤(03-1-3[P1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(6001):File cannot be read as text: " +
            file + ": not a text file\n");
    EXPECT_EQ(notes, "script error: passive skill 5 \"P1\" of side 1 slot 1 (a), file " + file +
                         ": cannot be read: File cannot be read as text: not a text file (error 6001)\n");
}

// A picture that is not there leaves its place blank and is named once, on stderr and in the
// trace, however often the battle shows it.
TEST(SimNotes, EachMissingPictureIsNamedOnce) {
    SimGame game;
    const std::vector<std::string> missing = quorvel::test::writePicturelessGame(game.root());
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--trace"});
    EXPECT_EQ(run.status, 3) << run.err;
    // In the order the battle comes to them: the characters' own at the start.
    EXPECT_EQ(quorvel::test::pictureLines(run.err), missing);
    // The trace names each once too (indented by the events it comes in).
    for (const std::string& line : missing) EXPECT_EQ(occurrences(run.out, " " + line + "\n"), 1u) << line;
    // The skill did show them more than once.
    EXPECT_GT(occurrences(run.out, "done AtkingStartPlay("), 1u);
    EXPECT_GT(occurrences(run.out, "done PersonAddBuff("), 1u);
}

}  // namespace
}  // namespace quorvel::scripting::testing
