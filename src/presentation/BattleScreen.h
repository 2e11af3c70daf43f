#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleView.h"
#include "battle/PlayerInput.h"
#include "battle/StripFigureSlides.h"
#include "platform/Scheduler.h"
#include "presentation/BattleBoard.h"
#include "presentation/BoardHover.h"
#include "presentation/CardAnimator.h"
#include "presentation/CharacterSide.h"
#include "presentation/CutInScreens.h"
#include "presentation/FatalErrorGuard.h"
#include "presentation/SoundBoard.h"
#include "presentation/TimeBarLook.h"
#include "presentation/WindowView.h"

namespace quorvel {

// The battle as the player sees it: the engine's screen interface carried out on the board's
// widgets, in real time through the scheduler. It moves pixels and reports when they have moved;
// the player's clicks and hovers go back to the engine's handlers. It is the battle's view to its
// door alone (WindowView): nothing outside it can take it for one.
class BattleScreen : private battle::BattleView {
public:
    BattleScreen(BattleBoard& board, SoundBoard& sounds, Scheduler& scheduler);
    virtual ~BattleScreen();
    BattleScreen(const BattleScreen&) = delete;
    BattleScreen& operator=(const BattleScreen&) = delete;

    // What the battle is handed as its screen: its every call passes one door (WindowView).
    battle::BattleView& view() { return door_; }

    // The battle whose handlers the player's input reaches, and the records its texts come from.
    // The screen follows the battle's hooks, and the battle opens `changeDialog` (when given one),
    // through the door.
    void attach(battle::Battle& battle, const PersonInfo* info, battle::ChangeDialog* changeDialog = nullptr);
    // Lets go of the battle before it is destroyed: its input and hooks no longer reach it.
    void detach();
    // Fills the board from the battle's opening values (names, levels, HP, skills) and shows it.
    void showBoard();
    // An error the battle throws on the player's input is shown through this fatal report.
    void reportErrorsTo(Dialogs& dialogs) { guard_.reportTo(dialogs); }

