#include <stdexcept>

#include "BattleFixture.h"
#include "battle/DistanceHook.h"
#include "battle/Life.h"
#include "battle/ScriptOperations.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

// Player: three characters with HP 10, 11, 12; computer 12, 13, 14.
struct LifeFixture : BattleFixture {
    LifeFixture() : BattleFixture({}, 7, 3) {}
    std::vector<std::string>& messages() { return view.messages; }
};

TEST(Life, DamageThatSurvivesAndDamageThatFells) {
    LifeFixture f;
    BattleState& s = f.s();
    internals(f.battle).life().battleDamage(1, 4);
    EXPECT_EQ(s.hp[1][1], 6);
    EXPECT_EQ(s.hpLabel[1][1], 6);
    EXPECT_EQ(s.frontHpNumber[1], 6);
    EXPECT_EQ(s.hpBar[1], 6 * s.hpBarStep[kPlayer]);
    EXPECT_EQ(f.messages().back(), "您受到了4點傷害。");
    EXPECT_EQ(f.view.sounds.back(), Sound::HitFar);  // middle distance

    internals(f.battle).life().battleDamage(1, 9);  // above the HP: the message shows the HP
    EXPECT_EQ(s.hp[1][1], 0);
    EXPECT_EQ(f.messages().back(), "您受到了6點傷害。");
    EXPECT_EQ(s.hpBar[1], 0);
    EXPECT_EQ(s.handLimit[kPlayer], 6);
    internals(f.battle).life().battleDamage(1, 3);  // a fallen character takes no more
    EXPECT_EQ(s.handLimit[kPlayer], 6);

    s.battleDistance = 1;
    internals(f.battle).life().battleDamage(2, 12);  // equal to the HP is lethal
    EXPECT_EQ(f.messages().back(), "對方受到了12點傷害。");
    EXPECT_EQ(s.hpBar[2], 11340);  // the empty place the set-up measures from
    EXPECT_EQ(s.handLimit[kComputer], 6);
    EXPECT_EQ(f.view.sounds.back(), Sound::HitShort);
}

TEST(Life, DamageEventCarriesItsArgumentsAndScriptsMayVetoOrChangeIt) {
    struct Case {
        const char* name;
        bool cancel;
        int changedTo;  // -1 unchanged
        int hpAfter;
        bool message;
    };
    for (const Case c :
         {Case{"plain", false, -1, 7, true}, Case{"vetoed", true, -1, 10, false}, Case{"raised", false, 5, 5, true},
          Case{"set to zero", false, 0, 10, false}, Case{"set negative", false, -3, 10, false}}) {
        LifeFixture f;
        f.events.react = [&](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
            if (e.code != 46) return;
            if (c.cancel) ops.vetoDamage();
            if (c.changedTo != -1) {
                EXPECT_TRUE(ops.answerPendingDamage(c.changedTo).ok());
            }
        };
        internals(f.battle).life().battleDamage(1, 3);
        ASSERT_EQ(f.events.raised.size(), 1u) << c.name;
        EXPECT_EQ(f.events.raised[0].args, (std::vector<int>{46, -1, 1, 1, 3, 0, 0})) << c.name;
        EXPECT_EQ(f.events.raised[0].side, 1);
        EXPECT_EQ(f.s().hp[1][1], c.hpAfter) << c.name;
        EXPECT_EQ(f.messages().size(), c.message ? 1u : 0u) << c.name;
    }
}

TEST(Life, ANestedAnnouncementKeepsItsOwnReactionRecord) {
    // A script reacting to the fight's damage deals a direct damage of its own (which raises 46
    // again) and heals (48); the inner events' changes must not reach the outer pending damage.
    LifeFixture f;
    f.s().hp[2][1] = 5;
    f.events.react = [&](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        if (e.code == 46 && e.args[3] == 1) {
            EXPECT_TRUE(ops.answerPendingDamage(2).ok());  // the fight's damage becomes 2
            internals(f.battle).life().damage(2, 1, 1, Life::Announce::Yes);
            internals(f.battle).life().heal(2, 1, 1);
            EXPECT_EQ(ops.pendingDamage().amount, 2);  // the outer one is pending again
        } else if (e.code == 46) {
            EXPECT_EQ(ops.pendingDamage().amount, 1);
            EXPECT_TRUE(ops.answerPendingDamage(3).ok());  // the direct damage becomes 3
        } else if (e.code == 48) {
            ops.vetoHeal();
        }
    };
    internals(f.battle).life().battleDamage(1, 4);
    EXPECT_EQ(f.s().hp[1][1], 8);
    EXPECT_EQ(f.s().hp[2][1], 2);
    EXPECT_EQ(internals(f.battle).pendingVerdicts().damage, nullptr);
}

