#include <gtest/gtest.h>

#include "PlayerMouse.h"
#include "ShownPicture.h"
#include "battle/BoardLayout.h"
#include "presentation/BattleBoard.h"
#include "presentation/BoardHover.h"
#include "presentation/Twips.h"
#include "support/RecordingAudio.h"

namespace quorvel {
namespace {

class BoardHoverTest : public ::testing::Test {
protected:
    BoardHoverTest() {
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) {
                cards[side][slot] = new QWidget(&board.page());
                cards[side][slot]->hide();
            }
        window.show();
        window.showPage(MainWindow::Page::Attacking);
        hover.characterCard = [this](int side, int slot) { return cards[side][slot]; };
        hover.frontSlotUs = [this] { return front; };
        hover.clickArmed = [this] { return armed; };
        hover.hpMax = [](int, int) { return 12; };
        hover.redThreshold = [](int, int) { return 4; };
        hover.skillHelpOf = [](int side, int skill) {
            battle::SkillHelp h;
            h.phase = side == 1 ? "攻擊" : "防禦";
            h.effect = "第" + std::to_string(skill) + "技\n效果";
            return h;
        };
    }
    bool helpShown() { return board.help->isVisibleTo(&board.page()); }
    std::string shownCards(int side) {
        std::string out;
        for (int slot = 1; slot <= 3; ++slot) out += cards[side][slot]->isVisibleTo(&board.page()) ? '1' : '0';
        return out;
    }

