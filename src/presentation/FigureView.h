#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "battle/FigureFade.h"
#include "platform/AppFolder.h"
#include "platform/Scheduler.h"
#include "presentation/AlphaImage.h"

namespace quorvel {

// A character's standing figure with its shadow under it, able to fade out and in, mirror and
// reset. Sizes and offsets are in twips, as the character files give them.
class FigureView : public QWidget {
public:
    using Done = std::function<void()>;
    static constexpr int kFadeIntervalMs = battle::FigureFade::kTickMs;

    FigureView(Scheduler& scheduler, const AppFolder& folder, QWidget* parent = nullptr);

    // The widget's place on its parent, kept in twips so that small nudges add up.
    void setPlace(int leftTwips, int topTwips);
    int left() const { return left_; }
    int top() const { return top_; }

    void setShadowLeft(int twips);
    int shadowLeft() const { return shadowLeft_; }
    // The shadow's offset below the figure's bottom edge.
    void setShadowTopOffset(int twips);
    int shadowTopOffset() const { return shadowTop_; }
    // Whether a named picture shows, once it is known (the picture is read off the window's
    // thread); the figure's size is recorded by then.
    using Shown = std::function<void(bool shown)>;
    // A data path; an empty one changes nothing. Records the picture's size when it comes (a
    // picture that cannot be shown leaves the size as it was) and clears the fade flags (a running
    // fade goes on).
    void setPicture(const std::string& path, Shown shown = {});
    int pictureHeight() const { return height_; }
    int pictureWidth() const { return width_; }
    // A data path; an empty one changes nothing. The shadow goes under the figure's feet at full
    // strength; callers set its offsets afterwards.
    void setShadowPicture(const std::string& path, Shown shown = {});

    // Fades both pictures out by 1 % per tick (in by 2 %); `done` runs when the fade has ended.
    void fadeOut(Done done = {});
    void fadeIn(Done done = {});
    bool vanishing() const { return vanishing_; }
    bool appearing() const { return appearing_; }
    // Full strength, unmirrored, flags cleared; a running fade goes on from there.
    void resetLook();
    void setMirrored(bool on);
    bool mirrored() const { return mirrored_; }

    AlphaImage& figure() { return *figure_; }
    AlphaImage& shadow() { return *shadow_; }

private:
    AlphaImage& picture(battle::FigureFade::Part part) { return part == battle::FigureFade::Figure ? *figure_ : *shadow_; }

    const AppFolder& folder_;
    AlphaImage* shadow_;
    AlphaImage* figure_;
    // The fades, on the pictures' own opacities, timed as a battle without a window times them.
    battle::FigureFade fade_;
    int left_ = 0;
    int top_ = 0;
    int shadowLeft_ = 0;
    int shadowTop_ = 0;
    int height_ = 0;
    int width_ = 0;
    bool vanishing_ = false;
    bool appearing_ = false;
    bool mirrored_ = false;
};

}  // namespace quorvel
