#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "platform/AppFolder.h"
#include "platform/Scheduler.h"
#include "presentation/AlphaImage.h"

namespace quorvel {

// A skill's cut-in picture, shown for two seconds at the main window's left edge (the player's
// skills) or right edge (the computer's). The picture appears after half a second, the cut-in
// sound plays, the waiting command is told when it may show its second picture and run the
// skill's follow-up, and finally that the window has closed.
//
// Where the desktop lets a program place its own windows (X11) the cut-in is a small window of
// its own beside the battle; where it does not (Wayland) it is drawn inside the main window at
// the same place, the top of the client area against the same edge.
class CutInWindow : public QWidget {
public:
    enum class Placement { TopLevel, InsideWindow };
    // The flags the waiting command polls: 0 second picture, 1 follow-up, 2 closed.
    enum Flag { SecondPicture = 0, FollowUp = 1, Closed = 2 };
    static constexpr int kDelayIntervalMs = 10;
    static constexpr int kTickIntervalMs = 100;
    // Below the main window's top edge, in twips (the height of its caption).
    static constexpr int kTopOffsetTwips = 380;

    // The placement this desktop allows.
    static Placement placementForPlatform();

    CutInWindow(int side, QWidget& mainWindow, Scheduler& scheduler, const AppFolder& folder, Placement placement);

    // The command's first step: loads the picture hidden, sizes the window to it, clears the flags
    // and starts the one-step timer that shows the window on its second tick.
    // `origin` names what named the picture, for the note of one that cannot be shown.
    void prepare(const std::string& picture, const std::string& origin = {});
    // A second picture into the same control (at the SecondPicture flag).
    void showSecondPicture(const std::string& picture, const std::string& origin = {});

    int flag(Flag f) const { return flags_[f]; }
    // Called as each flag rises (SecondPicture and FollowUp rise together, in that order).
    std::function<void(Flag)> onFlag;
    // The cut-in sound.
    std::function<void()> playSound;
    // Asked when the user closes the window; false keeps it open (the cut-in goes on).
    std::function<bool()> closeQuestion;

    int side() const { return side_; }
    int tick() const { return tick_; }
    Placement placement() const { return placement_; }
    bool showing() const { return placement_ == Placement::TopLevel ? isVisible() : isVisibleTo(&main_); }
    AlphaImage& picture() { return *picture_; }
    // Where the window goes, in the coordinates of its placement (screen or main window).
    QPoint place() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void delayTick();
    void windowTick();
    void raise(Flag f);

    int side_;
    QWidget& main_;
    const AppFolder& folder_;
    Placement placement_;
    AlphaImage* picture_;
    ScopedTimer delay_;
    ScopedTimer ticker_;
    // Each window counts for itself, so a player's and a computer's cut-in may overlap, and the
    // battle's own step words are left alone.
    int delayCount_ = 0;
    int tick_ = 0;
    std::array<int, 3> flags_{};
    bool closingByProgram_ = false;
};

}  // namespace quorvel
