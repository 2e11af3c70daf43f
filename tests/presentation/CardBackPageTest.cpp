/*
 * Tests the two pages of a character card's back, the active and the passive skills, as
 * setCardBack fills them from texts of the form value#row. Each test starts from a card reset by
 * resetCardBack in the fixture, and writes go through the panel, never straight to a page. The
 * checks cover how a text splits at its hash, the skill names and descriptions, the phase,
 * distance and cost icons with their frames and sheet offsets, and the row highlights under the
 * mouse and the selection.
 */
#include <gtest/gtest.h>

#include "DataFolder.h"
#include "presentation/CharacterCardPanel.h"

namespace quorvel {
namespace {

using battle::CardBackMember;

class CardBackPageTest : public ::testing::Test {
protected:
    CardBackPageTest() { card.resetCardBack(); }
    void write(CardBackMember member, const char* text) { card.setCardBack(member, QString::fromUtf8(text)); }
    CardBackPage& active() { return card.activePage(); }
    CardBackPage& passive() { return card.passivePage(); }
    CharacterCardPanel card{test::gameData()};
};

TEST_F(CardBackPageTest, RowValueSplitsAtTheHash) {
    struct Case {
        const char* text;
        const char* value;
        int row;
    };
    // The value runs to the first hash and the row follows it; a non-numeric row gives 0, no hash
    // gives row 0, and "a#3#9" gives row 3.
    for (const Case& c : {Case{"Slash#2", "Slash", 2}, Case{"#4", "", 4}, Case{"x#y", "x", 0}, Case{"x", "x", 0},
                          Case{"a#3#9", "a", 3}}) {
        const CardBackRowValue v = CardBackRowValue::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(v.value, QString::fromUtf8(c.value)) << c.text;
        EXPECT_EQ(v.row, c.row) << c.text;
    }
}

TEST_F(CardBackPageTest, NamesAndDescriptions) {
    write(battle::kActiveName, "疾風斬#3");
    EXPECT_TRUE(active().nameLabel(3).isVisibleTo(&active()));
    EXPECT_EQ(active().nameLabel(3).text(), "疾風斬");
    // An empty value hides the name label; row 5 is outside the page's rows and is dropped.
    write(battle::kActiveName, "#3");
    EXPECT_FALSE(active().nameLabel(3).isVisibleTo(&active()));
    write(battle::kActiveName, "Nobody#5");  // ignored
    write(battle::kPassiveName, "守護#1");
    EXPECT_EQ(passive().nameLabel(1).text(), "守護");

    // An ampersand in a description becomes a line break.
    write(battle::kActiveDescription, "A&B#2");
    EXPECT_EQ(active().description(2), "A\nB");
    write(battle::kActiveDescription, "#2");
    EXPECT_EQ(active().description(2), "A\nB") << "an empty text keeps the description";
    active().selectRow(2);
    EXPECT_EQ(active().descriptionLabel().text(), "A\nB");
    // The reset clears stored descriptions, so the selected row then shows an empty label.
    card.resetCardBack();
    active().selectRow(2);
    EXPECT_EQ(active().descriptionLabel().text(), "");
}

TEST_F(CardBackPageTest, PhaseAndDistanceIcons) {
    struct Phase {
        const char* code;
        bool shown;
        int top;
    };
    // Codes 1 and 3 show the phase icon, 0 and 4 hide it; code 3 shifts the sheet 420 twips up.
    for (const Phase& p : {Phase{"0#1", false, 0}, Phase{"1#1", true, 0}, Phase{"3#1", true, -420}, Phase{"4#1", false, 0}}) {
        write(battle::kActivePhaseCode, p.code);
        EXPECT_EQ(active().phaseIcon(1).isVisibleTo(&active()), p.shown) << p.code;
        if (p.shown) {
            EXPECT_EQ(active().phaseIcon(1).sheetCornerTwips(), QPoint(0, p.top)) << p.code;
            EXPECT_TRUE(active().phaseIcon(1).sheetImage().hasPicture());
        }
    }
    struct Distance {
        const char* flags;
        std::array<int, 3> frames;
    };
    // Each flag picks one icon's frame; a two-flag code gives the same frames as "011".
    for (const Distance& d : {Distance{"101#2", {1, 2, 3}}, Distance{"011#2", {2, 1, 3}}, Distance{"11#2", {2, 1, 3}}}) {
        write(battle::kActiveDistanceCode, d.flags);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(active().distanceIcon(2, i).frame(), d.frames[i - 1]) << d.flags << " " << i;
    }
    // Frame 1 sits at the sheet's corner and frame 2 120 twips to the left; a reset puts every
    // distance icon on frame 2.
    EXPECT_EQ(active().distanceIcon(2, 2).sheetCornerTwips(), QPoint(0, 0)) << "frame 1 lies at the sheet's corner";
    write(battle::kActiveDistanceCode, "010#2");
    EXPECT_EQ(active().distanceIcon(2, 3).sheetCornerTwips(), QPoint(-120, 0)) << "frame 2";
    card.resetCardBack();
    for (int r = 1; r <= 4; ++r)
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(active().distanceIcon(r, i).frame(), 2);
}

TEST_F(CardBackPageTest, CardCostIcons) {
    // Items are split at each ampersand; the three-character items fill icons 1 and 3, and "x"
    // hides icon 2.
    write(battle::kActiveCardCode, "A21&x&D32#1");
    auto& page = active();
    EXPECT_TRUE(page.costIcon(1, 1).isVisibleTo(&page));
    EXPECT_TRUE(page.costIcon(1, 1).sheet().endsWith("cardback/CBA-1.png"));
    EXPECT_TRUE(page.costIcon(1, 1).sheetImage().hasPicture());
    // The middle digit picks the frame, 315 twips wide: "A21" is frame 2, 630 twips in.
    EXPECT_EQ(page.costIcon(1, 1).sheetCornerTwips(), QPoint(-630, 0));
    EXPECT_FALSE(page.costIcon(1, 2).isVisibleTo(&page)) << "an item of another length";
    EXPECT_TRUE(page.costIcon(1, 3).sheet().endsWith("cardback/CBD-2.png"));
    EXPECT_EQ(page.costIcon(1, 3).frame(), 3);
    for (int k = 4; k <= 5; ++k) EXPECT_FALSE(page.costIcon(1, k).isVisibleTo(&page));

    struct Frame {
        const char* item;
        int frame;
    };
    // A middle digit gives its own value, lowercase a and b give 10 and 11, and any other letter
    // gives 0.
    for (const Frame& f : {Frame{"1a2#1", 10}, Frame{"1b2#1", 11}, Frame{"1A2#1", 0}, Frame{"1z2#1", 0}, Frame{"192#1", 9}}) {
        write(battle::kActiveCardCode, f.item);
        EXPECT_EQ(page.costIcon(1, 1).frame(), f.frame) << f.item;
    }
    EXPECT_EQ(page.costIcon(1, 1).sheetCornerTwips(), QPoint(-315 * 9, 0));
    EXPECT_FALSE(page.costIcon(1, 1).sheetImage().hasPicture()) << "a sheet the data does not hold shows nothing";

    // Six items fill only the five icons a row has; an empty code hides them all.
    write(battle::kActiveCardCode, "A11&A21&A31&A41&A51&A61#3");
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(page.costIcon(3, k).isVisibleTo(&page)) << k;
    write(battle::kActiveCardCode, "#3");
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(page.costIcon(3, k).isVisibleTo(&page)) << k;
}

TEST_F(CardBackPageTest, RowHighlightsFollowTheMouseAndTheSelection) {
    // Passive rows light at 50 and active rows at 100; hovering a row drops the light of the
    // others.
    EXPECT_EQ(passive().highlight(1).opacity(), 50) << "a new card's rows start lit";
    passive().hoverRow(2);
    EXPECT_EQ(passive().highlight(2).opacity(), 50);
    EXPECT_EQ(passive().highlight(1).opacity(), 0);
    active().hoverRow(2);
    EXPECT_EQ(active().highlight(2).opacity(), 100);

    active().hoverRow(1);
    active().selectRow(1);
    active().hoverRow(3);
    active().hoverBackground();
    // The selected row keeps its light after the pointer moves to another row and then to the
    // page's background.
    EXPECT_EQ(active().highlight(1).opacity(), 100) << "the selected row stays lit";
    EXPECT_EQ(active().highlight(3).opacity(), 0);
    // Rows are hit by their highlight, name and icons; the strip and the foot are not rows.
    EXPECT_EQ(active().hitTest(QPoint(150, 5)), -1);
    // hitTest gives -1 on the strip, the row number on a row, and 0 on the foot.
    EXPECT_EQ(active().hitTest(QPoint(20, 60)), 2);
    EXPECT_EQ(active().hitTest(QPoint(20, 200)), 0);
}

}  // namespace
}  // namespace quorvel
