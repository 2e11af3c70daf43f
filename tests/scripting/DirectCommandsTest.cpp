#include <gtest/gtest.h>

#include "../support/CommaLocale.h"
#include "CommandWorld.h"
#include "battle/Totals.h"
#include "battle/Verdicts.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

// What the last list left in the trace: "done ..." or "skip ...".
std::string lastOutcome(const ScriptWorld& w) {
    std::string line = w.trace.empty() ? "" : w.trace.back();
    line.erase(0, line.find_first_not_of(' '));
    return line.substr(0, 4);
}

// A player's passive that shows, as a message, each announcement it sees: the code and the
// arguments in the player's view ("code;arg1;arg2;...").
const char* const kWatcher =
    "Function Seen(code, st)\r\n"
    "  Dim i, t\r\n"
    "  t = code\r\n"
    "  For i = LBound(st) To UBound(st): t = t & \";\" & st(i): Next\r\n"
    "  Seen = \"BattleSendMessage#\" & t & \"=\"\r\n"
    "End Function\r\n";

TEST(DirectCommands, BloodControlAnnouncesAndDealsThroughTheBattle) {
    struct Case {
        const char* list;
        int code;
        bool passive;  // issued by the player's lit passive skill 5, else by a buff
        int comFront;  // the computer's front HP after (10 before)
        int usSecond;  // the player's position-2 HP after (5 before)
        const char* seen;  // the announcement, "" for none
    };
    const std::vector<Case> cases = {
        {"PersonBloodControl#2,1,1,3=", 9, true, 7, 5, "46;2;1;2;3;1;2"},
        {"PersonBloodControl#1,2,2,4=", 9, false, 10, 9, "48;1;2;4;1;3"},
        {"PersonBloodControl#1,2,2,40=", 9, false, 10, 10, "48;1;2;40;1;3"},  // up to the maximum
        {"PersonBloodControl#2,1,3,0=", 9, false, 0, 5, "46;2;1;3;10;1;3"},   // the amount is not used
        {"PersonBloodControl#2, 1 ,1,1.5=", 41, false, 8, 5, "46;2;1;2;2;1;3"},
        {"PersonBloodControl#2,1,1,3=", 47, false, 7, 5, "46;2;1;2;3;1;3"},
        {"PersonBloodControl#1,2,1,9=", 9, false, 10, 0, "46;1;2;2;9;1;3"},  // no HP below 0
        // Below position 1 a damage or heal is announced and finds nobody.
        {"PersonBloodControl#2,0,1,3=", 9, false, 10, 5, "46;2;0;2;3;1;3"},
        {"PersonBloodControl#1,-3,2,4=", 9, false, 10, 5, "48;1;-3;4;1;3"},
        {"PersonBloodControl#2,9,1,0=", 9, false, 10, 5, ""},   // no damage: nothing, wherever aimed
        {"PersonBloodControl#2,1,1,3=", 45, false, 10, 5, ""},  // a query
        {"PersonBloodControl#2,1,1,3=", 46, false, 10, 5, ""},
        {"PersonBloodControl#1,2,2,3=", 48, false, 10, 5, ""},
        {"PersonBloodControl#2,1,4,3=", 9, false, 10, 5, ""},  // no such kind
        {"PersonBloodControl#3,1,1,3=", 9, false, 10, 5, ""},  // no target side
        {"PersonBloodControl#2,1,1=", 9, false, 10, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + std::string(" at ") + std::to_string(c.code));
        CommandWorld w;
        w.skill(1, 1, 7, "Watch", passiveScript("Watch", "46#48", "Seen(oNs, st)") + kWatcher);
        w.scripts.ScriptSystemInit();
        w.b().hp[1][2] = 5;
        w.b().skillLamp[1][1][5][1] = 1;
        w.b().skillLamp[1][1][7][1] = 1;
        if (c.passive) w.run(c.list, c.code, ScriptId::passive(1, 1, 5));
        else w.run(c.list, c.code);
        EXPECT_EQ(w.b().hp[2][1], c.comFront);
        EXPECT_EQ(w.b().hp[1][2], c.usSecond);
        std::string seen;
        for (const auto& m : w.view.messages)
            if (m.rfind("4", 0) == 0) seen = m;
        EXPECT_EQ(seen, c.seen);
        EXPECT_FALSE(w.dialogs.ended);
    }

    CommandWorld w;
    EXPECT_NE(w.fatal("PersonBloodControl#2,4,1,3=", 9).find("PersonBloodControl-1)"), std::string::npos);
    EXPECT_NE(w.fatal("PersonBloodControl#2,1,1,x=", 9).find("(13):Type mismatch"), std::string::npos);
    EXPECT_NE(w.fatal("PersonBloodControl#2,1,1,40000=", 9).find("(6):Overflow"), std::string::npos);
    EXPECT_EQ(w.b().hp[2][1], 10);
}

// A whole-text number field holds a number as a script reads one, under every locale: "&H3" is 3
// as CDbl("&H3") is, while "0x3", "inf" and "nan" are no numbers and make the command an error.
TEST(DirectCommands, WholeTextFieldsAreNumbersAsAScriptReadsThem) {
    struct Case {
        const char* fields;  // of the PersonBloodControl the player's passive returns
        int comFront;        // the computer's front HP after (10 before)
        bool error;          // the list ends in a Type mismatch report
    };
    const Case cases[] = {
        {"2,1,1,3", 7, false},     {"2, 1 ,1, 3 ", 7, false}, {"2,&H1,1,&H3", 7, false}, {"2,1,&o1,3e0", 7, false},
        {"2,1,1,0.3E1", 7, false}, {"2,1.0,1,+3", 7, false},  {"2,1,1,2.5", 8, false},  // to the even 2
        {"2,1,1,1e2", 0, false},   {"2,1,1,1,5", 10, false},                            // five fields: passed over
        {"2,0x1,1,3", 10, true},   {"2,1,1,0x3", 10, true},   {"2,1,1,inf", 10, true},   {"2,1,1,nan", 10, true},
        {"2,1,1,", 10, true},      {"2,1,1,3 4", 10, true},   {"2,1,1,&H", 10, true},    {"2,1,1,1e999", 10, true},
    };
    test::inBothLocales([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.fields);
            CommandWorld w;
            w.skill(1, 1, 5, "Hit", passiveScript("Hit", "9", "\"PersonBloodControl#" + std::string(c.fields) + "=\""));
            w.scripts.ScriptSystemInit();
            w.b().skillLamp[1][1][5][1] = 1;
            std::string report;
            try {
                w.raise(1, 9, 2);
            } catch (const ScriptFatal& e) {
                report = e.what();
            }
            EXPECT_EQ(w.b().hp[2][1], c.comFront);
            EXPECT_EQ(report, c.error ? commandErrorText(9, "PersonBloodControl", 1, 13, "Type mismatch") : "");
        }
    });
}

// A character's own passive answers the damage and heal that another script's command deals.
TEST(DirectCommands, ReactingScriptsDecideWhatACommandDeals) {
    ScriptWorld w;
    // Each command acts only at its own event: the change at 46, the veto at 48.
    w.skill(2, 1, 5, "Guard", passiveScript("Guard", "46#48", "\"EventBloodActionChange#3,1=EventHPLActionOff#1=\""));
    w.start(3);
    auto& b = internals(w.battle).state();
    b.skillLamp[2][1][5][1] = 1;
    b.hp[2][1] = 6;
    battle::DamageVerdict outer{false, false, 1, 1, battle::kBattleDamage, 4};  // an outer announcement still pending
    battle::PendingScope scope(internals(w.battle).pendingVerdicts().damage, outer);
    const int depth = w.scripts.openFrame();
    w.scripts.RunCommandList("PersonBloodControl#2,1,1,5=PersonBloodControl#2,1,2,3=", ScriptId::ofBuff(1, 1, 1), 9, depth);
    w.scripts.closeFrame();
    EXPECT_EQ(b.hp[2][1], 5);  // 5 became 1; the heal was vetoed
    EXPECT_FALSE(outer.changed || outer.cancelled);
    EXPECT_EQ(outer.amount, 4);
    EXPECT_EQ(internals(w.battle).pendingVerdicts().damage, &outer);
    EXPECT_EQ(w.runs(), (std::vector<std::string>{"run 46 side 2 passive Guard", "run 48 side 2 passive Guard"}));
}

