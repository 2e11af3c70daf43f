/*
 * Implements each WindowView drawing call as a call to the BattleScreen method of the same name
 * through ScreenDoor::draw, which holds a ScriptClock::StandStill for exactly as long as the call
 * runs. Arguments go through unchanged; callbacks such as Done, arrived and step are handed on
 * with std::move. Only timeBarChangesAt returns a value, and it passes through draw as well.
 */
#include "presentation/WindowView.h"

#include <utility>

#include "platform/ScriptClock.h"
#include "presentation/BattleScreen.h"

namespace quorvel {

// The auto return type lets void methods and timeBarChangesAt's int share one template.
template <class Method, class... Args>
auto ScreenDoor::draw(Method method, Args&&... args) const {
    // The guard is built before the screen is called, and its destructor ends the stand-still when
    // the call returns.
    const ScriptClock::StandStill drawing;
    return (screen_.*method)(std::forward<Args>(args)...);
}

void WindowView::showMessage(const std::string& text) { draw(&BattleScreen::showMessage, text); }
void WindowView::showDeckCount(int cards) { draw(&BattleScreen::showDeckCount, cards); }
void WindowView::showHandCount(int side, int cards) { draw(&BattleScreen::showHandCount, side, cards); }
void WindowView::showFieldCount(int side, int cards) { draw(&BattleScreen::showFieldCount, side, cards); }
void WindowView::showTurn(int turn) { draw(&BattleScreen::showTurn, turn); }
void WindowView::showDistance(int distance) { draw(&BattleScreen::showDistance, distance); }
void WindowView::showCard(int row, battle::CardLook look, int rotation) {
    draw(&BattleScreen::showCard, row, look, rotation);
}
void WindowView::placeCard(int row, battle::CardPosition at) { draw(&BattleScreen::placeCard, row, at); }
// A Done that the screen calls after draw has returned runs outside the stand-still, with the
// scripts' clock moving again.
void WindowView::slideCard(int row, battle::CardPosition from, battle::CardPosition to, int ticks, Done done) {
    draw(&BattleScreen::slideCard, row, from, to, ticks, std::move(done));
}
void WindowView::alignCards(const std::vector<battle::CardSlide>& moves, int ticks, Done done) {
    draw(&BattleScreen::alignCards, moves, ticks, std::move(done));
}
void WindowView::showHp(int side, int slot, int label, int panel) {
    draw(&BattleScreen::showHp, side, slot, label, panel);
}
void WindowView::showFrontHp(int side, int number, int bar) { draw(&BattleScreen::showFrontHp, side, number, bar); }
void WindowView::showTotal(int side, int value) { draw(&BattleScreen::showTotal, side, value); }
void WindowView::showSkillLamp(int side, battle::SkillKind kind, int number, bool lit) {
    draw(&BattleScreen::showSkillLamp, side, kind, number, lit);
}
void WindowView::showCardBack(int side, int slot, const battle::CardBackRows& rows) {
    draw(&BattleScreen::showCardBack, side, slot, rows);
}
void WindowView::showStatuses(int side, int slot, const std::vector<battle::StatusIcon>& statuses) {
    draw(&BattleScreen::showStatuses, side, slot, statuses);
}
void WindowView::showFigureLook(int side, const battle::FigureLook& look) {
    draw(&BattleScreen::showFigureLook, side, look);
}
void WindowView::showTimeBar(const battle::TimeBar& bar, bool visible) {
    draw(&BattleScreen::showTimeBar, bar, visible);
}
// Const here, yet it still goes through the door: even a query to the screen is kept off the
// scripts' clock.
int WindowView::timeBarChangesAt(const battle::TimeBar& bar) const {
    return draw(&BattleScreen::timeBarChangesAt, bar);
}
void WindowView::showStripFigures(int perSide) { draw(&BattleScreen::showStripFigures, perSide); }
// arrived is handed on to the screen, which decides when to call it and with which int.
void WindowView::moveFigures(battle::FigureMove us, battle::FigureMove com, std::function<void(int)> arrived) {
    draw(&BattleScreen::moveFigures, us, com, std::move(arrived));
}
void WindowView::fadeFigure(int side, bool out, Done done) {
    draw(&BattleScreen::fadeFigure, side, out, std::move(done));
}
void WindowView::showMoveDirection(battle::MoveDirection usDirection, int usValue, battle::MoveDirection comDirection,
                                   int comValue, Done done) {
    draw(&BattleScreen::showMoveDirection, usDirection, usValue, comDirection, comValue, std::move(done));
}
void WindowView::rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) {
    draw(&BattleScreen::rollDice, attacker, usDice, comDice, std::move(done));
}
// step is handed on in the same way as Done.
void WindowView::showCutIn(int side, const std::string& picture, const std::string& secondPicture,
                           std::function<void(int)> step) {
    draw(&BattleScreen::showCutIn, side, picture, secondPicture, std::move(step));
}
void WindowView::showInitiative(int side) { draw(&BattleScreen::showInitiative, side); }
void WindowView::showPhase(battle::BattlePhaseCode phase) { draw(&BattleScreen::showPhase, phase); }
void WindowView::showNextTurn() { draw(&BattleScreen::showNextTurn); }
void WindowView::showTurnStart() { draw(&BattleScreen::showTurnStart); }
void WindowView::showOkButton(bool visible, bool enabled) { draw(&BattleScreen::showOkButton, visible, enabled); }
void WindowView::showOkPressed() { draw(&BattleScreen::showOkPressed); }
void WindowView::cardHoverChanged() { draw(&BattleScreen::cardHoverChanged); }
void WindowView::playSound(battle::Sound effect) { draw(&BattleScreen::playSound, effect); }
void WindowView::setEffectsMuted(bool muted) { draw(&BattleScreen::setEffectsMuted, muted); }
void WindowView::stopMusic() { draw(&BattleScreen::stopMusic); }
void WindowView::playEndSound() { draw(&BattleScreen::playEndSound); }
// The end page goes through the same door as every other call, so the clock also stands still
// while it is drawn.
void WindowView::showEndPage(int winner, bool buttons) { draw(&BattleScreen::showEndPage, winner, buttons); }

}  // namespace quorvel
