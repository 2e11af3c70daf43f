#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleView.h"

namespace quorvel {

class BattleScreen;

// The one door of the battle's calls to the window's screen. Drawing is the window's own time, not
// a script's: a command's call to its screen (a card slid, a picture read for a lamp) must not
// count against the run that gave the command, so the scripts' clock (ScriptClock) stands still
// around every call. The screen is reached through draw() alone, and the screen's drawing is
// reachable from nowhere else (BattleScreen makes it the door's alone), so no call can pass by it.
class ScreenDoor {
protected:
    explicit ScreenDoor(BattleScreen& screen) : screen_(screen) {}
    // Calls `method` of the screen with the scripts' clock standing still.
    template <class Method, class... Args>
    auto draw(Method method, Args&&... args) const;

private:
    BattleScreen& screen_;
};

// What the battle is handed as its view in the window: every call passes the door to the screen.
class WindowView final : public battle::BattleView, private ScreenDoor {
public:
    explicit WindowView(BattleScreen& screen) : ScreenDoor(screen) {}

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
    void showSkillLamp(int side, battle::SkillKind kind, int number, bool lit) override;
    void showCardBack(int side, int slot, const battle::CardBackRows& rows) override;
    void showStatuses(int side, int slot, const std::vector<battle::StatusIcon>& statuses) override;
    void showFigureLook(int side, const battle::FigureLook& look) override;
    void showTimeBar(const battle::TimeBar& bar, bool visible) override;
    int timeBarChangesAt(const battle::TimeBar& bar) const override;
    void showStripFigures(int perSide) override;
    void moveFigures(battle::FigureMove us, battle::FigureMove com, std::function<void(int)> arrived) override;
    void fadeFigure(int side, bool out, Done done) override;
    void showMoveDirection(battle::MoveDirection usDirection, int usValue, battle::MoveDirection comDirection,
                           int comValue, Done done) override;
    void rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) override;
    void showCutIn(int side, const std::string& picture, const std::string& secondPicture,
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
};

}  // namespace quorvel