    // What the log holds: every message shown, in order, or the newest after a line counting the
    // rest (MessageLog).
    QStringList messages() const { return board_.panel->messagetext->entries(); }
    BoardHover& hover() { return *hover_; }
    CharacterSide& characters() { return *characters_; }
    CutInScreens& cutIns() { return *cutIns_; }
    battle::StripFigureSlides& stripFigures() { return stripFigures_; }
    // The end page; the start-up's own page procedure where there is one.
    std::function<void(int winner, bool buttons)> onEndPage;
    // Told as the end page first shows: the match is over.
    std::function<void()> matchEnded;

protected:
    // What the battle's calls draw, through the door alone; a test's screen may look at them on
    // the way.
    using Done = battle::BattleView::Done;
    void showMessage(const std::string& text) override;
    void showDeckCount(int cards) override;
    void showHandCount(int side, int cards) override;
    void showFieldCount(int side, int cards) override;
    void showTurn(int turn) override;
    void showDistance(int distance) override;
    void showCard(int row, battle::CardLook look, int rotation) override;
    void placeCard(int row, battle::CardPosition at) override;
    void slideCard(int row, battle::CardPosition from, battle::CardPosition to, int ticks, Done done) override;
    void alignCards(const std::vector<battle::CardSlide>& moves, int ticks, Done done) override;
    void showHp(int side, int slot, int label, int panel) override;
    void showFrontHp(int side, int number, int bar) override;
    void showTotal(int side, int value) override;
    void showCardBack(int side, int slot, const battle::CardBackRows& rows) override;
    void showStatuses(int side, int slot, const std::vector<battle::StatusIcon>& statuses) override;
    void showFigureLook(int side, const battle::FigureLook& look) override;
    void showSkillLamp(int side, battle::SkillKind kind, int number, bool lit) override;
    void showTimeBar(const battle::TimeBar& bar, bool visible) override;
    int timeBarChangesAt(const battle::TimeBar& bar) const override;
    void showStripFigures(int perSide) override;
    void moveFigures(battle::FigureMove us, battle::FigureMove com, std::function<void(int)> arrived) override;
    void fadeFigure(int side, bool out, Done done) override;
    void showMoveDirection(battle::MoveDirection usDirection, int usValue, battle::MoveDirection comDirection,
                           int comValue, Done done) override;
    void rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) override;
    void showCutIn(int side, const std::string& picture, const std::string& secondPicture, const std::string& origin,
                   std::function<void(int)> step) override;
    void showInitiative(int side) override;
    void showPhase(battle::BattlePhaseCode phase) override;
    void showNextTurn() override;
    void showTurnStart() override;
    void showOkButton(bool visible, bool enabled) override;
    void showOkPressed() override;
    void cardHoverChanged() override;
    void playSound(battle::Sound effect) override;
    void setEffectsMuted(bool muted) override;
    void stopMusic() override;
    void playEndSound() override;
    void showEndPage(int winner, bool buttons) override;

private:
    // The battle's state for what the pointer and the player do on the board, the one door to it
    // outside the BattleView calls; null without a battle, and while the battle is half-way
    // through a script's command (an instant, Scheduler::Instant: the window looks at its events
    // while a script runs long), when the pointer is looked at again once the command is done.
    const battle::BattleState* settledState();
    // The player's card under the pointer stands over the cards around it, so that its whole face
    // can be read; the one that does is the card the pointer reaches on the row as laid, so that
    // moving along a crowded row brings up each card in turn.
    void liftCardUnderPointer();
    void lowerLiftedCard();
    // The cards laid after `row` on its row (the same side's hand or field), in their order.
    std::vector<int> cardsAfter(int row) const;
    void connectCard(int row);
    void connectInput();
    // The player's input reaches the attached battle, if any, through the error guard.
    void playerInput(const std::function<void(battle::PlayerInput&)>& input);
    QString cardPicture(int row) const;
    void showStepPlate(int row);
    void showSlotPlaces(int side);
    void showNeutralFightPlates();
    bool stepOnPanel() const;
    // The side's figure on the distance strip: a data path (an empty one keeps the picture).
    void showStripFigure(int side, const std::string& picture);
    // The status strip of a character: name, level, ATK, DEF and maximum HP (blank while masked).
    void showStripLabels(int side, int slot);

    BattleBoard& board_;
    SoundBoard& sounds_;
    Scheduler& scheduler_;
    CardAnimator animator_;
    std::unique_ptr<BoardHover> hover_;
    std::unique_ptr<CharacterSide> characters_;
    std::unique_ptr<CutInScreens> cutIns_;
    TimeBarLook timeBarLook_;
    // What the battle tells the layers above that the screen follows: a new front character.
    struct Hooks : battle::BattleHooks {
        explicit Hooks(BattleScreen& screen) : screen(screen) {}
        void frontChanged(int side) override;
        BattleScreen& screen;
    } hooks_{*this};
    // The battle the screen follows: read only; the player's input goes through its PlayerInput,
    // and its hooks list holds the screen's.
    const battle::Battle* battle_ = nullptr;
    battle::Battle* hooked_ = nullptr;
    std::optional<battle::PlayerInput> input_;
    FatalErrorGuard guard_;
    const PersonInfo* info_ = nullptr;
    int firstAttacker_ = 1;
    int winner_ = 0;
    bool okEnabled_ = false;
    bool hoverRecheckPending_ = false;
    // Tells the screen of the pointer moving over, into or out of a card.
    struct CardPointer : QObject {
        explicit CardPointer(BattleScreen& screen) : screen(screen) {}
        bool eventFilter(QObject* watched, QEvent* event) override;
        BattleScreen& screen;
    } cardPointer_{*this};

    // The small figures on the distance strip and their slides.
    battle::StripFigureSlides stripFigures_;
    WindowView door_{*this, hooks_};
};

}  // namespace quorvel