TEST(Life, AReactionToAnEventOfAnotherKindStillReachesThePendingDamage) {
    // While the fight's damage is pending a script heals; a script reacting to that heal vetoes
    // the damage and changes the heal: each answer goes to the pending event of its own kind.
    LifeFixture f;
    f.s().hp[2][1] = 5;
    f.events.react = [&](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        if (e.code == 46) internals(f.battle).life().heal(2, 1, 1);
        if (e.code != 48) return;
        ops.vetoDamage();
        EXPECT_TRUE(ops.answerPendingHeal(4).ok());
    };
    internals(f.battle).life().battleDamage(1, 4);
    EXPECT_EQ(f.s().hp[1][1], 10);
    EXPECT_EQ(f.s().hp[2][1], 9);
}

TEST(Life, AnswersWithNothingPendingAndAFailedRaiseLeaveNoVerdictBehind) {
    LifeFixture f;
    ScriptOperations ops(f.battle);
    ops.vetoDamage();
    ops.vetoHeal();
    EXPECT_TRUE(ops.answerPendingDamage(0).ok());
    internals(f.battle).life().battleDamage(1, 4);
    EXPECT_EQ(f.s().hp[1][1], 6);

    // A script's error leaves the raise early: the verdict it answered into is gone with it.
    f.events.react = [](ScriptOperations& o, const RecordingPhaseEvents::Raised& e) {
        if (e.code != 46) return;
        o.vetoDamage();
        throw std::runtime_error("a script failed");
    };
    EXPECT_THROW(internals(f.battle).life().battleDamage(1, 1), std::runtime_error);
    EXPECT_EQ(internals(f.battle).pendingVerdicts().damage, nullptr);
    f.events.react = nullptr;
    internals(f.battle).life().battleDamage(1, 1);
    EXPECT_EQ(f.s().hp[1][1], 5);
}

TEST(Life, NestedDistanceAndRevivalAnnouncementsKeepTheirOwnVeto) {
    // A script vetoes the pending change, then another of its commands announces one of the same
    // kind; the inner one goes ahead and must not lift the outer veto.
    LifeFixture f;
    int moves = 0, revivals = 0;
    f.events.react = [&](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        if (e.code == 47 && moves++ == 0) {
            ops.vetoMove();
            internals(f.battle).battleDistanceSet(1, DistanceHook::AskScripts);
        } else if (e.code == 49 && revivals++ == 0) {
            ops.vetoResurrect();
            internals(f.battle).life().resurrect(1, 3);
        }
    };
    f.s().battleDistance = 2;
    internals(f.battle).battleDistanceSet(3, DistanceHook::AskScripts);
    EXPECT_EQ(f.s().battleDistance, 1);
    f.s().hp[1][2] = 0;
    f.s().hp[1][3] = 0;
    internals(f.battle).life().resurrect(1, 2);
    EXPECT_EQ(f.s().hp[1][2], 0);
    EXPECT_EQ(f.s().hp[1][3], 1);
}

TEST(Life, NoEventForNothingToDamage) {
    LifeFixture f;
    internals(f.battle).life().battleDamage(1, 0);
    internals(f.battle).life().damage(1, 0, 1, Life::Announce::Yes);
    EXPECT_TRUE(f.events.raised.empty());
    internals(f.battle).life().damage(1, 2, 1, Life::Announce::No);  // no hook: no event either
    EXPECT_TRUE(f.events.raised.empty());
    EXPECT_EQ(f.s().hp[1][1], 8);
}

TEST(Life, DamageBehindTheFrontIsQuiet) {
    LifeFixture f;
    BattleState& s = f.s();
    const int bar = s.hpBar[1];
    internals(f.battle).life().damage(1, 4, 2, Life::Announce::Yes);
    EXPECT_EQ(s.hp[1][2], 7);
    EXPECT_EQ(s.hpLabel[1][2], 7);
    EXPECT_TRUE(f.messages().empty());
    EXPECT_TRUE(f.view.sounds.empty());
    EXPECT_EQ(s.hpBar[1], bar);
    internals(f.battle).life().damage(1, 20, 2, Life::Announce::Yes);
    EXPECT_EQ(s.hp[1][2], 0);
    EXPECT_EQ(s.handLimit[kPlayer], 6);
    EXPECT_THROW(internals(f.battle).life().damage(1, 1, 4, Life::Announce::Yes), std::out_of_range);
}