TEST(DirectCommands, FightTotalsAndDamage) {
    struct Case {
        int total;
        const char* fields;
        int expected;
    };
    const std::vector<Case> cases = {
        {7, "1,1,2", 9},   {7, "1,2,2.5", 4},  {7, "1,3,1.5", 10}, {7, "1,4,2", 3},   {7, "1,4,2.5", 3},
        {-7, "1,4,2", -3}, {7, "1,5,2", 4},    {6, "1,5,4", 2},    {7, "1,5,7", 1},   {7, "1,6,3", 3},
        {7, "1,6,x", 0},   {7, "1,7,3", 7},    {7, "3,7,3", 7},    {7, "1, 1 ,2", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        CommandWorld w;
        internals(w.battle).totals().setTotal(1, c.total);
        internals(w.battle).totals().setTotal(2, 5);
        w.run("PersonTotalDiceControl#" + std::string(c.fields) + "=", 10);
        EXPECT_EQ(internals(w.battle).totals().total(1), c.expected);
        EXPECT_EQ(internals(w.battle).totals().total(2), 5);
    }

    CommandWorld w;
    internals(w.battle).totals().setTotal(1, 4);
    internals(w.battle).totals().setTotal(2, 4);
    for (int code : {11, 30, 31}) w.run("PersonTotalDiceControl#2,1,1=", code);  // the computer's
    w.run("PersonTotalDiceControl#1,1,1=", 12);                                      // not at this event
    w.run("PersonTotalDiceControl#1,1=", 10);
    EXPECT_EQ(internals(w.battle).totals().total(1), 4);
    EXPECT_EQ(internals(w.battle).totals().total(2), 7);
    EXPECT_NE(w.fatal("PersonTotalDiceControl#1,4,0.4=", 10).find("(11):Division by zero"), std::string::npos);
    EXPECT_NE(w.fatal("PersonTotalDiceControl#1,5,0=", 10).find("(11):Division by zero"), std::string::npos);
    EXPECT_NE(w.fatal("PersonTotalDiceControl#3,1,1=", 10).find("PersonTotalDiceControl-1)"), std::string::npos);
    EXPECT_NE(w.fatal("PersonTotalDiceControl#1,x,1=", 10).find("(13):Type mismatch"), std::string::npos);
    EXPECT_NE(w.fatal("PersonTotalDiceControl#1,3,99999=", 10).find("(6):Overflow"), std::string::npos);

    // The fight's damage, at any event.
    w.b().fightRecord.damage = 2;
    w.run("AtkingTrueDiceControl#1,3=", 20);
    w.run("AtkingTrueDiceControl#2,1.5=", 99);
    w.run("AtkingTrueDiceControl#4,9=AtkingTrueDiceControl#1=", 62);
    EXPECT_EQ(w.b().fightRecord.damage, 4);  // 5 - 1.5 to the even neighbour
    w.run("AtkingTrueDiceControl#3,-1=", 45);
    EXPECT_EQ(w.b().fightRecord.damage, -1);
}

TEST(DirectCommands, DistanceTurnHandSizeMessageAndPicture) {
    CommandWorld w;
    w.b().battleDistance = 2;
    w.run("BattleMoveControl#1=", 9);
    EXPECT_EQ(w.b().battleDistance, 1);
    for (const char* list : {"BattleMoveControl#1.5=", "BattleMoveControl#4=", "BattleMoveControl#0="}) w.run(list, 9);
    w.run("BattleMoveControl#3=", 47);
    w.run("BattleMoveControl#3=", 44);
    EXPECT_EQ(w.b().battleDistance, 1);
    w.run("BattleMoveControl#3=", 46);
    EXPECT_EQ(w.b().battleDistance, 3);

    w.b().handLimit = {{5, 5}};
    w.run("PersonMaxCardsNumControl#1,1,2=PersonMaxCardsNumControl#2,2,7=PersonMaxCardsNumControl#1,3,1=", 9);
    w.run("PersonMaxCardsNumControl#3,1,1=PersonMaxCardsNumControl#1,1,1=", 45);
    EXPECT_EQ(w.b().handLimit.values, (std::array<int, 2>{7, -2}));  // no bound: that side is dealt nothing
    w.run("PersonMaxCardsNumControl#2,1,2.5=", 9);
    EXPECT_EQ(w.b().handLimit[battle::kComputer], 0);  // 0.5 to the even neighbour

    w.run("BattleSendMessage#hello=BattleSendMessage#a,b=", 45);
    EXPECT_EQ(w.view.messages.back(), "hello");

    const ScriptId active = ScriptId::active(1, 1, 1);
    w.b().skillLamp[1][1][1][1] = 1;
    w.run("PersonChangeBattleImage#2,\\gif\\x.png=", 9, active);
    w.run("PersonChangeBattleImage#1,\\gif\\y.png=", 9);   // a buff may not
    w.run("PersonChangeBattleImage#1,\\gif\\y.png=", 44, active);
    EXPECT_EQ(w.b().battleImage[2], "\\gif\\x.png");
    EXPECT_NE(w.b().battleImage[1], "\\gif\\y.png");
    try {
        w.run("PersonChangeBattleImage#0,\\gif\\y.png=", 9, active);
        ADD_FAILURE() << "no target side is a command error";
    } catch (const ScriptFatal& e) {
        EXPECT_NE(std::string(e.what()).find("PersonChangeBattleImage-1)"), std::string::npos);
    }
}

TEST(DirectCommands, TheTurnStaysWithinItsBounds) {
    struct Case {
        int turn;
        const char* fields;
        int expected;
        int limit;  // the battle's turn limit, 0 when off
    };
    const std::vector<Case> cases = {
        {16, "1,3", 16, 0}, {16, "1,2", 18, 0}, {5, "2,5", 5, 0},   {5, "2,4", 1, 0},     {3, "1,-5", 3, 0},
        {3, "2,-20", 3, 0}, {3, "2,-2", 5, 0},  {17, "1,0.4", 17, 0}, {5, "3,1", 5, 0},   {25, "2,2", 23, 0},
        {25, "1,1", 25, 0}, {8, "1,3", 8, 10},  {8, "1,2", 10, 10}, {8, "1,20", 28, 30}, {2, "2,99999", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.turn) + ": " + c.fields);
        battle::GameOptions game;
        game.turnLimitOn = c.limit != 0;
        game.turnLimit = c.limit;
        CommandWorld w(3, game);
        w.b().turnNumber = c.turn;
        w.view.turnShown = 0;
        w.run("BattleTurnControl#" + std::string(c.fields) + "=", 9);
        EXPECT_EQ(w.b().turnNumber, c.expected);
        EXPECT_EQ(w.view.turnShown, c.expected);  // the display is refreshed in every case
    }
    CommandWorld w;
    w.b().turnNumber = 4;
    w.run("BattleTurnControl#1,1=", 45);
    w.run("BattleTurnControl#1=", 9);
    EXPECT_EQ(w.b().turnNumber, 4);
    EXPECT_EQ(lastOutcome(w), "skip");
}

TEST(DirectCommands, ResurrectRevivesAFallenCharacterOfTheTeam) {
    CommandWorld w;
    w.b().hp[2][1] = 0;
    w.b().hp[1][3] = 0;
    w.run("PersonResurrect#2,1=PersonResurrect#1,2.6=", 9);  // 2.6 is the character at 3
    EXPECT_EQ(w.b().hp[2][1], 1);
    EXPECT_EQ(w.b().hp[1][3], 1);
    w.b().hp[2][1] = 0;
    w.run("PersonResurrect#2,1=", 46);  // a reaction
    w.run("PersonResurrect#2,0=PersonResurrect#2,4=", 9);
    EXPECT_EQ(w.b().hp[2][1], 0);
    EXPECT_NE(w.fatal("PersonResurrect#3,1=", 9).find("PersonResurrect-1)"), std::string::npos);

    CommandWorld alone(1);
    alone.b().hp[1][3] = 0;
    alone.run("PersonResurrect#1,3=", 9);
    EXPECT_EQ(alone.b().hp[1][3], 0);
}

}  // namespace
}  // namespace quorvel::scripting::testing
