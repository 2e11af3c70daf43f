#include <gtest/gtest.h>

#include "CommandWorld.h"
#include "battle/Totals.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

using battle::SkillKind;
using Lamp = battle::HeadlessView::Lamp;

// The issuing script of a list: side, record (character slot) and skill 1..8, or a buff.
struct Issuer {
    int side;
    int record;
    int skill;  // 0: a buff of the character
    ScriptId script() const {
        if (skill == 0) return ScriptId::ofBuff(side, record, 1);
        return skill <= 4 ? ScriptId::active(side, record, skill) : ScriptId::passive(side, record, skill);
    }
};

// The issuing skill is lit, so that only the command's own rules decide. The outcome is the trace
// line's first word: "done", "skip" (refused), or "no effect" (accepted, nothing to do).
std::string runAs(CommandWorld& w, const std::string& list, int code, Issuer who) {
    if (who.skill) w.b().skillLamp[who.side][who.record][who.skill][1] = 1;
    w.trace.clear();
    w.run(list, code, who.script());
    std::string line = w.trace.empty() ? "" : w.trace.back();
    line.erase(0, line.find_first_not_of(' '));
    return line.starts_with("no effect") ? "no effect" : line.substr(0, 4);
}

TEST(SkillStateCommands, LampsOfTheIssuingOrANamedSkill) {
    struct Case {
        const char* list;
        int code;
        Issuer who;
        const char* outcome;
        std::vector<Lamp> lamps;
        int issuerHp = 10;
    };
    const std::vector<Case> cases = {
        {"AtkingLineLight#1=", 9, {1, 1, 2}, "done", {{1, SkillKind::Active, 2, true}}},
        {"AtkingLineLight#2=", 46, {1, 1, 6}, "done", {{1, SkillKind::Passive, 2, false}}},
        {"AtkingLineLight#1=", 42, {2, 1, 5}, "done", {{2, SkillKind::Passive, 1, true}}},
        {"AtkingLineLight#1=", 9, {2, 1, 1}, "no effect", {}},  // the computer's actives have no lamp
        {"AtkingLineLight#3=", 9, {1, 1, 1}, "no effect", {}},
        {"AtkingLineLight#1=", 9, {1, 2, 5}, "skip", {}},  // a standby character's skill
        {"AtkingLineLight#1=", 45, {1, 1, 1}, "skip", {}},
        {"AtkingLineLight#1=", 9, {1, 1, 0}, "skip", {}},
        {"AtkingLineLight#1=", 9, {1, 1, 1}, "no effect", {}, 0},  // no HP: nothing lights up
        {"AtkingLineLight#2=", 9, {1, 1, 1}, "done", {{1, SkillKind::Active, 1, false}}, 0},
        {"AtkingLineLightAnother#2,3,1=", 9, {1, 1, 1}, "done", {{1, SkillKind::Passive, 3, true}}},
        {"AtkingLineLightAnother#1,4.5,1=", 9, {1, 1, 5}, "done", {{1, SkillKind::Active, 4, true}}},
        {"AtkingLineLightAnother#1,2,1=", 9, {2, 1, 5}, "no effect", {}},
        {"AtkingLineLightAnother#3,2,1=", 9, {1, 1, 5}, "no effect", {}},
        {"AtkingLineLightAnother#1,5,1=", 9, {1, 1, 5}, "skip", {}},
        {"AtkingLineLightAnother#1,2,1=", 42, {1, 1, 5}, "skip", {}},
        {"AtkingLineLightAnother#1,2,1=", 9, {1, 3, 5}, "skip", {}},
        {"AtkingLineLightAnother#1,2=", 9, {1, 1, 5}, "skip", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + std::string(" at ") + std::to_string(c.code));
        CommandWorld w;
        w.b().hp[c.who.side][c.who.record] = c.issuerHp;
        EXPECT_EQ(runAs(w, c.list, c.code, c.who), c.outcome);
        EXPECT_EQ(w.view.lamps, c.lamps);
    }
}

