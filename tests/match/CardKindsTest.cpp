#include <gtest/gtest.h>

#include "battle/ActionCards.h"
#include "battle/CardKind.h"
#include "eventcards/EventCardCatalog.h"
#include "scripting/ScriptArrays.h"

namespace quorvel {
namespace {

using battle::CardKind;
using battle::EventCardKind;
using battle::FaceKind;

// Every kind text a card face can hold, and what each reader makes of it. The card table holds
// the kind typed; every reader must make of it what it made of the text (the event kinds were
// read from the texts as the table's last two columns say).
TEST(CardKinds, TypedKindsReadAsTheirTextsDid) {
    struct Case {
        const char* text;
        FaceKind kind;
        CardKind counted;
        EventCardKind event;
        eventcards::EventCardKind eventLayer;
        int script;
    };
    const Case cases[] = {
        {"", FaceKind::None, CardKind::Other, EventCardKind::None, eventcards::kKindNone, 0},
        {"ATK-劍", FaceKind::Sword, CardKind::Sword, EventCardKind::None, eventcards::kKindNone, 1},
        {"DEF", FaceKind::Defence, CardKind::Defence, EventCardKind::None, eventcards::kKindNone, 2},
        {"MOV", FaceKind::Move, CardKind::Move, EventCardKind::None, eventcards::kKindNone, 3},
        {"SPE", FaceKind::Special, CardKind::Special, EventCardKind::None, eventcards::kKindNone, 4},
        {"ATK-槍", FaceKind::Spear, CardKind::Spear, EventCardKind::None, eventcards::kKindNone, 5},
        {"DRAW", FaceKind::Draw, CardKind::Other, EventCardKind::Draw, eventcards::kKindDraw, 6},
        {"BRK", FaceKind::Brk, CardKind::Other, EventCardKind::Brk, eventcards::kKindBrk, 7},
        {"HPL", FaceKind::Hpl, CardKind::Other, EventCardKind::Hpl, eventcards::kKindHpl, 8},
        {"HPW", FaceKind::Hpw, CardKind::Other, EventCardKind::Hpw, eventcards::kKindHpw, 0},  // no script code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        ASSERT_EQ(battle::faceKindOf(text), c.kind);
        EXPECT_EQ(battle::faceKindText(c.kind), text);
        EXPECT_EQ(battle::cardKindOf(text), c.counted);
        EXPECT_EQ(battle::cardKindOf(c.kind), c.counted);
        EXPECT_EQ(battle::eventCardKind(c.kind), c.event);
        EXPECT_EQ(eventcards::eventCardKindOf(c.kind), c.eventLayer);
        EXPECT_EQ(scripting::scriptCardKind(text), c.script);
        EXPECT_EQ(scripting::scriptCardKind(c.kind), c.script);
        for (auto use : {battle::kPlanAttack, battle::kPlanDefence, battle::kPlanMove})
            for (int distance = 0; distance <= 3; ++distance)
                EXPECT_EQ(battle::faceCounts(battle::cardKindOf(c.kind), use, distance),
                          battle::faceCounts(battle::cardKindOf(text), use, distance));
    }
    // A text outside the set holds no kind, as an empty cell did.
    EXPECT_EQ(battle::faceKindOf("ATK"), FaceKind::None);
}

}  // namespace
}  // namespace quorvel
