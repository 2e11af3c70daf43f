/*
 * Tests the event-card tab: its slot colour rule, the rule box, the mode buttons, members that bar
 * the custom mode, and slot colouring. A small catalogue supplies each card's digit through a
 * lookup function, and RecordingDialogs records every warning the tab shows, so the tests can
 * count rule breaks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <map>

#include "platform/Dialogs.h"
#include "setup/EventCardTab.h"

namespace quorvel {
namespace {

// A small catalogue: 劍1 fits every slot (digit 0), 劍4 only digit-1 slots, 防4 only digit-3 ones.
EventCardChoices smallCatalogue() {
    // Names absent from this map, "(無)" among them, get "99" from the lookup below.
    static const std::map<std::string, std::string> digits{{"劍1", "0"}, {"劍4", "1"}, {"防4", "3"}};
    // "(無)" stands first, at index 0, so a combo found back at index 0 means the slot was emptied.
    return {{"(無)", "劍1", "劍4", "防4"}, [](const std::string& name) {
                const auto it = digits.find(name);
                return it == digits.end() ? std::string("99") : it->second;
            }};
}

class EventCardTabTest : public ::testing::Test {
protected:
    // The catalogue and dialogs are declared before `tab`, so they are constructed before the
    // tab's constructor receives them.
    EventCardTabTest() : tab(1, choices, dialogs, nullptr) {}
    // Selects the card by its shown text and returns the index the combo ends on, after any rule
    // check has run.
    int pick(int slot, const char* name) {
        QComboBox* combo = tab.cardSlots[static_cast<std::size_t>(slot)];
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(name)));
        return combo->currentIndex();
    }

    EventCardChoices choices = smallCatalogue();
    RecordingDialogs dialogs;
    EventCardTab tab;
};

TEST_F(EventCardTabTest, SlotColourRuleAcceptsFittingCardsAndEmptiesTheOthers) {
    // Slot 1 gets digit "3", so only digit-0 and digit-3 cards may stay in it.
    tab.setSlotDigit(1, "3");
    EXPECT_GT(pick(1, "防4"), 0) << "digit 3 in a digit-3 slot";
    EXPECT_GT(pick(1, "劍1"), 0) << "digit 0 fits every slot";
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(pick(1, "劍4"), 0) << "digit 1 in a digit-3 slot goes back to (無)";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, EventCardTab::kRuleBroken);
    EXPECT_EQ(dialogs.shown[0].title, EventCardTab::kRuleTitle);
    // Slot 7 was never given a digit, and only digit-0 cards stay in it.
    EXPECT_EQ(pick(7, "劍4"), 0) << "a slot of a member without character takes only digit 0";
    EXPECT_GT(pick(7, "劍1"), 0);
}

TEST_F(EventCardTabTest, TickingTheRuleBoxEmptiesEachBreakingSlotInOrder) {
    // With the rule off, every pick stays, so slots 1 and 3 hold cards that break it.
    tab.ruleBox->setChecked(false);
    tab.setSlotDigit(2, "1");
    pick(1, "劍4");
    pick(2, "劍4");
    pick(3, "防4");
    EXPECT_TRUE(dialogs.shown.empty()) << "without the rule every card fits";
    // Turning the rule on checks the slots in order: slot 2 has digit 1, so its 劍4 stays, while
    // slots 1 and 3 are emptied with one warning each.
    tab.ruleBox->setChecked(true);
    EXPECT_EQ(dialogs.shown.size(), 2u) << "once for each breaking slot";
    EXPECT_EQ(tab.card(1), "(無)");
    EXPECT_EQ(tab.card(2), "劍4");
    EXPECT_EQ(tab.card(3), "(無)");
}

TEST_F(EventCardTabTest, ModesEnableTheSlotsOnlyWhenCustomAndKeepTheirCards) {
    tab.selectMode(EventCardTab::kCustom);
    pick(1, "劍1");
    // The other modes disable the slots but keep the card already chosen in them.
    for (int m : {EventCardTab::kNone, EventCardTab::kMaximum, EventCardTab::kRandom}) {
        tab.selectMode(m);
        EXPECT_FALSE(tab.cardSlots[1]->isEnabled()) << "mode " << m;
        EXPECT_EQ(tab.card(1), "劍1");
    }
    EXPECT_EQ(tab.mode(), EventCardTab::kRandom);
}

TEST_F(EventCardTabTest, ARandomMemberBarsTheCustomMode) {
    for (int k = 1; k <= 3; ++k) tab.setMember(k, "甲" + std::to_string(k), "LV1", true);
    tab.selectMode(EventCardTab::kCustom);
    // A random member moves the tab from custom to none, disables custom and shows the warning. A
    // real member enables custom again without choosing it.
    tab.setMember(2, "《隨機》", "", true);
    EXPECT_EQ(tab.mode(), EventCardTab::kNone);
    EXPECT_FALSE(tab.modes[EventCardTab::kCustom]->isEnabled());
    EXPECT_FALSE(tab.warning->isHidden());
    tab.setMember(2, "乙", "LV2", true);
    EXPECT_TRUE(tab.modes[EventCardTab::kCustom]->isEnabled());
    EXPECT_EQ(tab.mode(), EventCardTab::kNone) << "enabled again, not chosen";
    EXPECT_TRUE(tab.warning->isHidden());

    // One against one looks at member 1 only.
    tab.setMember(3, "《隨機》", "", false);
    EXPECT_TRUE(tab.modes[EventCardTab::kCustom]->isEnabled());
    tab.setMember(1, "《隨機》", "", false);
    EXPECT_FALSE(tab.modes[EventCardTab::kCustom]->isEnabled());
}

TEST_F(EventCardTabTest, DigitColoursTheSlotOnlyWhenItChanges) {
    // A new digit colours the slot. Repeating the same digit, or giving something that is not a
    // digit, leaves the style sheet as it was.
    tab.setSlotDigit(4, "1");
    EXPECT_TRUE(tab.cardSlots[4]->styleSheet().contains("rgb(255,0,0)"));
    tab.cardSlots[4]->setStyleSheet("marker");
    tab.setSlotDigit(4, "1");
    EXPECT_EQ(tab.cardSlots[4]->styleSheet(), "marker") << "same digit, colour left as it was";
    tab.setSlotDigit(4, "x");
    EXPECT_EQ(tab.cardSlots[4]->styleSheet(), "marker") << "not a digit: unchanged";
}

}  // namespace
}  // namespace quorvel
