#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

namespace quorvel {

// The small frame with an active skill's condition (phase, distance, cards) and effect, shown
// while the mouse rests on a skill label. Moving onto the frame hides it again.
class SkillHelpFrame : public QWidget {
public:
    explicit SkillHelpFrame(QWidget* parent = nullptr);

    // The four texts; the effect's "&" are already line breaks. Font sizes in points.
    void setTexts(const QString& phase, const QString& distance, const QString& card, const QString& effect,
                  int cardFontSize, int effectFontSize);

    std::array<QLabel*, 6> captions{};  // atkinghelpi1..5 (index 0 unused)
    std::array<QLabel*, 5> texts{};     // atkinghelpt1..4 (index 0 unused)

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvel
