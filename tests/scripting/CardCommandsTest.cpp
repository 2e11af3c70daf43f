#include <gtest/gtest.h>

#include <algorithm>

#include "CardWorld.h"
#include "battle/CardBoard.h"
#include "battle/PlayerInput.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

using battle::kComputer;
using battle::kDiscarded;
using battle::kInDeck;
using battle::kInHand;
using battle::kOnField;
using battle::kPlayer;

std::string list(const std::string& command, int row) {
    return command + "," + std::to_string(row) + "=BattleSendMessage#after=";
}

// Each moving command: where the card starts, who issues what, and where the card ends. The list
// goes on exactly once, only after the card has arrived and its hand has closed up.
TEST(CardCommands, MoveTheCardThenGoOnOnce) {
    struct Case {
        const char* name;
        int issuer;
        int cardSide;
        bool field;
        std::string command;  // the row is appended
        int owner, place;     // where the card ends
        std::vector<battle::Sound> sounds;
    };
    using battle::Sound;
    const std::vector<Case> cases = {
        {"player destroys a computer hand card", kPlayer, kComputer, false, "AtkingDestroyCards#2", kComputer, kDiscarded,
         {Sound::ComputerCardShown, Sound::CardMove}},
        {"player destroys its own hand card", kPlayer, kPlayer, false, "AtkingDestroyCards#1", kPlayer, kDiscarded,
         {Sound::CardMove}},
        {"computer destroys a player hand card", kComputer, kPlayer, false, "AtkingDestroyCards#2", kPlayer, kDiscarded,
         {Sound::CardMove}},
        {"computer seizes a player hand card", kComputer, kPlayer, false, "AtkingSeizeEnemyCards#1", kComputer, kInHand,
         {Sound::CardMove}},
        {"player seizes a computer hand card", kPlayer, kComputer, false, "AtkingSeizeEnemyCards#1", kPlayer, kInHand,
         {Sound::ComputerCardShown, Sound::CardMove}},
        {"player seizes a computer field card", kPlayer, kComputer, true, "AtkingSeizeEnemyCards#2", kPlayer, kInHand,
         {Sound::CardMove, Sound::CardMove}},
        {"computer seizes a player field card", kComputer, kPlayer, true, "AtkingSeizeEnemyCards#2", kComputer, kInHand,
         {Sound::CardMove, Sound::CardMove}},
        {"player gives a hand card", kPlayer, kPlayer, false, "AtkingGiveCards#", kComputer, kInHand, {Sound::CardMove}},
        {"computer gives a hand card", kComputer, kComputer, false, "AtkingGiveCards#", kPlayer, kInHand,
         {Sound::ComputerCardShown, Sound::CardMove}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardWorld w;
        for (int i = 0; i < 3; ++i) w.deal(kPlayer), w.deal(kComputer);
        const int row = c.field ? w.onField(c.cardSide) : w.deal(c.cardSide);
        w.view.sounds.clear();
        const std::int64_t start = w.scheduler.now();
        // Give names its row first and a second field that is not read.
        const std::string command = c.command.back() == '#' ? c.command + std::to_string(row) + ",0" : c.command + "," + std::to_string(row);
        w.run(c.issuer, command + "=BattleSendMessage#after=");
        EXPECT_EQ(w.owner(row), c.owner);
        EXPECT_EQ(w.place(row), c.place);
        ASSERT_EQ(w.said.size(), 1u);
        EXPECT_GT(w.said[0].at, start);
        EXPECT_FALSE(internals(w.battle).board().slideRunning());
        EXPECT_FALSE(internals(w.battle).board().aligning());
        EXPECT_EQ(w.view.sounds, c.sounds);
        EXPECT_EQ(w.s().cardPickArmed, 0);
        w.expectCardsConserved();
        EXPECT_FALSE(w.dialogs.ended);
    }
}

// A card that is not where the command needs it, a refused argument or a refused list class: no
// move and the list goes on at once.
TEST(CardCommands, SkippedCommandsGoOnAtOnce) {
    struct Case {
        const char* name;
        int issuer;
        std::string command;  // "%" stands for the computer's field card, "&" for its hand card
        int callClass = 1;
    };
    const std::vector<Case> cases = {
        {"destroy a field card", kPlayer, "AtkingDestroyCards#2,%"},
        {"destroy with target 3 (would wait for ever)", kPlayer, "AtkingDestroyCards#3,&"},
        {"seize with mode 3 (would wait for ever)", kPlayer, "AtkingSeizeEnemyCards#3,&"},
        {"seize one's own card", kComputer, "AtkingSeizeEnemyCards#1,&"},
        {"seize a field card as a hand card", kPlayer, "AtkingSeizeEnemyCards#1,%"},
        {"give the other side's card", kPlayer, "AtkingGiveCards#&,0"},
        {"give with one field", kComputer, "AtkingGiveCards#&"},
        {"take back a card that is not discarded", kPlayer, "AtkingGetUsedCards#&"},
        {"destroy in a query list", kPlayer, "AtkingDestroyCards#2,&", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardWorld w;
        const int field = w.onField(kComputer);
        const int hand = w.deal(kComputer);
        std::string command = c.command;
        for (std::size_t at; (at = command.find('%')) != std::string::npos;) command.replace(at, 1, std::to_string(field));
        for (std::size_t at; (at = command.find('&')) != std::string::npos;) command.replace(at, 1, std::to_string(hand));
        const std::int64_t start = w.scheduler.now();
        // The query class comes from the event code: 45 asks for totals.
        w.run(c.issuer, command + "=BattleSendMessage#after=", c.callClass == 2 ? 45 : 9);
        ASSERT_EQ(w.said.size(), 1u);
        EXPECT_EQ(w.said[0].at, start);
        EXPECT_EQ(w.owner(field), kComputer);
        EXPECT_EQ(w.place(field), kOnField);
        EXPECT_EQ(w.owner(hand), kComputer);
        EXPECT_EQ(w.place(hand), kInHand);
        EXPECT_FALSE(w.dialogs.ended);
    }
}

// The card leaves before the one-step timer ticks: the timer moves nothing and the command still
// ends.
TEST(CardCommands, ACardMovedAwayWhileTheCommandWaitsEndsIt) {
    CardWorld w;
    const int row = w.deal(kComputer);
    // Before the 250 ms reveal, something else discards the card.
    ScopedTimer meddle(w.scheduler, 100, [&] {
        meddle.setEnabled(false);
        internals(w.battle).board().cardDiscard(kComputer, row);
    });
    meddle.setEnabled(true);
    w.run(kPlayer, list("AtkingDestroyCards#2", row));
    ASSERT_EQ(w.said.size(), 1u);
    EXPECT_EQ(w.place(row), kDiscarded);
    w.settle();
    w.expectCardsConserved();
    EXPECT_FALSE(w.dialogs.ended);
}

// The reveal resumes only the command that asked for it: a second waiting destroy, nested inside
// the first one's wait, keeps waiting for its own card.
TEST(CardCommands, EachRevealResumesOnlyItsOwnCommand) {
    CardWorld w;
    const int first = w.deal(kComputer);
    const int second = w.deal(kComputer);
    ScopedTimer nested(w.scheduler, 100, [&] {
        nested.setEnabled(false);
        w.run(kPlayer, list("AtkingDestroyCards#2", second));
    });
    nested.setEnabled(true);
    w.run(kPlayer, list("AtkingDestroyCards#2", first));
    ASSERT_EQ(w.said.size(), 2u);
    EXPECT_EQ(w.place(first), kDiscarded);
    EXPECT_EQ(w.place(second), kDiscarded);
    w.expectCardsConserved();
}

// While a command waits for the hand its card left to close up, the battle goes on: here the
// computer plays a card of its own from that hand, whose closing up is another card's. The
// command still goes on once its hand has closed up, whichever card's closing that was.
TEST(CardCommands, AnotherCardLeavingTheSameHandDoesNotStrandTheWaitingCommand) {
    struct Case {
        const char* name;
        int issuer;
        std::string command;  // the row is appended
    };
    for (const Case& c : {Case{"computer gives", kComputer, "AtkingGiveCards#&,0"},
                          Case{"player destroys", kPlayer, "AtkingDestroyCards#2,&"},
                          Case{"player seizes", kPlayer, "AtkingSeizeEnemyCards#1,&"}}) {
        SCOPED_TRACE(c.name);
        CardWorld w;
        for (int i = 0; i < 3; ++i) w.deal(kPlayer);
        const int row = w.deal(kComputer);
        const int own = w.deal(kComputer);
        // The moment the command's card leaves the computer's hand, the computer plays another.
        ScopedTimer play(w.scheduler, 10, [&] {
            if (w.owner(row) == kComputer && w.place(row) == kInHand) return;
            play.setEnabled(false);
            internals(w.battle).cardPlayCom(own);
        });
        play.setEnabled(true);
        std::string command = c.command;
        command.replace(command.find('&'), 1, std::to_string(row));
        EXPECT_NO_THROW(w.run(c.issuer, command + "=BattleSendMessage#after="));
        EXPECT_EQ(w.said.size(), 1u);
        EXPECT_EQ(w.place(own), kOnField);
        w.settle();
        w.expectCardsConserved();
    }
}

TEST(CardCommands, GetUsedCardsTakesEitherSidesDiscardIntoTheIssuersHand) {
    CardWorld w;
    const int row = w.deal(kPlayer);
    internals(w.battle).board().cardDiscard(kPlayer, row);
    w.settle();
    ASSERT_EQ(w.place(row), kDiscarded);
    w.run(kComputer, "AtkingGetUsedCards#" + std::to_string(row) + "=BattleSendMessage#after=");
    EXPECT_EQ(w.owner(row), kComputer);
    EXPECT_EQ(w.place(row), kInHand);
    ASSERT_EQ(w.said.size(), 1u);
    EXPECT_FALSE(internals(w.battle).board().slideRunning());
    w.expectCardsConserved();
}

TEST(CardCommands, OneSelfCardControlActsAtOnceThroughTheSidesOwnProcedures) {
    CardWorld w;
    const int comHand = w.deal(kComputer);
    const auto before = std::array{w.s().cards[comHand].upper, w.s().cards[comHand].lower};
    const int rotation = w.s().cardRotation[comHand];
    // Turning over a computer hand card swaps its faces and its rotation, nothing else.
    w.run(kComputer, "AtkingOneSelfCardControl#1,3," + std::to_string(comHand) + "=", 10);
    EXPECT_EQ(w.s().cards[comHand].upper, before[1]);
    EXPECT_EQ(w.s().cards[comHand].lower, before[0]);
    EXPECT_EQ(w.s().cardRotation[comHand], rotation == 2 ? 1 : 2);
    EXPECT_EQ(w.place(comHand), kInHand);
    // Playing it, then taking it back.
    w.run(kPlayer, "AtkingOneSelfCardControl#2,1," + std::to_string(comHand) + "=", 10);
    EXPECT_EQ(w.place(comHand), kOnField);
    w.settle();
    w.run(kPlayer, "AtkingOneSelfCardControl#2,2," + std::to_string(comHand) + "=", 10);
    EXPECT_EQ(w.place(comHand), kInHand);
    w.settle();
    // At an event outside its list, in a reaction list, or on the wrong side's card: nothing.
    for (auto [side, command, code] : {std::tuple{kComputer, std::string("AtkingOneSelfCardControl#1,1,"), 61},
                                       std::tuple{kComputer, std::string("AtkingOneSelfCardControl#1,1,"), 9},
                                       std::tuple{kPlayer, std::string("AtkingOneSelfCardControl#1,1,"), 10}}) {
        w.run(side, command + std::to_string(comHand) + "=", code);
        EXPECT_EQ(w.place(comHand), kInHand);
    }
    w.expectCardsConserved();
    EXPECT_FALSE(w.dialogs.ended);
}

// The screen holds back the player's clicks on a disabled card (while the computer plays for the
// player); a script's card control is not the player's mouse and plays it.
TEST(CardCommands, OneSelfCardControlPlaysADisabledCardTheScreenDoesNot) {
    CardWorld w;
    const int row = w.deal(kPlayer);
    w.s().cardClickArmed = 1;
    w.s().cardEnabled[row] = false;
    EXPECT_TRUE(battle::PlayerInput(w.battle).screenClick(row).ok());
    EXPECT_EQ(w.place(row), kInHand);
    w.run(kPlayer, "AtkingOneSelfCardControl#1,1," + std::to_string(row) + "=", 10);
    EXPECT_EQ(w.place(row), kOnField);
    w.settle();
    w.expectCardsConserved();
    EXPECT_FALSE(w.dialogs.ended);
}

TEST(CardCommands, DeckShuffleRecyclesTheDiscardsAndNeedsOneField) {
    CardWorld w;
    const int row = w.deal(kPlayer);
    internals(w.battle).board().cardDiscard(kPlayer, row);
    w.settle();
    const int left = w.s().deckCardsLeft;
    w.run(kPlayer, "BattleDeckShuffle#=");
    EXPECT_EQ(w.place(row), kDiscarded);
    w.run(kPlayer, "BattleDeckShuffle#x=");
    EXPECT_EQ(w.place(row), kInDeck);
    EXPECT_EQ(w.s().deckCardsLeft, left + 1);
}

TEST(CardCommands, ARowOutsideTheTableIsTheCommandsRunTimeError) {
    CardWorld w;
    try {
        w.run(kPlayer, "AtkingDestroyCards#2,1000=");
        FAIL() << "no report";
    } catch (const ScriptFatal& e) {
        EXPECT_NE(std::string(e.what()).find("AtkingDestroyCards"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Subscript out of range"), std::string::npos);
    }
}

// A row is taken to the nearest whole number, as an index is.
TEST(CardCommands, AFractionalRowNamesTheNearestRow) {
    CardWorld w;
    const int row = w.deal(kComputer);
    w.run(kPlayer, "AtkingDestroyCards#2," + std::to_string(row - 1) + ".5001=");
    EXPECT_EQ(w.place(row), kDiscarded);
    w.expectCardsConserved();
}

}  // namespace
}  // namespace quorvel::scripting::testing
