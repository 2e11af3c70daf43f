#pragma once

#include <cstdint>
#include <span>

#include "eventcards/EventCardCatalog.h"

namespace quorvel::eventcards {

// How a machine of an event kind comes to go on: at a step it queued on the battle's second
// action queue, or where a card slide it started lands: the played card on the field (armed), at
// the discard point (consumed, and then hidden there), or a drawn card in the hand.
enum class EventArrival : std::uint8_t { Queued, Armed, Consumed, Drawn };
// What it does then: run the step at once, queue it, or queue it and open the player's event-card
// turn.
enum class EventThen : std::uint8_t { Run, Queue, QueueAndOpen };

// Every place where the event kinds' machines (EventCardDrawUs … EventCardHpwCom) go on, each
// once. `code` is the number a queued step travels under on the battle's queue (which a deep trace
// prints), or the finish code a slide carries back through the battle's hooks; the two sets of
// numbers overlap and are told apart by the arrival. Only the queued numbers are claimed from the
// battle's table.
struct EventCardResume {
    EventArrival arrival;
    int code;
    int side;
    EventCardKind kind;
    int step;
    EventThen then;
};

// The whole table, in the order of the kinds.
std::span<const EventCardResume> eventCardResumes();

// The row of a queued step's number, or of a slide's finish code (any arrival but Queued); null
// for a number of someone else.
const EventCardResume* queuedEventStep(int number);
const EventCardResume* eventSlideLanding(int finishCode);

}  // namespace quorvel::eventcards
