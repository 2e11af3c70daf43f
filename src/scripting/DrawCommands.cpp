// Draw and event-deck commands: drawing action cards or the coming event cards one slide at a
// time, and putting an event card into a side's event deck.
#include <cmath>

#include "battle/Battle.h"
#include "battle/ScriptOperations.h"
#include "eventcards/EventCardCatalog.h"
#include "eventcards/EventCards.h"
#include "scripting/CardFields.h"
#include "scripting/CommandTable.h"
#include "scripting/CommandWaits.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"

namespace quorvel::scripting {

namespace {

void fail(const battle::OpResult& result) {
    if (!result.ok()) throw vbs::ScriptError(vbs::err::InvalidCall, result.error);
}

constexpr const char* kDraw = "AtkingDrawCards";
// The step a draw goes on with when the deck had no card to give: the command ends with the
// cards drawn so far.
constexpr int kStepDeckDry = 9;

void finishDraw(CommandCall& call) {
    call.system.state().drawCycles.erase(call.depth);
    if (call.number(2) < 1 && call.unchanged.empty()) {
        call.unchanged = "a count of " + shownNumber(call.number(2)) + " draws no card";
        call.mistaken = call.number(2) < 0;
    }
    call.next();
}

void drawCards(CommandCall& call) {
    if (!ordinaryOrReaction(call)) return;
    if (call.step() == kStepDeckDry) return finishDraw(call);
    if (call.step() != 1) return;
    const int side = targetSide(call, 0);
    const double mode = call.number(1);
    const double count = call.number(2);
    const battle::BattleState& s = call.system.battleState();
    battle::ScriptOperations& ops = call.system.ops();
    int& counter = call.system.state().drawCycles[call.depth];
    // The cycle counter is a 16-bit number.
    if (counter >= 32767) vbs::raise(vbs::err::Overflow);
    ++counter;
    if (counter == 1 && count > s.deckCardsLeft) fail(ops.recycleDeck());
    if (count < counter) return finishDraw(call);
    // No drawing side or another mode: each cycle passes, and the command draws nothing.
    if (side == 0) {
        call.unchanged = "target side " + shownNumber(call.number(0)) + " is neither 1 nor 2";
        return;
    }
    if (mode != 1 && mode != 2) {
        call.unchanged = "mode " + shownNumber(mode) + " is neither 1 nor 2";
        call.mistaken = true;
        return;
    }
    // Each card's landing goes on with this draw, whichever draw waits innermost: one started by
    // an event raised meanwhile must not take this draw's card for its own.
    if (mode == 1) {
        fail(ops.drawOneCard(side, kSlideDrawCards, [&system = call.system, depth = call.depth](bool moved) {
            system.resumeCommand(depth, kDraw, moved ? 1 : kStepDeckDry);
        }));
        waitHere(call);
        return;
    }
    if (mode == 2) {
        eventcards::EventCards* cards = call.system.eventCards();
        // The side's card of the next turn, now: nothing when there is none to give (past turn
        // 18 or the count, an empty entry or one outside the catalogue), and then the turn does
        // not move on either.
        const int row = cards ? cards->writeEventCard(side, s.turnNumber + 1) : 0;
        if (row == 0) return;
        fail(ops.setTurn(s.turnNumber + 1));
        fail(ops.returnToHand(side, row, battle::kInHand, kSlideDrawCards,
                              [&system = call.system, depth = call.depth](bool) {
                                  system.resumeCommand(depth, kDraw, 1);
                              }));
        waitHere(call);
    }
}

void insertEventCard(CommandCall& call) {
    if (!ordinaryOrReaction(call)) return;
    const int side = targetSide(call, 0);
    if (side == 0) throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "the target side is neither 1 nor 2");
    eventcards::EventCards* cards = call.system.eventCards();
    if (!cards) return call.refuse("this battle has no event cards");
    const double position = call.number(1);
    if (!(position >= 1 && position <= eventcards::kDeckPositions))
        return call.refuseMistake("the position is not 1 to 18");
    // Checked as given, then taken to the nearest place (halves to the even one) as an index is.
    if (!cards->decks().insert(side, static_cast<int>(std::nearbyint(position)), call.fields[2]))
        return call.refuseMistake("no event card is named " + quotedText(call.fields[2]), [](const CommandCall& c) {
            std::vector<std::string> names;
            for (const auto& card : eventcards::eventCardCatalog()) names.emplace_back(card.name);
            return nearestNamesSaid(c.fields[2], names) + "; the guide lists the event cards' names";
        });
    call.next();
}

}  // namespace

std::vector<CommandEntry> drawCommands() {
    return {
        {"AtkingDrawCards", 3, false, drawCards},
        {"BattleInsertEventCard", 3, false, insertEventCard},
    };
}

}  // namespace quorvel::scripting
