#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "battle/BoardLayout.h"
#include "platform/Audio.h"
#include "presentation/BattleBoard.h"
#include "presentation/BoardHover.h"
#include "presentation/Twips.h"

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
        hover.hpMax = [](int, int) { return 12; };
        hover.redThreshold = [](int, int) { return 4; };
        hover.skillHelpOf = [](int side, int skill) {
            battle::SkillHelp h;
            h.phase = side == 1 ? "攻擊" : "防禦";
            h.effect = "第" + std::to_string(skill) + "技\n效果";
            return h;
        };
    }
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

TEST_F(BoardHoverTest, SkillHelpStandsByItsLabelUntilThePointerMovesOn) {
    hover.skillLabelHover(1, 3);
    EXPECT_TRUE(board.help->isVisibleTo(&board.page()));
    EXPECT_EQ(board.help->pos(), QPoint(twipsToPixels(6930), twipsToPixels(3480)));
    EXPECT_EQ(board.help->texts[1]->text(), QStringLiteral("攻擊"));
    EXPECT_EQ(board.help->texts[4]->text(), QStringLiteral("第3技\n效果"));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board.help->texts[4], &move);
    EXPECT_FALSE(board.help->isVisibleTo(&board.page())) << "the frame hides once the pointer is on it";

    hover.comStripHover(2);
    EXPECT_EQ(shownCards(2), "010");
    hover.skillLabelHover(2, 1);
    EXPECT_EQ(shownCards(2), "000") << "a computer skill hides the computer's cards";
    EXPECT_EQ(board.help->pos(), QPoint(twipsToPixels(7560), twipsToPixels(960)));
}

TEST_F(BoardHoverTest, NameHoverShowsThatCardAndHidesOneOther) {
    struct Case {
        int front, hovered;
        const char* shownAfter;  // all three shown before the hover
    };
    for (const Case c : {Case{1, 2, "110"}, Case{1, 1, "101"}, Case{2, 1, "110"}, Case{3, 3, "101"},
                         Case{2, 3, "011"}}) {
        front = c.front;
        for (int slot = 1; slot <= 3; ++slot) cards[1][slot]->show();
        hover.usNameHover(c.hovered);
        EXPECT_EQ(shownCards(1), c.shownAfter) << "front " << c.front << " hovered " << c.hovered;
        EXPECT_EQ(cards[1][c.hovered]->y(), twipsToPixels(5760));
    }
    front = 2;
    hover.emptyBoardHover();
    EXPECT_EQ(shownCards(1), "010") << "the empty board leaves only the front card as it was";
}

}  // namespace
}  // namespace quorvel
