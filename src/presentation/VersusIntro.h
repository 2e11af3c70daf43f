#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "battle/BattleState.h"
#include "platform/AppFolder.h"
#include "platform/Scheduler.h"
#include "presentation/AlphaImage.h"
#include "presentation/MainWindow.h"
#include "presentation/PortraitView.h"
#include "presentation/SpeechBubble.h"

namespace quorvel {

// The versus intro between the match start and the first turn, on the main window's intro page:
// the upper strip slides down, the lower strip with the names slides up, the slot cards drop in
// as a staircase, the front characters' portraits slide in, the player's opening line appears,
// everything slides out, the board is shown and both HP bars grow in; then the first turn starts.
// It runs as a chain of 10 ms timers on a fixed timeline: the exit starts at tick 401 and the board
// comes at tick 500 whatever the animations have reached. Places are kept in twips.
class VersusIntro {
public:
    static constexpr int kTickMs = 10;
    static constexpr int kWaitTicks = 201;
    static constexpr int kExitTick = 401;
    static constexpr int kBoardTick = 500;
    static constexpr int kFullBar = 5295;
    static constexpr int kComBarLeft = 6060;

    // What the match start gives the intro.
    struct Setup {
        std::string usPortrait;  // the front characters' large portraits (data paths)
        std::string comPortrait;
        bool usPortraitAtEdge = false;  // the character asks for its portrait flush with the edge
        bool comPortraitAtEdge = false;
        bool maskComputer = false;  // the computer's standby characters stay unknown
    };
    // Where the intro hands over.
    struct Hooks {
        std::function<std::string()> talkPick;                 // the player's opening line
        std::function<void()> showBoard;                       // the board page comes to the front
        std::function<void(int usWidth, int comLeft)> hpBars;  // the HP bars as they grow in
        std::function<void()> firstTurn;                       // the battle takes over
    };

    VersusIntro(MainWindow& window, Scheduler& scheduler, const AppFolder& folder);
    ~VersusIntro();

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Prepares the intro and starts its chain.
    void start(const Setup& setup);
    bool running() const;

    // The name rows of the lower strip (side 1 player, 2 computer; slot 1..3), for the match start.
    QLabel& nameLabel(int side, int slot) { return *names_[side][slot]; }
    QLabel& titleLabel(int side, int slot) { return *titles_[side][slot]; }

    // State for tests and screenshots.
    int timelineTick() const { return timelineTick_; }
    int talkTick() const { return talkTick_; }
    int cardTop(int side, int slot) const { return cardTop_[side][slot]; }
    int portraitLeft(int side) const { return portraitLeft_[side]; }
    int bubbleTop() const { return bubbleTop_; }
    SpeechBubble& bubble() { return *bubble_; }
    PortraitView& portrait(int side) { return *portraits_[side]; }
    QWidget& lowerStrip() { return *down_; }
    SlotCardView& card(int side, int slot);

private:
    struct Timers;
    void start1Tick();
    void start2Tick();
    void lowerStripTick();
    void upperStripTick();
    void cardsTick(int side);
    void usPortraitTick();
    void comPortraitTick();
    void bubbleTick();
    void hpBarsTick();
    void place();
    int pageHeight() const;
    int pageWidth() const;

    MainWindow& window_;
    const AppFolder& folder_;
    Hooks hooks_;
    Setup setup_;
    std::unique_ptr<Timers> timers_;

    AlphaImage* up_;
    PortraitView* upStrip_;
    QWidget* down_;
    battle::SideSlots<QLabel*> names_{};
    battle::SideSlots<QLabel*> titles_{};
    battle::PerSide<PortraitView*> portraits_{};
    SpeechBubble* bubble_;
    QFont nameFont_;
    QFont titleFont_;

    int waitTick_ = 0;
    int timelineTick_ = 0;
    int talkTick_ = 0;
    int upTop_ = 0;
    int downTop_ = 0;
    int bubbleTop_ = -120;
    battle::SideSlots<int> cardTop_{};
    battle::PerSide<int> portraitLeft_{};
    battle::PerSide<int> portraitTop_{};
    int usBar_ = 1;
    int comBar_ = 11325;
    battle::PerSide<int> barStep_{{106, 106}};
    battle::PerSide<bool> barDone_{};
    // The portraits' pictures come after the intro asked for them: they find it only while it lives.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace quorvel
