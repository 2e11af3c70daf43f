// Long texts that author-shaped scripts hand the game, played in whole headless battles by
// quorvel-sim: the game keeps 1,000 characters of each and marks the cut.
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

std::string repeated(const std::string& character, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += character;
    return out;
}

// Messages longer than 1,000 characters are shown cut with "…", in whole characters; the trace
// shows the command as far.
TEST(SimLongTexts, AMessageIsCutAtAThousandCharactersWithAMark) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "9",
                                   "\"AtkingTurnOnOff#1=BattleSendMessage#\" & String(5000, \"m\") & "
                                   "\"=BattleSendMessage#\" & String(1500, \"鐵\") & "
                                   "\"=BattleSendMessage#\" & String(1000, \"k\") & \"=\"")}});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turn-limit", "2", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& shown : {repeated("m", 1000) + "…", repeated("鐵", 1000) + "…", repeated("k", 1000)}) {
        EXPECT_NE(run.out.find("\n" + shown + "\n"), std::string::npos) << shown.substr(0, 3);
        EXPECT_NE(run.out.find("| done BattleSendMessage(" + shown + ")\n"), std::string::npos) << shown.substr(0, 3);
    }
    EXPECT_EQ(run.out.find(repeated("m", 1001)), std::string::npos);
    EXPECT_EQ(run.out.find(repeated("鐵", 1001)), std::string::npos);
}

// What the game keeps for later runs is cut the same way, a status's text and a skill's card-back
// text, as the next run reads them; but a skill's kept text is kept whole, as the skill wrote it.
TEST(SimLongTexts, KeptTextsAreCutAtAThousandCharactersWithAMarkButASkillsRecordIsWhole) {
    SimGame game;
    game.write("CharacterActualStatus/long.qvevsc",
               "Function main(n)\r\n"
               "  Select Case n\r\n"
               "    Case 1: main = \"LONG\"\r\n"
               "    Case 2: main = \"74\"\r\n"
               "    Case 3: main = String(3000, \"s\")\r\n"
               "  End Select\r\n"
               "End Function\r\n"
               "Function ActualStatus(oNs, a1, a2, a3, a4, a5, a6, a7, pt, st)\r\n"
               "  ActualStatus = \"\"\r\n"
               "End Function\r\n");
    std::string passive =
        authorPassive("P1", "9",
                      "\"AtkingTurnOnOff#1=AtkingInformationRecord#\" & String(3000, \"r\") & "
                      "\"=PersonAddActualStatus#1,1,LONG,1=BattleSendMessage#seen \" & "
                      "Seen(ckF(5, 1)) & \" \" & Seen(st(1, 1, 2)) & \" \" & Seen(person(1, 1, 3, 5, 2)) & \"=\"",
                      "Function Seen(text)\r\n"
                      "  Seen = Len(text) & \" \" & Right(text, 2)\r\n"
                      "End Function\r\n");
    passive.replace(passive.find("\"does things\""), 13, "String(4000, \"d\")");
    game.character("甲", "a", {{5, "P1", passive}});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turn-limit", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nseen 3000 rr 1001 s… 1001 d…\n"), std::string::npos) << run.out;
}

// The computer keeps a skill's answers to its question by what the skill read, a long kept text by
// where the decision's arrays hold it. A passive rewrites its kept text at every step of the
// battle, a new text of the same length whose last digit counts up; an attack skill that reads it
// rules out every way of playing an attack card while that digit is below 5. Whether the text is
// short (kept by its characters) or long (kept by its place, which a later text may take once the
// earlier is let go), the battle is the same: an answer given for an earlier text is never taken
// for a later one.
TEST(SimLongTexts, AnswersToALongKeptTextFollowItsRewrites) {
    const auto battle = [](int length, bool asks) {
        SimGame game;
        const std::string hp = "personhp=60\n";  // a long battle, many decisions
        game.character("甲", "a", {}, hp);
        std::vector<SimGame::Skill> skills{
            {5, "P1",
             authorPassive("P1", "0#1#9#17#37#50", "Written()",
                           "Dim rewrites\r\n"
                           "Function Written()\r\n"
                           "  rewrites = rewrites + 1\r\n"
                           "  Written = \"AtkingTurnOnOff#1=AtkingInformationRecord#\" & String(" +
                               std::to_string(length) + ", \"r\") & (rewrites Mod 10) & \"=\"\r\n"
                           "End Function\r\n")}};
        if (asks)
            skills.push_back({1, "A1",
                              attackSkill("A1", "99",
                                          "  If Right(ckF(5, 1), 1) < 5 And tot(1, 1) + tot(1, 2) > 0 Then "
                                          "atking = \"EventActiveAIScore#3=\"\r\n")});
        game.character("乙", "b", skills, hp);
        const SimGame::Run run = game.run({"--seed", "4", "--team", "1", "--us", "甲", "--com", "乙", "--turn-limit", "12"});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const std::string kept = battle(100, true);
    for (const int length : {5000, 200000}) EXPECT_EQ(battle(length, true), kept) << length;
    EXPECT_NE(battle(100, false), kept) << "the skill changes the computer's play";
}

// A command passed over is traced as far as any other: a name of a hundred thousand characters
// in a list that is not lit, and a command of two hundred thousand fields where it takes one (its
// fields counted, not made).
TEST(SimLongTexts, ACommandPassedOverIsTracedCut) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "9", "Answer()",
                                   "Dim answered\r\n"
                                   "Function Answer()\r\n"
                                   "  If Not answered Then Answer = String(100000, \"n\") & \"#x=AtkingTurnOnOff#\" & "
                                   "String(200000, \",\") & \"=\"\r\n"
                                   "  answered = True\r\n"
                                   "End Function\r\n")}});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turn-limit", "1", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Its name is no command's, and the trace says so, quoting as far as a quote goes.
    EXPECT_NE(run.out.find("| skip " + repeated("n", 1000) + "…(x): the skill is not lit; no command is named \"" +
                           repeated("n", 200) + "\"…\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("| skip AtkingTurnOnOff(" + repeated(",", 1000) + "…): takes 1 field(s), not 200001\n"),
              std::string::npos);
    EXPECT_EQ(run.out.find(repeated("n", 1001)), std::string::npos);
}

}  // namespace
}  // namespace quorvel::scripting::testing
