#include <gtest/gtest.h>

#include <set>

#include "../characters/TestCharacters.h"
#include "eventcards/EventCardModes.h"
#include "match/HeadlessMatch.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::eventcards {
namespace {

using battle::kComputer;
using battle::kPlayer;

// The match start reads the slot colours of every character record of a side, also of those it
// does not field: in an 18-card match their slots are dealt all the same.
TEST(Modes, SlotsOfRecordsASideDoesNotFieldTakeTheirColours) {
    test::CharacterFolder folder("colours");
    folder.add("a.qveci", "A", "LV1", "personhp=10\npersontg=555555\n");
    folder.add("b.qveci", "B", "LV1", "personhp=10\npersontg=666666\n");
    test::TestRecords t(folder.root());
    CharacterRecords& records = t.records;
    records.PersonFilesScan();
    ASSERT_TRUE(records.PersonInfoRead("A", "LV1", 1, kPlayer));
    ASSERT_TRUE(records.PersonInfoRead("B", "LV1", 2, kPlayer));  // read for slot 2, which does not play
    records.PersonSlotUnknown(kPlayer, 3);                        // the placeholder card of an empty slot
    for (int slot = 1; slot <= 3; ++slot) ASSERT_TRUE(records.PersonInfoRead("A", "LV1", slot, kComputer));

    battle::GameOptions options;
    options.eventCards[kPlayer].mode = kModeMaximum;
    options.eventCards[kPlayer].rules = true;
    battle::RecordingPhaseEvents events;
    HeadlessMatch match(options, 5, events);
    match.battle.setPersonInfo(&records.personInfo());
    battle::TeamSetup teams;
    teams.us = {{"A", 10, 0, 0, 1}};
    teams.com = {{"A", 10, 0, 0, 1}, {"A", 10, 0, 0, 1}, {"A", 10, 0, 0, 1}};
    match.start(teams);
    ASSERT_EQ(match.eventCards.count(), 18);
    const SlotTexts& slots = match.eventCards.slotCards(kPlayer);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(slots[i - 1], "機會5") << i;      // A's colour 5
    for (int i = 7; i <= 12; ++i) EXPECT_EQ(slots[i - 1], "詛咒術5") << i;  // B's colour 6
    const std::set<std::string> colourZero = {"劍3/槍1", "槍3/劍1", "防3/移1", "劍3/移1",
                                              "槍3/移1", "劍3/防1", "槍3/防1", "特2"};
    for (int i = 13; i <= kSlots; ++i) EXPECT_TRUE(colourZero.count(slots[i - 1])) << i << " " << slots[i - 1];
}

}  // namespace
}  // namespace quorvel::eventcards
