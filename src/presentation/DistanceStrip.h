#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "battle/BattleState.h"
#include "battle/MoveArrowTiming.h"
#include "platform/AppFolder.h"
#include "platform/Scheduler.h"
#include "presentation/AlphaImage.h"

namespace quorvel {

// The strip across the board in the move and fight steps: its background per step, each side's
// small figure at its end, each side's total, the four move-choice buttons with the player's
// choice, and after the move step a row of arrows per side (how far and which way it moves),
// opposite arrows cancelling pair by pair before they vanish. It reports back only through its
// values, which the battle reads.
class DistanceStrip : public QWidget {
public:
    static constexpr int kShowArrowMs = 130;
    static constexpr int kHideArrowMs = 120;
    // MoveChoiceCode as the strip holds it.
    enum Choice { None = 0, Away = 1, Rest = 2, Closer = 3, Change = 4 };

    DistanceStrip(Scheduler& scheduler, const AppFolder& folder, QWidget* parent = nullptr);

    void setFighters(int perSide);                  // 人物戰鬥人數: lays out the buttons
    void setBackground(const QString& path);        // 顯示列圖片; empty keeps it
    // 使用者方小人物圖片 and 電腦方小人物圖片: data paths; an empty one keeps the picture, one that
    // cannot be read leaves the place empty.
    // A side's small figure; `sized` hears its width in twips once its picture has come (read off
    // the window's thread; 0 when it cannot be shown, which is named).
    void setUsFigure(std::string_view dataPath, std::function<void(int width)> sized = {});
    void setComFigure(std::string_view dataPath, std::function<void(int width)> sized = {});
    void setUsFigureLeft(int twips);                // 使用者方小人物圖片left
    void setComFigureLeft(int twips);               // 電腦方小人物圖片left
    int usFigureLeft() const { return usFigureLeft_; }
    int comFigureLeft() const { return comFigureLeft_; }
    int usFigureWidth() const { return usFigureWidth_; }
    int comFigureWidth() const { return comFigureWidth_; }

    void setMoveValues(int usValue, battle::MoveDirection usDirection, int comValue,
                       battle::MoveDirection comDirection);
    // 移動方向圖片顯示 := True: the arrow animation; `done` once the arrows are removed.
    void startArrows(std::function<void()> done = nullptr);
    bool arrowsShowing() const { return arrowsShowing_; }

    void setButtonsShown(bool shown);               // 移動階段圖顯示
    void setChoice(int choice);                     // 移動階段選擇值
    int choice() const { return choice_; }
    void lightChoice();                             // 移動階段圖顯示_階段
    // The player's click on a lit button, the choice as the strip holds it.
    std::function<void(int)> onChoice;

    void setTotal(int side, int value);             // goi1 / goi2
    void setTotalShown(int side, bool shown);       // goi1顯示 / goi2顯示
    // Showing the strip: buttons off, no choice, no arrows.
    void prepare();

    // Parts, for the board and tests.
    std::array<AlphaImage*, 5> buttons{};     // bn1..bn4
    std::array<AlphaImage*, 5> litButtons{};  // bn12..bn42
    QLabel* g1;
    QLabel* g2;
    AlphaImage* aie1;
    AlphaImage* image1;
    AlphaImage* image2;
    std::vector<AlphaImage*> usArrows;   // moveleftjpg 1..n
    std::vector<AlphaImage*> comArrows;  // moverightjpg 1..n

private:
    void showTick();
    void hideTick();
    void removeArrows();
    AlphaImage* arrow(int leftTwips);

    const AppFolder& folder_;
    int fighters_ = 0;
    int choice_ = 0;
    int usFigureWidth_ = 0, comFigureWidth_ = 0;
    int usFigureLeft_ = 0, comFigureLeft_ = 0;
    // Per side: the arrow shown next, the arrows still standing, the way they point.
    battle::PerSide<int> nextArrow_{};
    battle::PerSide<int> arrowsLeft_{};
    battle::PerSide<battle::MoveDirection> directions_{};
    battle::PerSide<int> values_{};
    battle::PerSide<bool> arrowDone_{};
    int hideTick_ = 0;
    bool arrowsShowing_ = false;
    std::function<void()> arrowsDone_;
    ScopedTimer trmoveshow_;
    ScopedTimer trmovehide_;
};

}  // namespace quorvel
