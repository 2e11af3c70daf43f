#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/ForwardingView.h"
#include "platform/Scheduler.h"
#include "scripting/ScriptArrays.h"
#include "scripting/ScriptSystem.h"
#include "vbscript/Variant.h"

namespace quorvel {
class HeadlessMatch;
}

namespace quorvel::sim {

// A screen in front of another: every call is written as one line and then handed on unchanged,
// and so is every animation's end when the screen behind reports it. It makes no timer, so the
// scheduler's tie order stays that of the screen behind. Handed on and not written: a question
// (timeBarChangesAt), what the pointer shows over the cards (the window's own, cardHoverChanged)
// and OK's pressed look, which follows the OK the trace writes (showOkButton), so that the traces
// written before it was handed on stay the same.
class RecordingView final : public battle::ForwardingView<> {
public:
    using Write = std::function<void(const std::string&)>;
    explicit RecordingView(Write write) : write_(std::move(write)) {}

    // The screen the calls go on to; set before the battle makes its first call.
    using ForwardingView::forwardTo;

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
    void playSound(battle::Sound effect) override;
    void setEffectsMuted(bool muted) override;
    void stopMusic() override;
    void playEndSound() override;
    void showEndPage(int winner, bool buttons) override;

private:
    // Writes the line when the screen behind reports the end; an absent callback stays absent
    // (the screen behind tells the two apart).
    Done noted(Done done, std::string line);

    Write write_;
};

// A digest of a script value: its subtype and value, an array's bounds and every element's.
std::uint64_t variantDigest(const vbs::Variant& value);

// The deep trace of one headless battle, one line each, stamped with the scheduler's virtual
// time: every call the battle makes on its screen and every animation end, every code either
// action queue carries out, and every script trace line; each script run also shows a digest of
// each of the twelve input arrays it is given.
class DeepTrace {
public:
    // Writes to `path`; nothing and `error` set when it cannot be opened.
    static std::unique_ptr<DeepTrace> open(const std::string& path, std::string& error);
    // Writes nothing and makes no line: it only tells when the battle last did something
    // (lastDoingAt), and costs the battle next to nothing.
    static std::unique_ptr<DeepTrace> unwritten();
    ~DeepTrace();

    // The virtual time of the battle's last doing (0 before the first): a code either action queue
    // carries out, or its scripts' work (an instant of the battle, whose edges are noted). What
    // the screen shows in between is the doings' own, or timers ticking: a battle whose timers go
    // on ticking while it does nothing for long has stood still.
    std::int64_t lastDoingAt() const { return lastDoingAt_; }

    // The screen to hand the match (HeadlessMatch's `screen`); none when nothing is written.
    battle::BattleView* screen() { return out_ ? &view_ : nullptr; }
    // Starts following the match built on screen(); returns the script trace to set, which also
    // hands each line on to `next` when there is one (`next` itself when nothing is written).
    scripting::ScriptSystem::Trace follow(HeadlessMatch& match, scripting::ScriptSystem& scripts,
                                          scripting::ScriptSystem::Trace next);

private:
    explicit DeepTrace(std::FILE* out);
    void doing();
    void write(const std::string& line);

    std::FILE* out_;  // none: unwritten
    const Scheduler* clock_ = nullptr;
    std::int64_t lastDoingAt_ = 0;
    RecordingView view_;
};

}  // namespace quorvel::sim