TEST(SkillStateCommands, LitStateOfANamedSkill) {
    CommandWorld w;
    const Issuer standby{1, 2, 1};
    auto& skills = w.b().skillLamp[1][2];
    EXPECT_EQ(runAs(w, "AtkingTurnOnOffAnother#1,3,1=AtkingTurnOnOffAnother#2,1,2=AtkingTurnOnOffAnother#2,1,2=", 9, standby),
              "done");
    EXPECT_EQ(skills[3], (battle::LampLayers{1, 0, 0}));
    EXPECT_EQ(skills[5], (battle::LampLayers{0, 2, 2}));
    EXPECT_EQ(runAs(w, "AtkingTurnOnOffAnother#2,2,1=", 42, standby), "skip");
    EXPECT_EQ(runAs(w, "AtkingTurnOnOffAnother#1,0,1=", 9, standby), "skip");
    EXPECT_EQ(runAs(w, "AtkingTurnOnOffAnother#1,2,1=", 9, {1, 2, 0}), "skip");
    EXPECT_EQ(runAs(w, "AtkingTurnOnOffAnother#3,2,1=AtkingTurnOnOffAnother#1,2,3=", 9, standby), "no effect");
    EXPECT_EQ(skills[2][1], 0);

    // An unlit skill may light itself, but not another of its character's skills.
    w.b().skillLamp[1][2][1][1] = 0;
    w.run("AtkingTurnOnOffAnother#1,2,1=", 9, standby.script());
    EXPECT_EQ(skills[2][1], 0);

    // Counting a switch-off past 32767 is a command error.
    w.b().skillLamp[1][1][1][3] = 32767;
    try {
        runAs(w, "AtkingTurnOnOff#2=", 9, {1, 1, 1});
        ADD_FAILURE() << "the counter overflowed silently";
    } catch (const ScriptFatal& e) {
        EXPECT_NE(std::string(e.what()).find("AtkingTurnOnOff-1)"), std::string::npos);
    }
}

TEST(SkillStateCommands, InvalidClearsAFrontCharactersLitSkillsAndRecomputesTheTotals) {
    CommandWorld w;
    for (int side = 1; side <= 2; ++side)
        for (int k = 1; k <= 8; ++k) w.b().skillLamp[side][1][k][1] = 1;
    internals(w.battle).totals().setTotal(1, 9);
    internals(w.battle).totals().setTotal(2, 9);
    EXPECT_EQ(runAs(w, "PersonAtkingInvalid#2,1=", 9, {1, 1, 0}), "done");
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(w.b().skillLamp[2][1][k][1], k > 4 ? 1 : 0) << k;
    EXPECT_TRUE(w.view.lamps.empty());  // the player's labels stay as they are
    EXPECT_EQ(internals(w.battle).totals().total(1), 0);
    EXPECT_EQ(internals(w.battle).totals().total(2), 0);

    runAs(w, "PersonAtkingInvalid#1,1=PersonAtkingInvalid#1,2=", 9, {1, 1, 0});
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(w.b().skillLamp[1][1][k][1], 0) << k;
    std::vector<Lamp> dark;
    for (int n = 1; n <= 4; ++n) dark.push_back({1, SkillKind::Active, n, false});
    EXPECT_EQ(w.view.lamps, dark);

    EXPECT_EQ(runAs(w, "PersonAtkingInvalid#2,1=", 45, {1, 1, 0}), "skip");
    EXPECT_EQ(runAs(w, "PersonAtkingInvalid#5,3=", 9, {1, 1, 0}), "done");  // no kind: only the totals
    EXPECT_NE(w.fatal("PersonAtkingInvalid#5,1=", 9).find("PersonAtkingInvalid-1)"), std::string::npos);
}