TEST(Life, HiddenCharacterShowsWhatItLost) {
    GameOptions options;
    options.hiddenOpponents = true;
    BattleFixture f(options, 7, 3);
    internals(f.battle).life().damage(2, 3, 2, Life::Announce::Yes);
    EXPECT_EQ(f.s().hpLabel[2][2], -3);
    EXPECT_EQ(f.s().cardPanelHp[2][2], -3);
    internals(f.battle).life().damage(2, 30, 2, Life::Announce::Yes);
    EXPECT_EQ(f.s().hpLabel[2][2], -13);
    internals(f.battle).life().resurrect(2, 2);
    EXPECT_EQ(f.s().hpLabel[2][2], 1 - 13);
}

TEST(Life, Healing) {
    LifeFixture f;
    BattleState& s = f.s();
    internals(f.battle).life().heal(1, 5, 1);  // at full HP: the event, nothing else
    EXPECT_EQ(f.events.count(48), 1);
    EXPECT_TRUE(f.messages().empty());
    EXPECT_EQ(f.events.raised[0].args, (std::vector<int>{48, -1, 1, 5, 0, 0}));

    internals(f.battle).life().battleDamage(1, 3);
    internals(f.battle).life().heal(1, 5, 1);  // capped to what is missing
    EXPECT_EQ(s.hp[1][1], 10);
    EXPECT_EQ(f.messages().back(), "你的HP恢復了3點。");
    EXPECT_EQ(s.hpBar[1], 10 * s.hpBarStep[kPlayer]);

    internals(f.battle).life().battleDamage(2, 4);
    f.events.react = [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        if (e.code == 48) {
            EXPECT_TRUE(ops.answerPendingHeal(2).ok());
        }
    };
    internals(f.battle).life().heal(2, 1, 1);
    EXPECT_EQ(s.hp[2][1], 10);
    EXPECT_EQ(f.messages().back(), "對方的HP恢復了2點。");
    f.events.react = [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        if (e.code == 48) ops.vetoHeal();
    };
    internals(f.battle).life().heal(2, 1, 1);
    EXPECT_EQ(s.hp[2][1], 10);

    f.events.react = nullptr;
    internals(f.battle).life().heal(1, 0, 1);  // zero: the event still comes
    EXPECT_EQ(f.events.count(48), 5);
    internals(f.battle).life().battleDamage(1, 99);
    internals(f.battle).life().heal(1, 3, 1);  // a fallen character is never healed
    EXPECT_EQ(s.hp[1][1], 0);
}

TEST(Life, KillAndRevival) {
    LifeFixture f;
    BattleState& s = f.s();
    internals(f.battle).life().battleDamage(1, 4);
    f.events.raised.clear();
    internals(f.battle).life().kill(1, 1);
    ASSERT_EQ(f.events.raised.size(), 1u);
    EXPECT_EQ(f.events.raised[0].args[3], 3);
    EXPECT_EQ(f.events.raised[0].args[4], 6);
    EXPECT_EQ(f.messages().back(), "您受到了6點傷害。");
    EXPECT_EQ(s.hp[1][1], 0);
    EXPECT_EQ(s.handLimit[kPlayer], 6);

    // A character that has already fallen does not fall again.
    internals(f.battle).life().kill(1, 1);
    EXPECT_EQ(s.handLimit[kPlayer], 6);
    EXPECT_EQ(f.events.raised.size(), 1u);

    internals(f.battle).life().resurrect(1, 1);
    EXPECT_EQ(f.events.count(49), 1);
    EXPECT_EQ(s.hp[1][1], 1);
    EXPECT_EQ(s.hpBar[1], s.hpBarStep[kPlayer]);
    EXPECT_EQ(s.frontHpNumber[1], 1);
    EXPECT_EQ(s.handLimit[kPlayer], 6);
    internals(f.battle).life().resurrect(1, 1);  // standing: no event
    EXPECT_EQ(f.events.count(49), 1);

    // The computer's bar comes back one step from its empty place.
    internals(f.battle).life().kill(2, 1);
    EXPECT_EQ(s.hpBar[2], 11340);
    internals(f.battle).life().resurrect(2, 1);
    EXPECT_EQ(s.hpBar[2], 11340 - s.hpBarStep[kComputer]);

    // Scripts may veto the kill or, by changing it, stop it; and may veto the revival.
    f.events.react = [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        if (e.code == 46) {
            EXPECT_TRUE(ops.answerPendingDamage().ok());
        }
        if (e.code == 49) ops.vetoResurrect();
    };
    internals(f.battle).life().kill(1, 2);
    EXPECT_EQ(s.hp[1][2], 11);
    internals(f.battle).life().kill(2, 1);
    internals(f.battle).life().resurrect(2, 1);
    EXPECT_EQ(s.hp[2][1], 1);
    EXPECT_THROW(internals(f.battle).life().kill(1, 0), std::out_of_range);
    EXPECT_THROW(internals(f.battle).life().resurrect(1, 4), std::out_of_range);
}

}  // namespace
}  // namespace quorvel::battle::testing
