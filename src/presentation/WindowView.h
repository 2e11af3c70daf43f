#pragma once

#include <utility>

#include "battle/BattleHooks.h"
#include "battle/ChangeDialog.h"
#include "battle/ForwardingView.h"
#include "battle/PlayerInput.h"
#include "platform/ScriptClock.h"

namespace quorvel {

// The window's own time: for as long as one stands, the scripts' clock stands still.
using WindowsOwnTime = ScriptClock::StandStill;

// The one door of the battle's calls into the window: its view calls, its hooks and its change
// dialog, each handed on unchanged to what stands behind the door (the screen's drawing, the hooks
// the screen follows, the dialog). Drawing is the window's own time, not a script's: a command's
// call to its screen (a card slid, a picture read for a lamp, the dialog filled) must not count
// against the run that gave the command, so the scripts' clock stands still around every call
// that passes, here and nowhere else. The screen's drawing and hooks are reachable from nowhere
// but their door (BattleScreen makes them its own and hands them to it alone), so no call of the
// battle can pass it by. A script run that starts inside a call takes its time back
// (ScriptClock::runStarts).
class WindowView final : public battle::ForwardingView<WindowsOwnTime> {
public:
    WindowView(battle::BattleView& screen, battle::BattleHooks& screenHooks)
        : ForwardingView(screen), hooks_(screenHooks) {}

    // The hooks the screen follows, as the battle is handed them.
    battle::BattleHooks& hooks() { return hooks_; }
    // The change dialog `dialog` as the battle is handed it: its opening and its automatic choice
    // pass the door.
    battle::ChangeDialog& changeDialog(battle::ChangeDialog& dialog) {
        changes_.behind = &dialog;
        return changes_;
    }

private:
    template <class Face>
    static battle::Passage<WindowsOwnTime, Face> through(Face* behind) {
        return {{}, behind};
    }

    class Hooks final : public battle::BattleHooks {
    public:
        explicit Hooks(battle::BattleHooks& behind) : behind_(&behind) {}
        void eventCardDeal() override { through(behind_)->eventCardDeal(); }
        void commandDiceDone() override { through(behind_)->commandDiceDone(); }
        void eventCardPlayed(int side, int row) override { through(behind_)->eventCardPlayed(side, row); }
        void slideFinished(battle::SlideFinish code) override { through(behind_)->slideFinished(code); }
        void handAligned(int side, battle::HandAlignFinish word) override { through(behind_)->handAligned(side, word); }
        void timeUp() override { through(behind_)->timeUp(); }
        void frontChanged(int side) override { through(behind_)->frontChanged(side); }
        void turnEnded() override { through(behind_)->turnEnded(); }
        bool eventCardRunning(int side) const override { return through(behind_)->eventCardRunning(side); }

    private:
        battle::BattleHooks* behind_;
    };

    class Changes final : public battle::ChangeDialog {
    public:
        void open(const battle::Battle& battle, battle::PlayerInput input) override {
            through(behind)->open(battle, std::move(input));
        }
        void acceptAutomatically(const battle::Battle& battle, battle::PlayerInput input, int position) override {
            through(behind)->acceptAutomatically(battle, std::move(input), position);
        }
        battle::ChangeDialog* behind = nullptr;
    };

    Hooks hooks_;
    Changes changes_;
};

}  // namespace quorvel
