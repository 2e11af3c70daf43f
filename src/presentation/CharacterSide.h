#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/CharacterTexts.h"
#include "characters/PersonInfo.h"
#include "platform/AppFolder.h"
#include "platform/Scheduler.h"
#include "presentation/CharacterCardPanel.h"
#include "presentation/FigureView.h"

namespace quorvel {

// The characters' side of the battle board: each side's character cards (one per character of
// the match), the two front characters' standing figures with their shadows, and the distance
// picture between them. The board screen hands it what the battle shows of its characters.
class CharacterSide {
public:
    using Done = std::function<void()>;

    CharacterSide(QWidget& board, Scheduler& scheduler, const AppFolder& folder);
    ~CharacterSide();

    // The board reset: creates and fills the cards of both teams from the battle's values and the
    // character records, loads the front figures and places them at the battle's distance.
    // `maskComputer` keeps the computer's standby characters unknown.
    void setupMatch(const battle::BattleState& state, const PersonInfo* info, bool maskComputer);
    // The battle's end: the cards are removed.
    void unload();

    // A card of a side and slot, none outside the match's characters.
    CharacterCardPanel* card(int side, int slot);
    FigureView& figure(int side) { return *figures_[side]; }
    FigureView& distancePicture() { return *distance_; }

    void showHp(int side, int slot, int hp);
    void showCardBack(int side, int slot, const battle::CardBackRows& rows);
    void showStatuses(int side, int slot, const std::vector<battle::StatusIcon>& statuses);
    // The side's figure takes on a look (an actual status's or its own), keeping its fade.
    void showLook(int side, const battle::FigureLook& look);
    void showDistance(int distance);
    void fadeFigure(int side, bool out, Done done);
    // A new front character: its figure (both sides) and, for the computer, its card shown as it
    // really is from now on.
    void frontChanged(int side, const battle::BattleState& state, const PersonInfo* info);

private:
    void fillCard(CharacterCardPanel& card, int side, int slot, const battle::BattleState& state,
                  const PersonInfo* info);
    void loadFigure(int side, int slot, const PersonInfo* info);
    // A side's figure and its shadow; a picture that cannot be shown is named.
    void showFigure(FigureView& figure, const std::string& picture, const std::string& shadow);
    // Both figures where the distance shown puts them, by the sizes of their pictures.
    void placeFigures();

    QWidget& board_;
    const AppFolder& folder_;
    battle::SideSlots<std::unique_ptr<CharacterCardPanel>> cards_{};
    battle::PerSide<FigureView*> figures_{};
    FigureView* distance_;
    int distanceShown_ = 2;
    // The figures' pictures come after the side asked for them: they find it only while it lives
    // (the figures are the board's, and may outlive it).
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace quorvel
