// Whether a script listens to an event, asked of author-shaped scripts in whole headless battles
// played by quorvel-sim: the scripts heard are those that answer so at that moment.
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

std::string status(const std::string& name, const std::string& events) {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" +
           name +
           "\"\r\n"
           "    Case 2: main = \"" +
           events +
           "\"\r\n"
           "    Case 3: main = \"" +
           name +
           "\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function ActualStatus(oNs, a1, a2, a3, a4, a5, a6, a7, pt, st)\r\n"
           "  ActualStatus = \"\"\r\n"
           "End Function\r\n";
}

// A skill gives its character one status as each move step starts and another over it as the turn
// ends, into the same engine. Each status is heard at its own events only, from its first turn on:
// the second is not taken for the first, nor the first, loaded again, for the second.
TEST(SimListening, AStatusGivenOverAnotherIsHeardAtItsOwnEvents) {
    SimGame game;
    game.write("CharacterActualStatus/early.qvevsc", status("ST_EARLY", "9#53"));
    game.write("CharacterActualStatus/late.qvevsc", status("ST_LATE", "0#1#53#54"));
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "1#50",
                                   "\"AtkingTurnOnOff#1=PersonAddActualStatus#1,1,\" & "
                                   "IIf(oNs = 1, \"ST_EARLY\", \"ST_LATE\") & \",9=\"",
                                   "Function IIf(c, a, b)\r\n  If c Then IIf = a Else IIf = b\r\nEnd Function\r\n")}});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turn-limit", "4", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("turns: 4\n"), std::string::npos);
    // The skill lights itself at its first run, so the first status it gives is the late one, at
    // the first turn's end. From then on the late one holds from each turn's end to the next move
    // step, the early one from there to the turn's end.
    EXPECT_EQ(occurrences(run.out, "run 53 side 1 status ST_LATE\n"), 4u) << run.out;
    EXPECT_EQ(occurrences(run.out, "run 1 side 1 status ST_LATE\n"), 3u) << run.out;
    EXPECT_EQ(occurrences(run.out, "run 9 side 1 status ST_EARLY\n"), 3u) << run.out;
    EXPECT_EQ(occurrences(run.out, "run 53 side 1 status ST_EARLY\n"), 0u) << run.out;
}

// A main that reads what can change between two questions (a script-level variable its own runs
// change, random numbers, another function of the script) is asked at every event: the events it
// answers change as the battle goes.
TEST(SimListening, AMainThatMayAnswerOtherwiseIsAskedEachTime) {
    struct Case {
        const char* events;  // main(2)'s body
        const char* functions;
    };
    const Case cases[] = {
        {"If heard < 2 Then main = \"9#53\" Else main = \"1#50\"", ""},
        {"If Rnd() < 0.5 Then main = \"9#53\" Else main = \"1#50\"", ""},
        {"main = Events()",
         "Function Events()\r\n  If heard < 2 Then Events = \"9#53\" Else Events = \"1#50\"\r\nEnd Function\r\n"},
    };
    for (const Case& c : cases) {
        SimGame game;
        const std::string script =
            std::string("Dim heard\r\n") +
            "Function main(n)\r\n"
            "  Select Case n\r\n"
            "    Case 1: main = \"P1\"\r\n"
            "    Case 2: " +
            c.events +
            "\r\n"
            "    Case 3: main = \"P1\"\r\n"
            "  End Select\r\n"
            "End Function\r\n"
            "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n"
            "  heard = heard + 1\r\n"
            "  passive = \"\"\r\n"
            "End Function\r\n" +
            c.functions;
        game.character("甲", "a", {{5, "P1", script}});
        const SimGame::Run run = game.run({"--seed", "2", "--team", "1", "--turn-limit", "8", "--trace"});
        ASSERT_EQ(run.status, 0) << c.events << "\n" << run.err;
        // Heard where it answered the one list, and where it answered the other.
        const auto heard = [&run](int event) {
            return occurrences(run.out, "run " + std::to_string(event) + " side 1 passive P1\n");
        };
        EXPECT_GT(heard(9) + heard(53), 0u) << c.events << "\n" << run.out;
        EXPECT_GT(heard(1) + heard(50), 0u) << c.events << "\n" << run.out;
    }
}

// A main the engine shows to answer from its argument alone is heard exactly as one asked every
// time (made so by a script-level variable it writes): the same battle, line for line.
TEST(SimListening, AMainThatAnswersFromItsArgumentAloneIsHeardAsIfAskedEachTime) {
    const auto play = [](const std::string& asked) {
        SimGame game;
        const std::string main = std::string("Dim asked\r\n") + "Function main(n)\r\n" + asked +
                                 "  Select Case n\r\n"
                                 "    Case 1: main = \"P1\"\r\n"
                                 "    Case 2: main = \"0#9#x#50.0#53.5#54##77\"\r\n"
                                 "    Case 3: main = \"P1\"\r\n"
                                 "  End Select\r\n"
                                 "End Function\r\n";
        game.character(
            "甲", "a",
            {{5, "P1",
              main + "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n"
                     "  passive = \"BattleSendMessage#heard \" & oNs & \"=\"\r\n"
                     "End Function\r\n"}});
        const SimGame::Run run = game.run({"--seed", "3", "--team", "1", "--turn-limit", "6", "--trace"});
        EXPECT_EQ(run.status, 0) << run.err;
        // The note on the pieces that are no event code names the file, in a folder of each game's own.
        std::string out = run.out;
        const std::string root = game.root().string();
        for (auto at = out.find(root); at != std::string::npos; at = out.find(root, at)) out.replace(at, root.size(), "{root}");
        return out;
    };
    const std::string kept = play("");
    EXPECT_EQ(
        kept.rfind("| script note: passive skill 5 \"P1\" of side 1 slot 1 (a), file {root}/character/a/P1.qvevs: "
                   "its main(2) answers \"0#9#x#50.0#53.5#54##77\", and \"x\" (read as 0, so the script listens "
                   "to event 0, DealStart), \"53.5\" (no event has that code), \"\" (an empty piece, read as 0, "
                   "so the script listens to event 0, DealStart) are no event codes",
                   0),
        0u)
        << kept;
    EXPECT_NE(kept.find("(heard 50)"), std::string::npos) << kept;
    EXPECT_NE(kept.find("(heard 0)"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("(heard 53)"), std::string::npos) << kept;
    EXPECT_EQ(kept, play("  asked = n\r\n"));
}

}  // namespace
}  // namespace quorvel::scripting::testing
