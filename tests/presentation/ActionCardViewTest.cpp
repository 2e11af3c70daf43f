/*
 * Tests how an ActionCardView turns its location, rotation and event settings into what it shows
 * and raises. The fixture places the card at (20, 20) in a shown 200 × 200 host and takes its face
 * picture from the data folder. Pointer moves and clicks go through the mouse helpers, which
 * return assertion results, so each step can stop the test when it fails. The tests read the
 * picture's flip mode, a string of which overlay parts are visible, and signal counts.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "PlayerMouse.h"
#include "presentation/ActionCardView.h"

namespace quorvel {
namespace {

class ActionCardViewTest : public ::testing::Test {
protected:
    // The host is shown so that hover and click events reach the card, and the host's point (150,
    // 150) lies outside the card.
    ActionCardViewTest() {
        host.resize(200, 200);
        card.move(20, 20);
        host.show();
    }
    // Moves the pointer onto the card picture, each time to another point of it (away from the
    // markers and buttons).
    ::testing::AssertionResult pointerOverCard() {
        // spot runs 1 to 20 and wraps, from 20 to 20 % 20 + 1 = 1, so each call moves to a y of 21
        // to 40 other than the last one.
        spot = spot % 20 + 1;
        return mouse::moveOnto(card.picture(), QPoint(3, 20 + spot));
    }

    AppFolder folder{QUORVEL_SOURCE_DIR "/data"};
    QWidget host;
    ActionCardView card{folder, &host};
    int spot = 0;
    // The card face comes from the data folder, so the tests depend on the data file card/001.png.
    QString face = QString::fromStdString((folder.root() / "card" / "001.png").string());

    // Which of the six overlay parts show: up1 up2 cge cgu cqe cqu.
    std::string parts() {
        // Each part adds '1' or '0' in the order shown; for example "101000" means the upper
        // marker and the plain hand turn button show.
        std::string out;
        for (AlphaImage* p : {&card.upperMarker(), &card.lowerMarker(), &card.handTurnButton(),
                              &card.handTurnButtonLit(), &card.playedTurnButton(), &card.playedTurnButtonLit()})
            out += p->isVisibleTo(&card) ? '1' : '0';
        return out;
    }
};

TEST_F(ActionCardViewTest, FacesBackAndTurnsFollowTheMembers) {
    // Rotation and location are set before the face to show that setting a face puts both back to
    // 1.
    card.setCardRotationType(2);
    card.setLocationType(3);
    card.setCardImage(face);
    EXPECT_EQ(card.locationType(), 1) << "a new face shows face up";
    EXPECT_EQ(card.cardRotationType(), 1);
    EXPECT_EQ(card.picture().flipMode(), AlphaImage::AsDrawn);
    const QImage upright = card.picture().rendered();

    card.setCardRotationType(2);
    EXPECT_EQ(card.picture().flipMode(), AlphaImage::Turned);
    card.setLocationType(3);
    EXPECT_EQ(card.picture().flipMode(), AlphaImage::AsDrawn) << "the back shows upright";
    EXPECT_NE(card.picture().rendered(), upright) << "the back, not the face";
    card.setLocationType(1);
    EXPECT_EQ(card.picture().flipMode(), AlphaImage::Turned) << "shown again, the face is still turned";

    // Location 0 is kept as a value but leaves the flip mode as it was.
    card.setLocationType(0);
    EXPECT_EQ(card.locationType(), 0);
    EXPECT_EQ(card.picture().flipMode(), AlphaImage::Turned) << "0 is stored and changes nothing";
    card.setCardRotationType(5);
    EXPECT_EQ(card.cardRotationType(), 5);
    EXPECT_EQ(card.picture().flipMode(), AlphaImage::Turned);
}

TEST_F(ActionCardViewTest, HoverShowsTheMarkerAndButtonOfWhereTheCardLies) {
    card.setCardImage(face);
    struct Case {
        int location;
        bool events;
        const char* shown;
    };
    // Location 1 shows the upper marker and the hand turn button, and location 2 the lower marker
    // and the played turn button. Location 3, location 0, and any location with events off show
    // nothing.
    for (const Case c : {Case{1, true, "101000"}, Case{2, true, "010010"}, Case{3, true, "000000"},
                         Case{0, true, "000000"}, Case{1, false, "000000"}}) {
        card.setLocationType(c.location);
        card.setCardEventType(c.events);
        ASSERT_TRUE(pointerOverCard());
        EXPECT_EQ(parts(), c.shown) << "location " << c.location << " events " << c.events;
    }
    card.setLocationType(1);
    card.setCardEventType(true);
    ASSERT_TRUE(pointerOverCard());
    ASSERT_TRUE(mouse::moveOnto(card.upperMarker()));
    EXPECT_EQ(parts(), "101000") << "the marker over the picture is still the card";
    ASSERT_TRUE(mouse::moveOnto(host, QPoint(150, 150)));
    EXPECT_EQ(parts(), "000000") << "leaving the card takes them off";
}

TEST_F(ActionCardViewTest, ClicksRaiseEventsOnlyWhileEnabledButTurnAlways) {
    card.setCardImage(face);
    QSignalSpy clicks(&card, &ActionCardView::cardClick);
    QSignalSpy turnsIn(&card, &ActionCardView::cardButtonClickin);
    QSignalSpy turnsOut(&card, &ActionCardView::cardButtonClickout);
    QSignalSpy moves(&card, &ActionCardView::cardMouseMove);
    card.setCardEventType(true);

    // A click on the picture and a click on the marker both count as a card click.
    ASSERT_TRUE(mouse::click(card.picture(), QPoint(3, 30)));
    ASSERT_TRUE(mouse::click(card.upperMarker()));
    EXPECT_EQ(clicks.count(), 2);
    // The hand button raises cardButtonClickin and turns rotation 1 to 2; the played button, at
    // location 2, raises cardButtonClickout and turns it back to 1.
    ASSERT_TRUE(mouse::click(card.handTurnButton()));
    EXPECT_EQ(turnsIn.count(), 1);
    EXPECT_EQ(card.cardRotationType(), 2);
    card.setLocationType(2);
    ASSERT_TRUE(pointerOverCard());
    ASSERT_TRUE(mouse::click(card.playedTurnButton()));
    EXPECT_EQ(turnsOut.count(), 1);
    EXPECT_EQ(card.cardRotationType(), 1);

    card.setLocationType(1);
    card.setCardEnabledType(false);
    moves.clear();
    ASSERT_TRUE(pointerOverCard());
    ASSERT_TRUE(mouse::click(card.picture(), QPoint(3, 30)));
    ASSERT_TRUE(mouse::click(card.handTurnButton()));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(turnsIn.count(), 1);
    EXPECT_EQ(moves.count(), 0) << "a disabled card raises nothing";
    EXPECT_EQ(card.cardRotationType(), 2) << "the turn happens even so";
    // The third '1' is the lit hand button, since the pointer rests on the hand button after the
    // click.
    EXPECT_EQ(parts(), "101100") << "and the hover still shows what the events flag allows";

    card.setCardRotationType(5);
    ASSERT_TRUE(mouse::click(card.handTurnButtonLit()));
    EXPECT_EQ(card.cardRotationType(), 1) << "an unknown rotation turns to 1";
}

TEST_F(ActionCardViewTest, PlainTurnButtonLightsUnderThePointer) {
    card.setCardImage(face);
    card.setCardEventType(true);
    ASSERT_TRUE(pointerOverCard());
    // Under the pointer, the plain button and its lit one both show.
    ASSERT_TRUE(mouse::moveOnto(card.handTurnButton()));
    EXPECT_EQ(parts(), "101100");
    card.setLocationType(2);
    ASSERT_TRUE(pointerOverCard());
    ASSERT_TRUE(mouse::moveOnto(card.playedTurnButton()));
    EXPECT_EQ(parts(), "010011");
}

}  // namespace
}  // namespace quorvel
