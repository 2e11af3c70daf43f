#pragma once

#include <QLabel>
#include <array>
#include <functional>
#include <map>

#include "platform/AppFolder.h"
#include "platform/Audio.h"
#include "platform/Scheduler.h"
#include "presentation/ActionCardView.h"
#include "presentation/AlphaImage.h"
#include "presentation/BarShape.h"
#include "presentation/DiceDisplay.h"
#include "presentation/DistanceStrip.h"
#include "presentation/MainWindow.h"
#include "presentation/SkillHelpFrame.h"
#include "presentation/StatusPanel.h"

namespace quorvel {

// The battle board on the main window's battle page: every control the battle shows itself
// through, at its design place and in its design stacking. It holds the widgets; BattleScreen
// gives them their meaning.
class BattleBoard {
public:
    static constexpr int kFullBarTwips = 5295;
    static constexpr const char* kOkReady = "gif\\system\\ok_1.jpg";
    static constexpr const char* kOkHover = "gif\\system\\ok_2.jpg";
    static constexpr const char* kOkPressed = "gif\\system\\ok_3.jpg";

    BattleBoard(MainWindow& window, Scheduler& scheduler, Audio& audio, const AppFolder& folder);

    QWidget& page() { return page_; }
    const AppFolder& folder() const { return folder_; }

    // The card widget of a card row, made on first use (rows start hidden at the deck point).
    ActionCardView& card(int row);
    bool hasCard(int row) const { return cards_.count(row) != 0; }
    const std::map<int, ActionCardView*>& cards() const { return cards_; }
    void removeCards();
    // A card that lands comes to the front; the computer's status strips stay above it.
    void bringCardToFront(int row);
    // A card put in place on its row lies over the cards before it and under `after`, the cards
    // after it on the row in their order.
    void putInRow(int row, const std::vector<int>& after);
    // The card under the pointer stands over its neighbours and the message log, its whole face
    // in sight, however the cards are stacked meanwhile; put back, it lies under the card `under`
    // again (0: over every card). A card that leaves its row is let go as it is.
    void liftCard(int row);
    void lowerCard(int row, int under);
    void letGo(int row) {
        if (row == lifted_) lifted_ = 0;
    }
    int liftedCard() const { return lifted_; }
    // Tells each card shown how much of it the cards in front of it on its row leave in sight, as
    // they lie now.
    void showUncoveredStrips();
    // The message log lies behind the cards, as the design stacks it; over them, on a dark ground,
    // while the player's hand has a second line on the log's place.
    void setLogOverCards(bool over);
    bool logOverCards() const { return logOverCards_; }

    // The stage picture behind everything.
    void setBackground(const QString& path);
    void restack();
    // Runs after every restack: the widgets of others that must stay in front (character cards).
    std::function<void()> onRestacked;

    MainWindow& window;
    AlphaImage* background;
    StatusPanel* panel;
    DiceDisplay* dice;
    DistanceStrip* strip;
    SkillHelpFrame* help;
    AlphaImage* bnok;
    BarShape* bloodlineout1;
    BarShape* bloodlinein1;
    BarShape* bloodlineout2;
    BarShape* bloodlinein2;
    BarShape* timelineout1;
    BarShape* timelineout2;
    BarShape* timelinein1;
    BarShape* timelinein2;
    AlphaImage* timeup;
    // The dark ground of the message log while it lies over the cards.
    BarShape* logGround;
    // The board's own deck picture; its count is the main window's `pageqv`. The old interface
    // shows them, the new one the status panel's.
    AlphaImage* cardpagejpg;
    AlphaImage* bloodback1;
    AlphaImage* bloodback2;
    QLabel* pageusglead;
    QLabel* pagecomglead;
    QLabel* pageusqlead;
    QLabel* pagecomqlead;
    std::array<QLabel*, 5> personatk{};
    std::array<QLabel*, 5> comaiatk{};
    // The look of a skill label: yellow on teal while its lamp is lit, grey on black when dark.
    static QString skillLabelStyle(bool lit);
    // Status strips: name, level, maximum HP, ATK, DEF (the HP label is the window's).
    std::array<QLabel*, 4> uspi1{}, uspi2{}, uspi5{}, uspiatk{}, uspidef{};
    std::array<QLabel*, 4> compi1{}, compi2{}, compi5{}, compiatk{}, compidef{};
    // Step plates of the turn: rows 1 deal, 2 move, 3 and 4 the two fights; plain and current.
    std::array<AlphaImage*, 5> stepPlain{};
    std::array<AlphaImage*, 5> stepCurrent{};

private:
    void raiseFrontLayer();
    void buildBars();
    void buildLabels();
    void buildStrips();
    void buildSteps();

    // The cards' own layer stacked from the front: the log over them when it is, then the front.
    void raiseOverCards();

    QWidget& page_;
    Scheduler& scheduler_;
    const AppFolder& folder_;
    std::map<int, ActionCardView*> cards_;
    bool logOverCards_ = false;
    int lifted_ = 0;
};

}  // namespace quorvel