TEST(SkillStateCommands, BuffsAndStatusesSwitchSkillsOffAndOn) {
    struct Case {
        const char* list;
        Issuer who;
        int side;  // the cells looked at
        int slot;
        ScriptState::PerSkill<int> disabled;
        int code = 9;
    };
    const Issuer buff{1, 1, 0};
    const std::vector<Case> cases = {
        {"PersonAtkingOff#2,1,1=", buff, 2, 1, {1, 1, 1, 1, 0, 0, 0, 0}},
        {"PersonAtkingOff#2,1,1=", {1, 1, 1}, 2, 1, {}},  // a skill may not
        {"PersonPassiveOff#1,3,1=", buff, 1, 3, {0, 0, 0, 0, 1, 1, 1, 1}},
        {"PersonAtkingOffSelect#1,2,1,6=", buff, 1, 2, {0, 0, 0, 0, 0, 1, 0, 0}},
        {"PersonPassiveOffSelect#2,1.4,1,2=", buff, 2, 1, {0, 0, 0, 0, 0, 1, 0, 0}},
        {"PersonAtkingOff#2,1,1=PersonAtkingOff#2,1,2=", buff, 2, 1, {}},
        {"PersonAtkingOff#2,1,3=PersonAtkingOff#7,9,3=", buff, 2, 1, {}},  // neither off nor on
        {"PersonAtkingOff#2,1,1=", buff, 2, 1, {}, 44},  // a query
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        CommandWorld w;
        runAs(w, c.list, c.code, c.who);
        EXPECT_EQ(w.scripts.state().skillDisabled[c.side][c.slot], c.disabled);
    }

    CommandWorld w;
    for (const char* list : {"PersonPassiveOffSelect#1,2,1,6=", "PersonAtkingOff#3,1,1=", "PersonAtkingOff#1,4,1=",
                             "PersonAtkingOffSelect#1,1,2,0="})
        EXPECT_NE(w.fatal(list, 9).find("-1)"), std::string::npos) << list;
}

TEST(SkillStateCommands, LitStateAndKeptText) {
    CommandWorld w;
    auto& lamp = w.b().skillLamp[1][1][2];
    const ScriptId active = ScriptId::active(1, 1, 2);
    w.run("AtkingTurnOnOff#1=", 45, active);  // a query that is no card change
    EXPECT_EQ(lamp[1], 0);
    w.run("AtkingTurnOnOff#1=", 42, active);
    EXPECT_EQ(lamp[1], 1);
    w.run("AtkingTurnOnOff#2=AtkingInformationRecord#seen=", 50, active);
    EXPECT_EQ(lamp, (battle::LampLayers{0, 1, 1}));
    EXPECT_EQ(w.scripts.state().skillInformationRecord[1][1][2].toUtf8(), "seen");  // lit when the list began
    w.run("AtkingTurnOnOff#1=", 9, ScriptId::ofBuff(1, 1, 1));  // only skills
    w.b().hp[1][1] = 0;
    w.run("AtkingTurnOnOff#1=", 9, active);
    EXPECT_EQ(lamp[1], 0);  // a character without HP does not light up
    w.b().hp[1][1] = 5;
    w.run("AtkingTurnOnOff#1=", 9, active);
    w.run("AtkingInformationRecord#again=AtkingInformationRecord#a,b=", 45, active);
    EXPECT_EQ(w.scripts.state().skillInformationRecord[1][1][2].toUtf8(), "again");
}

// A kept text is kept whole, however long; the texts kept at once count against the match's script
// budget, so a skill may keep its long text anew at every run, but texts past the budget together
// end the program with "Out of memory".
TEST(SkillStateCommands, KeptTextsAreWholeAndCountAgainstTheMatchsBudget) {
    constexpr std::size_t kBudget = 8 * 1024 * 1024;
    CommandWorld w(3, {}, {.scriptMemory = kBudget});
    const std::string third(kBudget / 6 + 1000, 'x');  // a third of the budget and more, two bytes a character
    for (const Issuer lit : {Issuer{1, 1, 1}, Issuer{2, 1, 5}, Issuer{1, 2, 3}})
        w.b().skillLamp[lit.side][lit.record][lit.skill][1] = 1;
    for (int again = 0; again < 3; ++again) w.run("AtkingInformationRecord#" + third + "=", 9, ScriptId::active(1, 1, 1));
    EXPECT_EQ(w.scripts.state().skillInformationRecord[1][1][1].toUtf8(), third);
    w.run("AtkingInformationRecord#" + third + "=", 9, ScriptId::passive(2, 1, 5));
    try {
        w.run("AtkingInformationRecord#" + third + "=", 9, ScriptId::active(1, 2, 3));
        ADD_FAILURE() << "three thirds of the budget and the engines' own were kept";
    } catch (const ScriptFatal& e) {
        EXPECT_NE(std::string(e.what()).find("AtkingInformationRecord-1)"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("(7):Out of memory"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(w.scripts.state().skillInformationRecord[1][2][3].isEmpty());
}

}  // namespace
}  // namespace quorvel::scripting::testing
