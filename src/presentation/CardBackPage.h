#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"
#include "presentation/SpriteIcon.h"

namespace quorvel {

// One back page of a character card: the active page lists four active skills (name, phase icon,
// three distance icons, up to five card-cost icons), the passive page four passive skills by
// name. A click on a row shows that skill's description at the foot of the page.
class CardBackPage : public QWidget {
public:
    enum Kind { Active, Passive };
    static constexpr int kRows = 4;
    static constexpr int kCostIcons = 5;

    CardBackPage(Kind kind, const AppFolder& folder, QWidget* parent = nullptr);
    Kind kind() const { return kind_; }

    // Row r is 1..4; other rows are ignored by every writer.
    void setName(int row, const QString& name);
    void setDescription(int row, const QString& text);
    void setPhaseCode(int row, const QString& code);
    void setDistanceFlags(int row, const QString& flags);
    void setCardCost(int row, const QString& items);
    // Empties the page: descriptions, selection, names, icons (the highlights keep their look).
    void reset();

    // The mouse over / a click on a row, the page's background, or its switch strip.
    void hoverRow(int row);
    void hoverBackground();
    void selectRow(int row);
    int selectedRow() const { return selected_; }
    QString description(int row) const { return descriptions_.at(row - 1); }
    // What lies under a point of the page: a row 1..4, 0 the background, -1 the switch strip.
    int hitTest(QPoint pixel) const;

    // The page's parts, for the card and for tests.
    QLabel& nameLabel(int row) { return *names_.at(row - 1); }
    QLabel& descriptionLabel() { return *main_; }
    AlphaImage& highlight(int row) { return *highlights_.at(row - 1); }
    SpriteIcon& phaseIcon(int row) { return *phase_.at(row - 1); }
    SpriteIcon& distanceIcon(int row, int i) { return *distance_.at(row - 1).at(i - 1); }
    SpriteIcon& costIcon(int row, int k) { return *cost_.at(row - 1).at(k - 1); }

    // The card decides what a click does to its pages.
    std::function<void()> onSwitchClicked;
    std::function<void()> onCloseClicked;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildActiveRows();
    void buildPassiveRows();
    QString sheetPath(const char* dataPath) const;

    Kind kind_;
    const AppFolder& folder_;
    AlphaImage* background_;
    QLabel* main_;
    QRect switchStrip_;
    std::array<QLabel*, kRows> names_{};
    std::array<AlphaImage*, kRows> highlights_{};
    std::array<SpriteIcon*, kRows> phase_{};
    std::array<std::array<SpriteIcon*, 3>, kRows> distance_{};
    std::array<std::array<SpriteIcon*, kCostIcons>, kRows> cost_{};
    std::array<QString, kRows> descriptions_{};
    int selected_ = 0;
};

// The row a card-back value names: the text after its first "#", read as a number (0 when it does
// not begin with one), and the value before it.
struct CardBackRowValue {
    QString value;
    int row = 0;
    static CardBackRowValue parse(const QString& text);
};

}  // namespace quorvel