    Scheduler scheduler;
    RecordingAudio audio;
    AppFolder folder{QUORVEL_SOURCE_DIR "/data"};
    MainWindow window;
    BattleBoard board{window, scheduler, audio, folder};
    BoardHover hover{board};
    std::array<std::array<QWidget*, 4>, 3> cards{};
    int front = 1;
    int armed = 1;
};

TEST_F(BoardHoverTest, HpLabelsColourByWhatIsLeft) {
    struct Case {
        const char* caption;
        const char* shown;
        QColor colour;
    };
    for (const Case& c : {Case{"12", "12", QColor(255, 255, 255)}, Case{"5", "5", QColor(255, 255, 128)},
                          Case{"4", "4", QColor(255, 0, 0)}, Case{"-2", "0", QColor(255, 0, 0)}}) {
        window.uspi4[1]->setText(QString::fromLatin1(c.caption));
        hover.hpLabelChanged(1, 1);
        EXPECT_EQ(window.uspi4[1]->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(window.uspi4[1]->property("hpColour").toString(), c.colour.name()) << c.caption;
    }
    EXPECT_EQ(BoardHover::hpColour(13, 12, 4, Qt::green), QColor(Qt::green)) << "above the maximum keeps the colour";
    // A masked computer slot: its emptied HP label stays empty and white.
    board.compi1[2]->clear();
    window.compi4[2]->clear();
    hover.hpLabelChanged(2, 2);
    EXPECT_TRUE(window.compi4[2]->text().isEmpty());
    EXPECT_EQ(window.compi4[2]->property("hpColour").toString(), QColor(Qt::white).name());
    EXPECT_EQ(BoardHover::frontHpCaption(-3), QStringLiteral("0")) << "no negative HP on either side";
}

// Every mouse handler of the board, reached by moving the pointer as the player does: the skill
// labels of both sides bring up the help by the label, the frame and its labels put it away, and
// so does the empty board.
TEST_F(BoardHoverTest, SkillHelpStandsByItsLabelUntilThePointerMovesOn) {
    ASSERT_TRUE(mouse::moveOnto(*board.personatk[3]));
    EXPECT_TRUE(helpShown()) << "the move over the label is not also a move over the board";
    EXPECT_EQ(board.help->pos(), QPoint(twipsToPixels(6930), twipsToPixels(3480)));
    EXPECT_EQ(board.help->texts[1]->text(), QStringLiteral("攻擊"));
    EXPECT_EQ(board.help->texts[4]->text(), QStringLiteral("第3技\n效果"));
    ASSERT_TRUE(mouse::moveOnto(*board.help->texts[4]));
    EXPECT_FALSE(helpShown()) << "the frame hides once the pointer is on it";

    // The frame's captions and its own surface hide it as its texts do.
    struct Case {
        const char* what;
        std::function<QWidget&()> part;
        QPoint at;
    };
    const Case parts[] = {
        {"a caption", [this]() -> QWidget& { return *board.help->captions[1]; }, QPoint(-1, -1)},
        {"the frame", [this]() -> QWidget& { return *board.help; },
         QPoint(board.help->width() - 2, board.help->height() - 2)},
    };
    for (const Case& c : parts) {
        ASSERT_TRUE(mouse::moveOnto(*board.personatk[2])) << c.what;
        ASSERT_TRUE(helpShown()) << c.what;
        ASSERT_TRUE(mouse::moveOnto(c.part(), c.at)) << c.what;
        EXPECT_FALSE(helpShown()) << c.what;
    }

    ASSERT_TRUE(mouse::moveOnto(*board.compi1[2]));
    EXPECT_EQ(shownCards(2), "010");
    ASSERT_TRUE(mouse::moveOnto(*board.comaiatk[1]));
    EXPECT_TRUE(helpShown());
    EXPECT_EQ(shownCards(2), "000") << "a computer skill hides the computer's cards";
    EXPECT_EQ(board.help->pos(), QPoint(twipsToPixels(7560), twipsToPixels(960)));
    EXPECT_EQ(board.help->texts[1]->text(), QStringLiteral("防禦"));
    ASSERT_TRUE(mouse::moveOnto(*board.background, QPoint(5, twipsToPixels(3000))));
    EXPECT_FALSE(helpShown()) << "the empty board puts the help away";
}

// A control without a handler of its own changes nothing: the help stays up as the pointer goes
// straight on to one from a skill's label, never crossing the empty board, until the next handler
// puts it away. The front character's card lies at its place, where skill label 1 touches it: the
// pointer steps from the label's first column in sight to the card's last one, beside it.
TEST_F(BoardHoverTest, TheHelpStaysOnAControlWithoutAHandlerOfItsOwn) {
    QWidget& frontCard = *cards[1][front];
    frontCard.setGeometry(twipsRect(0, 6240, 2535, 3615));
    frontCard.show();
    frontCard.raise();
    QWidget& label1 = *board.personatk[1];
    ASSERT_GE(frontCard.geometry().right(), label1.x()) << "skill label 1 touches the front card";
    const QPoint onLabel(frontCard.geometry().right() + 1 - label1.x(), label1.height() / 2);
    const QPoint besideIt = frontCard.mapFrom(&board.page(), label1.mapTo(&board.page(), onLabel - QPoint(1, 0)));
    struct Case {
        const char* what;
        QWidget* target;
        QPoint at;
    };
    const Case cases[] = {
        {"the front card beside label 1", &frontCard, besideIt},
        {"the middle of the front card", &frontCard, QPoint(-1, -1)},
        {"a standby's strip", window.uspiin[2], QPoint(twipsToPixels(2300), twipsToPixels(100))},
        {"a standby's HP label", window.uspi4[2], QPoint(-1, -1)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mouse::moveOnto(label1, onLabel)) << c.what;
        ASSERT_TRUE(helpShown()) << c.what;
        ASSERT_TRUE(mouse::moveOnto(*c.target, c.at)) << c.what;
        EXPECT_TRUE(helpShown()) << c.what;
    }
    ASSERT_TRUE(mouse::moveOnto(*board.background, QPoint(5, twipsToPixels(3000))));
    EXPECT_FALSE(helpShown()) << "the empty board's handler puts it away";
}

// The computer's strip shows its character's card from its name, its HP and the strip itself.
TEST_F(BoardHoverTest, ComputerStripsShowTheirCardBelowThem) {
    struct Case {
        const char* what;
        QWidget* target;
        QPoint at;
        const char* shown;
    };
    const Case cases[] = {
        {"name of 2", board.compi1[2], QPoint(-1, -1), "010"},
        {"HP of 3", window.compi4[3], QPoint(-1, -1), "001"},
        {"strip of 1", window.compiin[1], QPoint(twipsToPixels(2300), twipsToPixels(100)), "100"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mouse::moveOnto(*c.target, c.at)) << c.what;
        EXPECT_EQ(shownCards(2), c.shown) << c.what;
    }
    EXPECT_EQ(cards[2][1]->pos(), QPoint(window.compiin[1]->x(), twipsToPixels(480)));
    ASSERT_TRUE(mouse::moveOnto(*board.background, QPoint(5, twipsToPixels(3000))));
    EXPECT_EQ(shownCards(2), "000");
}

TEST_F(BoardHoverTest, NameHoverShowsThatCardAndHidesOneOther) {
    struct Case {
        int front, hovered;
        const char* shownAfter;  // all three shown before the hover
    };
    for (const Case c : {Case{1, 2, "110"}, Case{1, 1, "101"}, Case{2, 1, "110"}, Case{3, 3, "101"},
                         Case{2, 3, "011"}}) {
        front = c.front;
        ASSERT_TRUE(mouse::moveOnto(*board.personatk[1]));  // off the strips, to a label that hides no card
        for (int slot = 1; slot <= 3; ++slot) cards[1][slot]->show();
        ASSERT_TRUE(mouse::moveOnto(*board.uspi1[c.hovered]));
        EXPECT_EQ(shownCards(1), c.shownAfter) << "front " << c.front << " hovered " << c.hovered;
        EXPECT_EQ(cards[1][c.hovered]->y(), twipsToPixels(5760));
        // The player's HP label and strip have no handler: the card stays.
        ASSERT_TRUE(mouse::moveOnto(*window.uspi4[c.hovered]));
        EXPECT_EQ(shownCards(1), c.shownAfter) << "front " << c.front << " hovered " << c.hovered;
    }
    front = 2;
    ASSERT_TRUE(mouse::moveOnto(*board.background, QPoint(5, twipsToPixels(3000))));
    EXPECT_EQ(shownCards(1), "010") << "the empty board leaves only the front card as it was";
}

// A standby's card brought up over its strip goes when the pointer leaves the strip for anything
// but the card itself, even for a control with a hover of its own (the front character's card)
// where the empty board is never crossed; from the card, the same.
TEST_F(BoardHoverTest, AStandbysCardGoesWhenThePointerLeavesItsStripOrTheCard) {
    front = 1;
    QWidget& frontCard = *cards[1][1];
    frontCard.setGeometry(twipsRect(0, 6240, 2535, 3615));
    frontCard.setMouseTracking(true);
    frontCard.show();
    frontCard.raise();
    QWidget& standby = *cards[1][2];
    standby.resize(twipsToPixels(2535), twipsToPixels(3615));
    const QPoint strip2(5, 5);
    ASSERT_TRUE(mouse::moveOnto(*board.uspi1[2], strip2));
    ASSERT_TRUE(standby.isVisible());
    ASSERT_TRUE(mouse::moveOnto(frontCard, QPoint(20, 20)));
    EXPECT_FALSE(standby.isVisible()) << "straight from the strip on to the front card";

    ASSERT_TRUE(mouse::moveOnto(*board.uspi1[2], strip2));
    ASSERT_TRUE(mouse::moveOnto(*window.uspi4[2]));
    EXPECT_TRUE(standby.isVisible()) << "still on the strip";
    ASSERT_TRUE(mouse::moveOnto(standby, QPoint(30, 30)));
    EXPECT_TRUE(standby.isVisible()) << "on the card itself";
    ASSERT_TRUE(mouse::moveOnto(frontCard, QPoint(20, 20)));
    EXPECT_FALSE(standby.isVisible()) << "from the card on to the front card";
    EXPECT_TRUE(frontCard.isVisible());
}

// The OK picture lights under the mouse while the player's cards are armed, and the empty board
// puts it back; unarmed it keeps its picture.
TEST_F(BoardHoverTest, OkLightsUnderTheMouseWhileArmed) {
    board.bnok->show();
    board.bnok->raise();
    ASSERT_TRUE(mouse::moveOnto(*board.bnok));
    EXPECT_TRUE(test::shows(*board.bnok, folder, BattleBoard::kOkHover));
    ASSERT_TRUE(mouse::moveOnto(*board.background, QPoint(5, twipsToPixels(3000))));
    EXPECT_TRUE(test::shows(*board.bnok, folder, BattleBoard::kOkReady));
    armed = 0;
    ASSERT_TRUE(mouse::moveOnto(*board.bnok));
    EXPECT_TRUE(test::shows(*board.bnok, folder, BattleBoard::kOkReady));
}

}  // namespace
}  // namespace quorvel
