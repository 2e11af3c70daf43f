// Card-moving commands: seize, destroy, give and take back cards, play or turn a card as if
// clicked, and return the discards to the deck. The moving ones hand their card to the battle's
// one-step timers and wait; the landing of their own card, the hand closing up or the reveal
// resumes them. When the card is no longer where the timer needs it, the timer's own answer
// resumes the command, so no command waits for a move that will not happen. A command whose card
// left a hand goes on when that hand has closed up, whichever card's finish word the closing
// carries.
#include <array>

#include "battle/Battle.h"
#include "battle/ScriptOperations.h"
#include "scripting/CardFields.h"
#include "scripting/CommandTable.h"
#include "scripting/CommandWaits.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::scripting {

namespace {

using battle::kComputer;
using battle::kInHand;
using battle::kOnField;
using battle::kPlayer;

// The command goes on with `step` once `side`'s hand has closed up after its card left it, or at
// once when the timer found the card gone.
battle::CardMoveAnswer awaitHand(CommandCall& call, const char* name, int side, int step) {
    return call.system.awaitHandClosing(call.depth, name, side, step);
}
// The step the command goes on with once its card has landed, or when the timer found it gone
// (for the reveal, whatever it found).
battle::CardMoveAnswer resumeAlways(CommandCall& call, const char* name, int step) {
    return [&system = call.system, depth = call.depth, name, step](bool) { system.resumeCommand(depth, name, step); };
}
// The step the command goes on with once its card has landed.
std::function<void()> landed(CommandCall& call, const char* name, int step) {
    return [&system = call.system, depth = call.depth, name, step] { system.resumeCommand(depth, name, step); };
}

bool lies(CommandCall& call, int row, int owner, int place) {
    return cardOwner(call, row) == owner && cardPlace(call, row) == place;
}

void fail(const battle::OpResult& result) {
    if (!result.ok()) throw vbs::ScriptError(vbs::err::InvalidCall, result.error);
}

constexpr const char* kSeize = "AtkingSeizeEnemyCards";
constexpr const char* kDestroy = "AtkingDestroyCards";
constexpr const char* kGive = "AtkingGiveCards";
constexpr const char* kGetUsed = "AtkingGetUsedCards";

void seizeEnemyCards(CommandCall& call) {
    if (!ordinaryOrReaction(call)) return;
    const double mode = call.number(0);
    const int row = cardRowField(call, 1);
    const bool computer = call.script.side == kComputer;
    battle::ScriptOperations& ops = call.system.ops();
    switch (call.step()) {
        case 1:
            // Any other mode would neither act nor finish, and the list would never go on.
            if (mode != 1 && mode != 2) return call.refuseMistake("the mode is neither 1 nor 2");
            if (mode == 1) {
                if (computer && lies(call, row, kPlayer, kInHand)) {
                    fail(ops.stealFromPlayer(row, kUsAlignSeize, awaitHand(call, kSeize, kPlayer, 2)));
                    waitHere(call);
                } else if (!computer && lies(call, row, kComputer, kInHand)) {
                    fail(ops.revealComputerCard(row, resumeAlways(call, kSeize, 2)));
                    waitHere(call);
                } else {
                    call.refuse("the card is not in the other side's hand");
                }
                return;
            }
            // A field card goes back into its owner's hand first; the take-back resumes the
            // command, its own slide does not.
            if (!computer && lies(call, row, kComputer, kOnField)) {
                waitHere(call);
                fail(ops.computerUnplay(row));
            } else if (computer && lies(call, row, kPlayer, kOnField)) {
                ops.setCardPickArmed(true);
                waitHere(call);
                fail(ops.playerClick(row));
            } else {
                return call.refuse("the card is not on the other side's field");
            }
            if (lies(call, row, computer ? kPlayer : kComputer, kInHand)) {
                call.frame().step = 2;
            } else {
                ops.setCardPickArmed(false);
                call.refuse("the card could not be taken back");
            }
            return;
        case 2:
            if (mode == 1) {
                if (computer) return call.next();
                fail(ops.stealFromComputer(row, kComAlignSeize, awaitHand(call, kSeize, kComputer, 3)));
                waitHere(call);
                return;
            }
            if (!lies(call, row, computer ? kPlayer : kComputer, kInHand)) {
                ops.setCardPickArmed(false);
                return call.refuse("the card left its owner's hand");
            }
            // The card's landing goes on with this command, not with whichever seize waits innermost.
            waitHere(call);
            if (!computer) {
                fail(ops.seize(kPlayer, row, kSlideSeizeCards, kComAlignNothing, landed(call, kSeize, 3)));
            } else {
                fail(ops.seize(kComputer, row, kSlideSeizeCards, kUsAlignNothing, landed(call, kSeize, 3)));
                ops.setCardPickArmed(false);
            }
            return;
        case 3:
            call.next();
            return;
        default:
            return;
    }
}

// Destroy and give share their steps: the player's card leaves the hand on its one-step timer
// at once, the computer's is revealed first and leaves on the second step. `discard` chooses
// the discard pile over the other side's hand.
void handCardLeaves(CommandCall& call, int owner, int row, battle::HandAlignFinish alignFinish, const char* name,
                    bool discard) {
    battle::ScriptOperations& ops = call.system.ops();
    switch (call.step()) {
        case 1:
            if (owner == kPlayer) {
                if (discard) {
                    fail(ops.discardFromHand(kPlayer, row, alignFinish, awaitHand(call, name, kPlayer, 2)));
                } else {
                    fail(ops.stealFromPlayer(row, alignFinish, awaitHand(call, name, kPlayer, 2)));
                }
                waitHere(call);
            } else {
                fail(ops.revealComputerCard(row, resumeAlways(call, name, 2)));
                waitHere(call);
            }
            return;
        case 2:
            if (owner == kPlayer) return call.next();
            if (discard) {
                fail(ops.discardFromHand(kComputer, row, alignFinish, awaitHand(call, name, kComputer, 3)));
            } else {
                fail(ops.stealFromComputer(row, alignFinish, awaitHand(call, name, kComputer, 3)));
            }
            waitHere(call);
            return;
        case 3:
            call.next();
            return;
        default:
            return;
    }
}

void destroyCards(CommandCall& call) {
    if (!ordinaryOrReaction(call)) return;
    const int target = targetSide(call, 0);
    const int row = cardRowField(call, 1);
    if (call.step() == 1) {
        // Any other target would neither act nor finish, and the list would never go on.
        if (target == 0) return call.refuse("the target is neither 1 nor 2");
        if (!lies(call, row, target, kInHand)) return call.refuse("the card is not in the target's hand");
    }
    handCardLeaves(call, target, row, kAlignDestroy, kDestroy, true);
}

void giveCards(CommandCall& call) {
    if (!ordinaryOrReaction(call)) return;
    const int row = cardRowField(call, 0);
    if (call.step() == 1 && !lies(call, row, call.script.side, kInHand))
        return call.refuse("the card is not in the issuing side's hand");
    handCardLeaves(call, call.script.side, row, kAlignGive, kGive, false);
}

void getUsedCards(CommandCall& call) {
    if (!ordinaryOrReaction(call)) return;
    const int row = cardRowField(call, 0);
    battle::ScriptOperations& ops = call.system.ops();
    switch (call.step()) {
        case 1:
            if (strictly(cardPlace(call, row)) != battle::kDiscarded) return call.refuse("the card is not discarded");
            fail(ops.returnToHand(call.script.side, row, battle::kDiscarded, kSlideGetUsedCards,
                                  resumeAlways(call, kGetUsed, 2)));
            waitHere(call);
            return;
        case 2:
            call.next();
            return;
        default:
            return;
    }
}

bool cardControlPhase(int code) {
    static constexpr std::array<int, 12> kPhases = {2, 3, 4, 10, 11, 12, 17, 30, 31, 32, 37, 70};
    for (int p : kPhases)
        if (p == code) return true;
    return false;
}

void oneSelfCardControl(CommandCall& call) {
    if (call.callClass != CallClass::Ordinary) return call.refuseMistake("not in an ordinary list");
    if (!cardControlPhase(listCode(call))) return call.refuseMistake("not at this event");
    const int target = targetSide(call, 0);
    const double action = call.number(1);
    const int row = cardRowField(call, 2);
    const int owner = strictly(cardOwner(call, row));
    const int place = strictly(cardPlace(call, row));
    battle::ScriptOperations& ops = call.system.ops();
    if (target == 0 || owner != target) return call.refuse("the card is not the target side's");
    if (target == kPlayer) {
        if (action == 1 && place == kInHand) fail(ops.playerClick(row));
        else if (action == 2 && place == kOnField) fail(ops.playerClick(row));
        else if (action == 3 && place == kInHand) fail(ops.playerTurnInHand(row));
        else if (action == 3 && place == kOnField) fail(ops.playerTurnOnField(row));
    } else {
        if (action == 1 && place == kInHand) fail(ops.computerPlay(row));
        else if (action == 2 && place == kOnField) fail(ops.computerUnplay(row));
        else if (action == 3 && place == kInHand) fail(ops.computerTurnInHand(row));
        else if (action == 3 && place == kOnField) fail(ops.computerTurnOnField(row));
    }
    call.next();
}

void deckShuffle(CommandCall& call) {
    if (!ordinaryOrReaction(call)) return;
    fail(call.system.ops().recycleDeck());
    call.next();
}

}  // namespace

std::vector<CommandEntry> cardCommands() {
    return {
        {"AtkingSeizeEnemyCards", 2, false, seizeEnemyCards},
        {"BattleDeckShuffle", 1, false, deckShuffle},
        {"AtkingDestroyCards", 2, false, destroyCards},
        {"AtkingGiveCards", 2, false, giveCards},
        {"AtkingGetUsedCards", 1, false, getUsedCards},
        {"AtkingOneSelfCardControl", 3, false, oneSelfCardControl},
    };
}

}  // namespace quorvel::scripting
