#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleView.h"

namespace quorvel::battle {

// One call handed on to what stands behind: `Passage<Around, Face>{{}, &behind}->call(...)` makes
// an `Around` before the call and lets it go once the call is over (the passage is a temporary of
// the call's whole expression), so whatever the one in front does with a call's time it does in
// one place.
template <class Around, class Face>
struct Passage {
    [[no_unique_address]] Around around;
    Face* behind;
    Face* operator->() const { return behind; }
};

// Nothing stands around a call handed on.
struct NothingAround {};

// A view in front of another: every call of BattleView is handed on, unchanged, to the view behind
// it, inside an `Around`. A view in front that does more with some calls (writes them down, say)
// overrides those and calls these; every call is here, since one left to BattleView's do-nothing
// default would never reach the view behind.
template <class Around = NothingAround>
class ForwardingView : public BattleView {
public:
    void showMessage(const std::string& text) override { pass()->showMessage(text); }
    void showDeckCount(int cards) override { pass()->showDeckCount(cards); }
    void showHandCount(int side, int cards) override { pass()->showHandCount(side, cards); }
    void showFieldCount(int side, int cards) override { pass()->showFieldCount(side, cards); }
    void showTurn(int turn) override { pass()->showTurn(turn); }
    void showDistance(int distance) override { pass()->showDistance(distance); }
    void showCard(int row, CardLook look, int rotation) override { pass()->showCard(row, look, rotation); }
    void placeCard(int row, CardPosition at) override { pass()->placeCard(row, at); }
    void slideCard(int row, CardPosition from, CardPosition to, int ticks, Done done) override {
        pass()->slideCard(row, from, to, ticks, std::move(done));
    }
    void alignCards(const std::vector<CardSlide>& moves, int ticks, Done done) override {
        pass()->alignCards(moves, ticks, std::move(done));
    }
    void showHp(int side, int slot, int label, int panel) override { pass()->showHp(side, slot, label, panel); }
    void showFrontHp(int side, int number, int bar) override { pass()->showFrontHp(side, number, bar); }
    void showTotal(int side, int value) override { pass()->showTotal(side, value); }
    void showSkillLamp(int side, SkillKind kind, int number, bool lit) override {
        pass()->showSkillLamp(side, kind, number, lit);
    }
    void showCardBack(int side, int slot, const CardBackRows& rows) override { pass()->showCardBack(side, slot, rows); }
    void showStatuses(int side, int slot, const std::vector<StatusIcon>& statuses) override {
        pass()->showStatuses(side, slot, statuses);
    }
    void showFigureLook(int side, const FigureLook& look) override { pass()->showFigureLook(side, look); }
    void showTimeBar(const TimeBar& bar, bool visible) override { pass()->showTimeBar(bar, visible); }
    int timeBarChangesAt(const TimeBar& bar) const override { return pass()->timeBarChangesAt(bar); }
    void showStripFigures(int perSide) override { pass()->showStripFigures(perSide); }
    void moveFigures(FigureMove us, FigureMove com, std::function<void(int)> arrived) override {
        pass()->moveFigures(us, com, std::move(arrived));
    }
    void fadeFigure(int side, bool out, Done done) override { pass()->fadeFigure(side, out, std::move(done)); }
    void showMoveDirection(MoveDirection usDirection, int usValue, MoveDirection comDirection, int comValue,
                           Done done) override {
        pass()->showMoveDirection(usDirection, usValue, comDirection, comValue, std::move(done));
    }
    void rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) override {
        pass()->rollDice(attacker, usDice, comDice, std::move(done));
    }
    void showCutIn(int side, const std::string& picture, const std::string& secondPicture, const std::string& origin,
                   std::function<void(int)> step) override {
        pass()->showCutIn(side, picture, secondPicture, origin, std::move(step));
    }
    void showInitiative(int side) override { pass()->showInitiative(side); }
    void showPhase(BattlePhaseCode phase) override { pass()->showPhase(phase); }
    void showNextTurn() override { pass()->showNextTurn(); }
    void showTurnStart() override { pass()->showTurnStart(); }
    void showOkButton(bool visible, bool enabled) override { pass()->showOkButton(visible, enabled); }
    void showOkPressed() override { pass()->showOkPressed(); }
    void cardHoverChanged() override { pass()->cardHoverChanged(); }
    void playSound(Sound effect) override { pass()->playSound(effect); }
    void setEffectsMuted(bool muted) override { pass()->setEffectsMuted(muted); }
    void stopMusic() override { pass()->stopMusic(); }
    void playEndSound() override { pass()->playEndSound(); }
    void showEndPage(int winner, bool buttons) override { pass()->showEndPage(winner, buttons); }

protected:
    ForwardingView() = default;
    explicit ForwardingView(BattleView& behind) : behind_(&behind) {}
    // The view the calls go on to; set before the battle makes its first call.
    void forwardTo(BattleView& behind) { behind_ = &behind; }

private:
    Passage<Around, BattleView> pass() const {
        if (!behind_) throw std::logic_error("a view in front was called before it was given the view behind it");
        return {{}, behind_};
    }

    BattleView* behind_ = nullptr;
};

}  // namespace quorvel::battle
