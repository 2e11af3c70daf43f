#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "presentation/ClickableLabel.h"
#include "presentation/PictureButton.h"
#include "presentation/SlotCardView.h"

namespace quorvel {

// Siblings created earlier lie in front of those created later (the game's design relies on it;
// Qt's own rule is the reverse). Raises the widgets so the first listed ends up in front.
void stackFrontToBack(const std::vector<QWidget*>& widgets);

// The game's one main window: its pages stacked in one window and the controls the start-up and
// the pages drive. Pages show only through showPage(); the caller hides the page it leaves.
class MainWindow : public QWidget {
public:
    enum class Page { Start, FreeModeSetting, AttackingStart, Attacking, AttackingEnding };

    // The design's outer size is 11430 × 10335 twips; its client area is the pages' 11340 × 9915.
    static constexpr int kPageWidthTwips = 11340;
    static constexpr int kPageHeightTwips = 9915;

    explicit MainWindow(QWidget* parent = nullptr);

    QWidget& page(Page which) { return *pages_.at(static_cast<int>(which)); }
    // Puts the page at (0, 0), sizes the window, shows the page and brings it to the front.
    void showPage(Page which);

    // Asked when the user closes the window (not when the program does); false keeps it open. A
    // close while it is asked asks nothing more.
    void setCloseQuestion(std::function<bool()> ask) { askClose_ = std::move(ask); }
    // A close of the window: the user's own (close box, system menu) is questioned, one by the
    // program or the system passes.
    void handleClose(QCloseEvent& event, bool byUser);

    // Start page.
    AlphaImage* startPicture = nullptr;  // behind everything on the start page
    QLabel* loadingText = nullptr;       // "Now  Loading..."

    // Intro page: the slot cards of both sides, 1..3 (element 0 unused).
    std::array<SlotCardView*, 4> introCardUs{};
    std::array<SlotCardView*, 4> introCardCom{};

    // Battle board: the labels the start-up sizes to the display face.
    QLabel* bloodnumus1 = nullptr;
    QLabel* bloodnumus2 = nullptr;
    QLabel* bloodnumcom1 = nullptr;
    QLabel* bloodnumcom2 = nullptr;
    QLabel* pageqv = nullptr;
    std::array<QWidget*, 4> uspiin{};
    std::array<QWidget*, 4> compiin{};
    std::array<QLabel*, 4> uspi4{};
    std::array<QLabel*, 4> compi4{};
    QPushButton* command1 = nullptr;       // "離開"
    QPushButton* command2 = nullptr;       // "測試"
    QPushButton* shadowSetting = nullptr;  // "影子設定": the position-tuning window

    // End page.
    PictureButton* bn = nullptr;
    PictureButton* bnreturn = nullptr;
    ClickableLabel* bnt = nullptr;
    ClickableLabel* bnreturnt = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStartPage();
    void buildIntroPage();
    void buildBoard();
    void buildEndPage();

    std::array<QWidget*, 5> pages_{};
    std::function<bool()> askClose_;
    bool asking_ = false;
};

}  // namespace quorvel
