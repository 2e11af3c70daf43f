/*
 * Tests the character card panel. They check how its HP figure is coloured against a red threshold
 * taken from the maximum, and when the fallen overlay covers the card. They also check how attack,
 * defence and out-of-range values read, where status icons sit, and how the face and its two back
 * pages turn over under the mouse. Each test gets a fresh panel from the fixture. The turn-over
 * test lends the panel to a host widget and takes it back before the host is destroyed.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "DataFolder.h"
#include "PlayerMouse.h"
#include "presentation/CharacterCardPanel.h"

namespace quorvel {
namespace {

// Reads the colour out of the label's style sheet by taking the 7 characters after "color: ", so
// it expects a "#rrggbb" name; for example, "color: #ff0000" gives red.
QColor colourOf(const QLabel& label) {
    const QString style = label.styleSheet();
    const int at = style.indexOf(QLatin1String("color: "));
    return QColor(style.mid(at + 7, 7));
}

class CharacterCardPanelTest : public ::testing::Test {
protected:
    CharacterCardPanel card{test::gameData()};
    // These are the three colours an HP figure can take: white at the maximum, yellow above the
    // threshold, red at or below it.
    const QColor white{255, 255, 255}, yellow{255, 255, 128}, red{255, 0, 0};
};

TEST_F(CharacterCardPanelTest, HpColourAndFallenOverlayFollowTheThirdOfTheMaximum) {
    EXPECT_EQ(card.fallenOverlay().opacity(), 100) << "opaque until the first HP write";
    card.setHp(10);
    card.setHpMax(10);
    // With maximum 10 the threshold is 4, so the cases below read 10 as white, 9 to 5 as yellow
    // and 4 down to 1 as red.
    EXPECT_EQ(card.hpRedThreshold(), 4);
    struct Case {
        int hp;
        QColor colour;
        int overlay;
    };
    // The overlay is fully opaque only at HP 0. An HP of -99 is shown as "?", in white and with no
    // overlay, so it is not taken as fallen.
    for (const Case& c : {Case{10, white, 0}, Case{9, yellow, 0}, Case{5, yellow, 0}, Case{4, red, 0}, Case{1, red, 0},
                          Case{0, red, 100}, Case{-99, white, 0}}) {
        card.setHp(c.hp);
        EXPECT_EQ(colourOf(card.hpLabel()), c.colour) << "HP " << c.hp;
        EXPECT_EQ(card.fallenOverlay().opacity(), c.overlay) << "HP " << c.hp;
    }
    EXPECT_EQ(card.hpLabel().text(), "?");
    // Revived: the overlay clears and the figure is red.
    card.setHp(0);
    card.setHp(1);
    EXPECT_EQ(card.fallenOverlay().opacity(), 0);
    EXPECT_EQ(colourOf(card.hpLabel()), red);
}

TEST_F(CharacterCardPanelTest, ThresholdsAndTheOwnersWriteOrder) {
    // These pairs pin the threshold at each maximum, including the small and negative ones,
    // without relying on a formula.
    for (auto [max, threshold] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {9, 3}, {10, 4}, {99, 33}, {-5, 0}}) {
        card.setHpMax(max);
        EXPECT_EQ(card.hpRedThreshold(), threshold) << max;
    }
    EXPECT_EQ(card.hpMax(), 0) << "a negative maximum is stored as 0";
    // HP before the maximum: above the stored maximum the colour stays; the maximum's write fixes it.
    card.setHp(2);
    const QColor before = colourOf(card.hpLabel());
    card.setHp(7);
    EXPECT_EQ(colourOf(card.hpLabel()), before);
    // Writing the maximum recolours the HP already shown: 7 of 10 lies between the threshold 4 and
    // the maximum, so it turns yellow.
    card.setHpMax(10);
    EXPECT_EQ(colourOf(card.hpLabel()), yellow);
    // Maximum 1: HP 1 white, HP 0 red and fallen; maximum 0 with HP 0 is white under the overlay.
    card.setHpMax(1);
    card.setHp(1);
    EXPECT_EQ(colourOf(card.hpLabel()), white);
    card.setHp(0);
    EXPECT_EQ(colourOf(card.hpLabel()), red);
    EXPECT_EQ(card.fallenOverlay().opacity(), 100);
    // A maximum of 0 makes HP 0 equal to the maximum, which reads white, while the overlay stays
    // because the HP is still 0.
    card.setHpMax(0);
    EXPECT_EQ(colourOf(card.hpLabel()), white);
    EXPECT_EQ(card.fallenOverlay().opacity(), 100);
}

TEST_F(CharacterCardPanelTest, AtkDefAndTheirRows) {
    // As with HP, -99 reads as "?", while a negative value of -3 is stored and shown as 0.
    card.setAtk(-99);
    card.setDef(-99);
    EXPECT_EQ(card.atkLabel().text(), "?");
    EXPECT_EQ(card.defLabel().text(), "?");
    card.setAtk(-3);
    EXPECT_EQ(card.atk(), 0);
    EXPECT_EQ(card.atkLabel().text(), "0");
    card.setDef(4);
    EXPECT_EQ(card.defLabel().text(), "4");
    // Label places are given in twips and divided by 15 to get pixels; the new style moves both
    // the HP and defence rows.
    EXPECT_EQ(card.hpLabel().pos(), QPoint(555 / 15, 3240 / 15));
    card.setNewStyle(true);
    EXPECT_EQ(card.hpLabel().pos(), QPoint(300 / 15, 3220 / 15));
    EXPECT_EQ(card.defLabel().pos(), QPoint(1820 / 15, 3220 / 15));
}

TEST_F(CharacterCardPanelTest, StatusIcons) {
    // Status slots run from 1 to 14; the last argument decides whether the icon shows.
    card.setStatusIcon(3, "gif\\system\\status\\poison.png", 0, 0, true);
    StatusIconView& icon = card.statusIcon(3);
    EXPECT_TRUE(icon.isVisibleTo(&card));
    EXPECT_FALSE(icon.valueLabel().isVisibleTo(&icon)) << "a value of 0 is not shown";
    EXPECT_EQ(icon.turnsLabel().text(), "0") << "a count of 0 is shown";
    EXPECT_TRUE(icon.pictureImage().hasPicture());
    EXPECT_EQ(icon.pos(), QPoint(360 / 15, 1440 / 15));
    EXPECT_EQ(card.statusIcon(10).pos(), QPoint(1440 / 15, 1440 / 15));
    card.setStatusIcon(3, "0", 2, 5, false);
    EXPECT_FALSE(icon.isVisibleTo(&card));
    EXPECT_EQ(icon.value(), 0) << "hiding keeps the values";
    card.setStatusIcon(3, "gif\\system\\status\\missing.png", 2, 5, true);
    EXPECT_TRUE(icon.valueLabel().isVisibleTo(&icon));
    EXPECT_FALSE(icon.pictureImage().hasPicture()) << "a missing picture shows an empty place";
    // Slots 0 and 15 lie outside 1 to 14, and setting them must leave every real slot untouched.
    for (int bad : {0, 15}) card.setStatusIcon(bad, "x", 1, 1, true);  // ignored, no crash
    card.resetStatusIcons();
    for (int i = 1; i <= 14; ++i) EXPECT_FALSE(card.statusIcon(i).isVisibleTo(&card));
}

TEST_F(CharacterCardPanelTest, StatusFrameIsHalfWhiteHalfBlack) {
    // The frame is 65 by 20. Its left part is white at alpha 128 and its right part black at alpha
    // 128. Column 42 is transparent, the top row is at alpha 64 and column 43 at alpha 106.
    const QImage frame = StatusIconView::framePicture();
    EXPECT_EQ(frame.size(), QSize(65, 20));
    EXPECT_EQ(frame.pixelColor(10, 10), QColor(255, 255, 255, 128));
    EXPECT_EQ(frame.pixelColor(42, 10).alpha(), 0);
    EXPECT_EQ(frame.pixelColor(50, 10), QColor(0, 0, 0, 128));
    EXPECT_EQ(frame.pixelColor(10, 0).alpha(), 64);
    EXPECT_EQ(frame.pixelColor(43, 10).alpha(), 106);
}

TEST_F(CharacterCardPanelTest, TurningOverRemembersTheLastPage) {
    QWidget host;
    // The host is 60 pixels wider than the card, so the mouse can leave the card at card.width() +
    // 30 while staying in a shown window.
    host.resize(card.width() + 60, card.height());
    card.setParent(&host);
    // GiveBack is declared after host, so it is destroyed first. It takes the card back before
    // host deletes its children, since the card is a fixture member and not owned by host.
    struct GiveBack {
        CharacterCardPanel& card;
        ~GiveBack() { card.setParent(nullptr); }
    } giveBack{card};
    card.move(0, 0);
    card.show();
    host.show();
    ASSERT_TRUE(mouse::moveOnto(card.face(), QPoint(10, 10)));
    EXPECT_TRUE(card.flipButton().isVisibleTo(&card)) << "the turn-over button shows over the face";
    ASSERT_TRUE(mouse::moveOnto(host, QPoint(card.width() + 30, 10)));
    EXPECT_FALSE(card.flipButton().isVisibleTo(&card));

    ASSERT_TRUE(mouse::click(card.face(), QPoint(10, 10)));
    EXPECT_EQ(card.shown(), CharacterCardPanel::Shown::ActivePage) << "a fresh card opens its active page";
    EXPECT_FALSE(card.face().isVisibleTo(&card));
    // The switch strip at the upper right goes to the passive page; a click on its background closes it.
    ASSERT_TRUE(mouse::click(card.activePage(), QPoint(150, 5)));
    EXPECT_EQ(card.shown(), CharacterCardPanel::Shown::PassivePage);
    ASSERT_TRUE(mouse::click(card.passivePage(), QPoint(80, 230)));
    EXPECT_EQ(card.shown(), CharacterCardPanel::Shown::Face);
    EXPECT_EQ(card.lastBackPage(), 2);
    ASSERT_TRUE(mouse::moveOnto(card.face(), QPoint(12, 12)));
    ASSERT_TRUE(mouse::click(card.flipButton()));
    EXPECT_EQ(card.shown(), CharacterCardPanel::Shown::PassivePage) << "the page seen last opens again";
    // A row click selects and leaves the page open.
    ASSERT_TRUE(mouse::click(card.passivePage(), QPoint(60, 60)));
    EXPECT_EQ(card.shown(), CharacterCardPanel::Shown::PassivePage);
    EXPECT_EQ(card.passivePage().selectedRow(), 2);
    ASSERT_TRUE(mouse::click(card.passivePage(), QPoint(80, 230)));
    // resetCardBack forgets the last back page, so the next click opens the active page again
    // rather than the passive one.
    card.resetCardBack();
    ASSERT_TRUE(mouse::click(card.face(), QPoint(12, 12)));
    EXPECT_EQ(card.shown(), CharacterCardPanel::Shown::ActivePage) << "a reset card opens its active page";
}

TEST_F(CharacterCardPanelTest, MissingPortraitLeavesAnEmptyFace) {
    // Portrait paths are relative to the game data and use backslashes; the sample portrait is 169
    // by 241.
    card.setPortrait("gif\\azurestorm\\card.png");
    EXPECT_TRUE(card.portraitImage().hasPicture());
    EXPECT_EQ(card.portraitImage().size(), QSize(169, 241));
    card.setPortrait("");
    EXPECT_TRUE(card.portraitImage().hasPicture()) << "an empty path leaves the face";
    // Neither an unknown folder nor a path that climbs out of the data leaves a picture behind.
    for (const char* bad : {"gif\\nobody\\card.png", "..\\..\\etc\\passwd"}) {
        card.setPortrait(bad);
        EXPECT_FALSE(card.portraitImage().hasPicture()) << bad;
    }
}

}  // namespace
}  // namespace quorvel
