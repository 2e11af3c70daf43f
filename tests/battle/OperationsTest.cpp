/*
 * Checks the operations that scripts, event cards, plans and the screen call on a battle. A
 * refused call must return an error naming the bad argument and leave everything untouched: no
 * events, hit points, distance, card places, messages, step adjustments, pending verdicts or hand
 * words. Accepted calls must reach the battle, including the cases the rules turn into harmless
 * no-ops. Further tests cover when script card moves write their one-step row and hand word, when
 * the screen's turn-over acts, and how the curse's stored row is used. OpsFixture runs the deal
 * step first and then clears the recorded events and messages, so each test sees only what its own
 * calls produce.
 */
#include "BattleFixture.h"
#include "battle/CardBoard.h"
#include "battle/CardOneSteps.h"
#include "battle/EventCardOperations.h"
#include "battle/PlanOperations.h"
#include "battle/PlayerInput.h"
#include "battle/QueueCodes.h"
#include "battle/ScriptOperations.h"
#include "battle/Totals.h"
#include "support/BattleInternals.h"

namespace quorvel::battle::testing {
namespace {

// A three-against-three battle with the deal done: the player holds rows in the hand.
struct OpsFixture : BattleFixture {
    // Seed 7 with three members a side; the deal must end with DealDone within 20000 or the
    // fixture fails before any test code runs.
    OpsFixture() : BattleFixture({}, 7, 3) {
        internals(battle).board().startDealStep();
        EXPECT_EQ(runToNextActionThenStop(battle, scheduler, 20000), code(Action::DealDone));
        events.raised.clear();
        view.messages.clear();
        // Snapshot that the refusal test compares against after its operation and the 2000
        // advance.
        hpBefore = s().hp;
    }
    // Scans rows 1..deckEnd and returns the lowest row that side holds in its hand; 0 means none,
    // and 0 is itself a row the operations refuse.
    int handRow(int side) {
        for (int row = 1; row <= s().cardRows.deckEnd; ++row)
            if (s().cards[row].owner == side && s().cards[row].place == kInHand) return row;
        return 0;
    }
    SideSlots<int> hpBefore;
    // Each operation object wraps the fixture's battle, so calls on them act on the same state
    // that s() reads.
    ScriptOperations ops{battle};
    EventCardOperations cards{battle};
    PlayerInput input{battle};
    PlanOperations plan{battle};
};

TEST(Operations, BadArgumentsAreRefusedBeforeAnyEvent) {
    struct Case {
        const char* name;
        std::function<OpResult(OpsFixture&)> op;
        const char* error;  // a part of the message
    };
    const Case cases[] = {
        {"damage to side 0", [](OpsFixture& f) { return f.ops.damage(0, 3, 1); }, "side 0"},
        {"damage to side 3", [](OpsFixture& f) { return f.ops.damage(3, 3, 1); }, "side 3"},
        {"damage at position 4", [](OpsFixture& f) { return f.ops.damage(2, 3, 4); }, "position 4"},
        {"damage beyond 16 bits", [](OpsFixture& f) { return f.ops.damage(2, 40000, 1); }, "40000"},
        {"heal at position 4", [](OpsFixture& f) { return f.ops.heal(1, 3, 4); }, "position 4"},
        {"heal of side -1", [](OpsFixture& f) { return f.ops.heal(-1, 3, 1); }, "side -1"},
        {"kill at position 0", [](OpsFixture& f) { return f.ops.kill(2, 0); }, "position 0"},
        {"kill of side 3", [](OpsFixture& f) { return f.ops.kill(3, 1); }, "side 3"},
        {"revival at position 9", [](OpsFixture& f) { return f.ops.resurrect(1, 9); }, "position 9"},
        {"distance 0", [](OpsFixture& f) { return f.ops.moveTo(0); }, "distance 0"},
        {"distance 4", [](OpsFixture& f) { return f.ops.moveTo(4); }, "distance 4"},
        {"draw for side 0", [](OpsFixture& f) { return f.ops.drawCards(0, 2); }, "side 0"},
        {"draw of -1 cards", [](OpsFixture& f) { return f.ops.drawCards(1, -1); }, "below 0"},
        {"click on row 0", [](OpsFixture& f) { return f.ops.playerClick(0); }, "row 0"},
        {"click past the table", [](OpsFixture& f) { return f.ops.playerClick(1000); }, "row 1000"},
        {"click past the battle's cards", [](OpsFixture& f) { return f.ops.playerClick(f.s().cardRows.last + 1); },
         "not a card of this battle"},
        {"computer plays the player's card", [](OpsFixture& f) { return f.ops.computerPlay(f.handRow(1)); },
         "not the computer's card in the hand"},
        {"computer turns over a card in its hand as on the field",
         [](OpsFixture& f) { return f.ops.computerTurnOnField(f.handRow(2)); }, "on the field"},
        {"discard of the other side's card", [](OpsFixture& f) { return f.ops.discard(1, f.handRow(2)); },
         "not the player's card"},
        {"steal from its own hand", [](OpsFixture& f) { return f.ops.steal(1, f.handRow(1)); }, "not the computer's"},
        {"a card in the hand back to the hand",
         [](OpsFixture& f) { return f.ops.returnToHand(1, f.handRow(1), SlideFinish::DiscardReturned); },
         "in the hand"},
        {"a plan marks a card it does not hold",
         [](OpsFixture& f) { return f.plan.markForPlay(2, f.handRow(1), true); }, "not the computer's"},
        {"screen click past the battle's cards",
         [](OpsFixture& f) { return f.input.screenClick(f.s().cardRows.last + 1); }, "not a card of this battle"},
        {"screen turn-over on row 0", [](OpsFixture& f) { return f.input.screenTurnOver(0); }, "row 0"},
        {"move choice 5", [](OpsFixture& f) { return f.input.setPlayerMoveChoice(5); }, "move choice 5"},
        {"change to position 1", [](OpsFixture& f) { return f.input.changeChosen(1); }, "position 1"},
        // What the event cards and the script commands write between the battle's steps.
        {"seize by side 3", [](OpsFixture& f) { return f.ops.seize(3, f.handRow(1), SlideFinish::None); }, "side 3"},
        {"seize of its own card", [](OpsFixture& f) { return f.ops.seize(1, f.handRow(1), SlideFinish::None); },
         "not the computer's"},
        {"event card into row 0",
         [](OpsFixture& f) {
             return f.cards.writeEventCard(1, 0, {CardFace{FaceKind::Draw, 1}, CardFace{FaceKind::Draw, 1}}, "x.bmp");
         },
         "row 0"},
        {"event card of side 3",
         [](OpsFixture& f) {
             return f.cards.writeEventCard(3, f.s().cardRows.deckEnd + 1,
                                           {CardFace{FaceKind::Draw, 1}, CardFace{FaceKind::Draw, 1}}, "x.bmp");
         },
         "side 3"},
        {"event card consumed by side 3",
         [](OpsFixture& f) { return f.cards.consumeEventCard(3, f.handRow(1), SlideFinish::None); }, "side 3"},
        {"hidden row past the table", [](OpsFixture& f) { return f.cards.hideAsDiscarded(1000); }, "row 1000"},
        {"event card of side 3 armed", [](OpsFixture& f) { return f.cards.armEventCardSlide(3, SlideFinish{7}); },
         "side 3"},
        {"event card of side 0 finished", [](OpsFixture& f) { return f.cards.eventCardFinished(0); }, "side 0"},
        {"deal from the deck for side 0", [](OpsFixture& f) { return f.cards.dealFromDeck(0, SlideFinish{8}); },
         "side 0"},
        {"curse on row 0", [](OpsFixture& f) { return f.cards.curseTakes(1, 0, HandAlignFinish{3}); }, "row 0"},
        // No curse has stored a one-step row yet: there is no card to act on.
        {"curse's reveal before any one-step move", [](OpsFixture& f) { return f.cards.revealOneStepCard(2); },
         "row 0"},
        {"curse's discard before any one-step move", [](OpsFixture& f) { return f.cards.discardOneStepCard(1); },
         "row 0"},
        {"event card placed for side 3", [](OpsFixture& f) { return f.cards.placeInHand(3, f.handRow(1)); }, "side 3"},
        {"actions of side 3 cancelled", [](OpsFixture& f) { return f.ops.cancelSideActions(3); }, "side 3"},
        {"move points of side 0", [](OpsFixture& f) { return f.ops.adjustMovePoints(0, 1, false); }, "side 0"},
        {"ability dice of side 3", [](OpsFixture& f) { return f.ops.adjustAbilityDice(3, 1, true); }, "side 3"},
        {"move choice of side 3", [](OpsFixture& f) { return f.ops.overrideMoveChoice(3, true, 1); }, "side 3"},
        {"first attacker 3", [](OpsFixture& f) { return f.ops.forceFirstAttacker(3); }, "side 3"},
        {"pending damage beyond 16 bits", [](OpsFixture& f) { return f.ops.answerPendingDamage(40000); }, "40000"},
        {"pending heal beyond 16 bits", [](OpsFixture& f) { return f.ops.answerPendingHeal(-40000); }, "-40000"},
        {"lamp of slot 4", [](OpsFixture& f) { return f.ops.setSkillLampLayer(1, 4, 1, 1, 1); }, "slot 4"},
        {"lamp of skill 9", [](OpsFixture& f) { return f.ops.setSkillLampLayer(2, 1, 9, 1, 1); }, "skill 9"},
        {"lamp layer 0", [](OpsFixture& f) { return f.ops.setSkillLampLayer(2, 1, 1, 0, 1); }, "layer 0"},
        // The script commands' card moves, refused before they write a word or queue a move.
        {"theft from the player of row 0",
         [](OpsFixture& f) { return f.ops.stealFromPlayer(0, HandAlignFinish{7}, {}); }, "row 0"},
        {"theft from the computer past the table",
         [](OpsFixture& f) { return f.ops.stealFromComputer(1000, HandAlignFinish{7}, {}); }, "row 1000"},
        {"hand discard of side 3",
         [](OpsFixture& f) { return f.ops.discardFromHand(3, f.handRow(1), HandAlignFinish{7}, {}); }, "side 3"},
        {"reveal of row 0", [](OpsFixture& f) { return f.ops.revealComputerCard(0, {}); }, "row 0"},
        {"timed return for side 0",
         [](OpsFixture& f) { return f.ops.returnToHand(0, f.handRow(1), kInHand, SlideFinish::None, {}); }, "side 0"},
        {"deck card for side 3", [](OpsFixture& f) { return f.ops.drawOneCard(3, SlideFinish::None, {}); }, "side 3"},
        {"seize with a word of its own card",
         [](OpsFixture& f) { return f.ops.seize(2, f.handRow(2), SlideFinish::None, HandAlignFinish{7}, {}); },
         "not the player's"},
        {"formula for side 3", [](OpsFixture& f) { return f.ops.appendTotalsFormula(1, 3, 1, "+1="); }, "side 3"},
        {"formula of source 5", [](OpsFixture& f) { return f.ops.appendTotalsFormula(1, 2, 5, "+1="); }, "source 5"},
    };
    // A fresh fixture per case keeps one case's side effects from hiding or causing another's.
    for (const Case& c : cases) {
        OpsFixture f;
        // Without a player card in the hand, handRow would return 0 and the hand-card cases would
        // be refused for the wrong reason.
        ASSERT_NE(f.handRow(1), 0);
        // Place of each side's lowest hand card, compared after the advance to catch any card that
        // moved.
        const std::array before{f.s().cards[f.handRow(1)].place, f.s().cards[f.handRow(2)].place};
        const int distance = f.s().battleDistance;
        // Installs a pending damage of 4 and a pending heal of 3 for the duration of the case, so
        // the answerPending cases have a verdict to change; the checks below expect them still
        // unchanged.
        DamageVerdict damage{false, false, 1, 1, kBattleDamage, 4};
        HealVerdict heal{false, false, 3};
        PendingScope damageScope(internals(f.battle).pendingVerdicts().damage, damage);
        PendingScope healScope(internals(f.battle).pendingVerdicts().heal, heal);
        // The one-step rows and hand-align words of both sides, which the script card moves write
        // at once when asked; a refusal must leave all four as they were.
        const auto words = [&f] {
            const CardBoard& board = internals(f.battle).board();
            return std::array<int, 4>{board.oneStepRow(kPlayer), board.oneStepRow(kComputer),
                                      code(board.handAlignFinish(kPlayer)), code(board.handAlignFinish(kComputer))};
        };
        const auto wordsBefore = words();
        const OpResult r = c.op(f);
        EXPECT_FALSE(r.ok()) << c.name;
        // The case's text only has to appear somewhere in the error, so the rest of the message
        // may vary.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        EXPECT_TRUE(f.events.raised.empty()) << c.name;
        // Runs past every one-step interval, so a move wrongly queued despite the refusal would
        // have acted before the checks.
        f.scheduler.advance(2000);
        EXPECT_EQ(f.s().hp, f.hpBefore) << c.name;
        EXPECT_EQ(f.s().battleDistance, distance) << c.name;
        EXPECT_EQ((std::array{f.s().cards[f.handRow(1)].place, f.s().cards[f.handRow(2)].place}), before) << c.name;
        EXPECT_TRUE(f.view.messages.empty()) << c.name;
        // Step adjustments for both sides must stay at their defaults: no cancellation, no point
        // or dice change and no move override.
        const StepAdjustments& a = f.s().adjustments;
        for (int side : {kPlayer, kComputer}) {
            EXPECT_FALSE(a.actionsCancelled[side]) << c.name;
            EXPECT_FALSE(a.movePoints[side].change || a.movePoints[side].replaces) << c.name;
            EXPECT_FALSE(a.abilityDice[side].change || a.abilityDice[side].replaces) << c.name;
            EXPECT_FALSE(a.moveOverride[side].overrides || a.moveOverride[side].choice) << c.name;
        }
        EXPECT_FALSE(damage.changed || heal.changed) << c.name;
        EXPECT_EQ(damage.amount, 4) << c.name;
        EXPECT_EQ(heal.amount, 3) << c.name;
        EXPECT_EQ(words(), wordsBefore) << c.name;
    }
}

TEST(Operations, GoodArgumentsReachTheBattle) {
    OpsFixture f;
    // Side 2, 3 damage at position 1, with the extra pair {1, 3}, which appears as the last two
    // event arguments.
    ASSERT_TRUE(f.ops.damage(2, 3, 1, {1, 3}).ok());
    ASSERT_EQ(f.events.count(46), 1);
    // The command's side and source kind reach the scripts with the pending damage.
    EXPECT_EQ(f.events.raised.back().args, (std::vector<int>{46, -2, 1, 2, 3, 1, 3}));
    // hp is indexed by side and then position, so only the computer's first member loses the 3.
    EXPECT_EQ(f.s().hp[2][1], f.hpBefore[2][1] - 3);
    ASSERT_TRUE(f.ops.moveTo(3).ok());
    EXPECT_EQ(f.s().battleDistance, 3);
    const int row = f.handRow(2);
    // Side 1 steals from the computer's hand, so the card's owner becomes the player.
    ASSERT_TRUE(f.ops.steal(1, row).ok());
    EXPECT_EQ(f.s().cards[row].owner, kPlayer);
    // What the rules give a harmless outcome is carried out, not refused: damage and heal below
    // position 1 are announced and find nobody; no damage at all is nothing, wherever aimed; a
    // hand size below 0 deals no cards.
    const auto hp = f.s().hp;
    f.events.raised.clear();
    ASSERT_TRUE(f.ops.damage(1, 3, 0).ok());
    ASSERT_TRUE(f.ops.heal(2, 3, -1).ok());
    ASSERT_TRUE(f.ops.damage(1, 0, 9).ok());
    ASSERT_TRUE(f.ops.damageWithoutEvent(1, 3, 0).ok());
    // Only the damage at position 0 and the heal at -1 raise events; a zero amount and the
    // eventless damage raise none.
    ASSERT_EQ(f.events.raised.size(), 2u);
    EXPECT_EQ(f.events.raised[0].args, (std::vector<int>{46, -1, 0, 2, 3, 0, 0}));
    EXPECT_EQ(f.events.raised[1].args, (std::vector<int>{48, -2, -1, 3, 0, 0}));
    EXPECT_EQ(f.s().hp, hp);
    // A negative hand size is stored as given, not clamped.
    ASSERT_TRUE(f.ops.setHandSize(2, -2).ok());
    EXPECT_EQ(f.s().handLimit[kComputer], -2);
    // A revival of a position the side does not field has nothing to do.
    OpsFixture one;
    // With one member fielded, position 3 is outside the team, so the revival succeeds without
    // raising anything.
    one.s().teamState[1].members = 1;
    EXPECT_TRUE(one.ops.resurrect(1, 3).ok());
    EXPECT_TRUE(one.events.raised.empty());
}

// A command's card move waits for its timer, but the one-step row and the hand's word it names
// are written when it is asked: later alignments and hides read them, whatever the timer finds.
TEST(Operations, ScriptCardMovesWriteTheirWordsWhenAsked) {
    OpsFixture f;
    CardBoard& board = internals(f.battle).board();
    std::vector<bool> heard;
    auto hear = [&heard](bool moved) { heard.push_back(moved); };

    const int ours = f.handRow(kPlayer);
    // The row and word 41 are written at once, but the card changes owner only after
    // kPlayerStealMs, and the callback then hears true.
    ASSERT_TRUE(f.ops.stealFromPlayer(ours, HandAlignFinish{41}, hear).ok());
    EXPECT_EQ(board.oneStepRow(kPlayer), ours);
    EXPECT_EQ(board.handAlignFinish(kPlayer), HandAlignFinish{41});
    EXPECT_EQ(f.s().cards[ours].owner, kPlayer);  // not before the tick
    f.scheduler.advance(CardOneSteps::kPlayerStealMs);
    EXPECT_EQ(f.s().cards[ours].owner, kComputer);
    EXPECT_EQ(heard, std::vector<bool>{true});

    // The computer's discard names only the hand's word: its row is the earlier reveal's.
    board.setOneStepRow(kComputer, 5);
    const int theirs = f.handRow(kComputer);
    ASSERT_TRUE(f.ops.discardFromHand(kComputer, theirs, HandAlignFinish{42}, hear).ok());
    EXPECT_EQ(board.oneStepRow(kComputer), 5);
    EXPECT_EQ(board.handAlignFinish(kComputer), HandAlignFinish{42});
    // A reveal does write the computer's one-step row, replacing the marker.
    ASSERT_TRUE(f.ops.revealComputerCard(theirs, {}).ok());
    EXPECT_EQ(board.oneStepRow(kComputer), theirs);

    // A timed return names the computer's one-step row whichever side takes the card; a card
    // that is not where the return expects it moves nothing, and the caller hears so.
    const int held = f.handRow(kPlayer);
    // held is in the hand, not discarded, so the return will find nothing to move, yet it still
    // writes the row at once.
    ASSERT_TRUE(f.ops.returnToHand(kPlayer, held, kDiscarded, SlideFinish::None, hear).ok());
    EXPECT_EQ(board.oneStepRow(kComputer), held);
    heard.clear();
    f.scheduler.advance(1000);
    EXPECT_EQ(f.s().cards[held].place, kInHand);
    // Within the advance the discard asked above answers true and this return answers false; the
    // reveal passed no callback.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // A refused seize leaves the victim's word as it was.
    board.setHandAlignFinish(kComputer, HandAlignFinish{3});
    // The player's own card cannot be seized, so the computer's word keeps 3; seizing the
    // computer's card then writes 43.
    EXPECT_FALSE(f.ops.seize(kPlayer, f.handRow(kPlayer), SlideFinish::None, HandAlignFinish{43}, {}).ok());
    EXPECT_EQ(board.handAlignFinish(kComputer), HandAlignFinish{3});
    ASSERT_TRUE(f.ops.seize(kPlayer, f.handRow(kComputer), SlideFinish::None, HandAlignFinish{43}, {}).ok());
    EXPECT_EQ(board.handAlignFinish(kComputer), HandAlignFinish{43});

    ASSERT_TRUE(f.ops.appendTotalsFormula(kComputer, kPlayer, 2, "+1=").ok());
    // The formula is read back under the same side, side and source it was appended with.
    EXPECT_EQ(internals(f.battle).totals().formulaList(kComputer, kPlayer, 2), "+1=");
}

// The screen's turn-over buttons answer only on the player's own enabled card while the player's
// clicks are armed; anything else leaves the faces as they are, without an error.
TEST(Operations, TheScreensTurnOverNeedsThePlayersArmedEnabledCard) {
    struct Case {
        const char* name;
        int owner, armed;
        bool enabled, turned;
    };
    const Case cases[] = {
        {"own card, armed", kPlayer, 1, true, true},
        {"own card, not armed", kPlayer, 0, true, false},
        {"own card, disabled", kPlayer, 1, false, false},
        {"the computer's card", kComputer, 1, true, false},
    };
    for (const Case& c : cases) {
        OpsFixture f;
        const int row = f.handRow(c.owner);
        const CardFace upper = f.s().cards[row].upper;
        f.s().cardClickArmed = c.armed;
        f.s().cardEnabled[row] = c.enabled;
        // Returns ok in every case; only the faces tell whether the card turned.
        EXPECT_TRUE(f.input.screenTurnOver(row).ok()) << c.name;
        const CardFace lower = f.s().cards[row].lower;
        // A turn puts the former upper face below, so a matching lower face means the turn
        // happened.
        EXPECT_EQ(lower.kind == upper.kind && lower.value == upper.value, c.turned) << c.name;
    }
}

// The curse's discard acts at its tick on the row stored when the curse took the card, wherever
// that card lies by then: a card move in between does not stop it.
TEST(Operations, TheCursesDiscardTakesTheStoredRowWhereverItLies) {
    OpsFixture f;
    const int row = f.handRow(2);
    // Stores this row as the computer's one-step row for the later discard.
    ASSERT_TRUE(f.cards.curseTakes(kComputer, row, HandAlignFinish{6}).ok());
    ASSERT_TRUE(f.ops.computerPlay(row).ok());
    f.scheduler.advance(2000);
    // The play has moved the card to the field before the discard is asked.
    ASSERT_EQ(f.s().cards[row].place, kOnField);
    ASSERT_TRUE(f.cards.discardOneStepCard(kComputer).ok());
    // The discard acts on the stored row even though the card now lies on the field, not in the
    // hand.
    EXPECT_EQ(f.s().cards[row].place, kDiscarded);
}

}  // namespace
}  // namespace quorvel::battle::testing
