#pragma once

#include <QLabel>
#include <array>

#include "presentation/AlphaImage.h"

namespace quorvel {

// A character's card picture with its HP, ATK and DEF figures over it (the mode-select page and
// the versus intro show the slots of both sides this way).
class SlotCardView : public AlphaImage {
public:
    explicit SlotCardView(QWidget* parent = nullptr);

    // Figure 1 HP, 2 ATK, 3 DEF.
    QLabel& figure(int n) { return *figures_.at(n - 1); }

    // The figures stand at one of two rows, depending on the card picture's style.
    void placeFigures(const std::array<int, 3>& lefts, int top);

private:
    std::array<QLabel*, 3> figures_{};
};

}  // namespace quorvel
