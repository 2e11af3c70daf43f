#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/CharacterTexts.h"
#include "battle/MoveArrowTiming.h"
#include "battle/Sound.h"
#include "battle/TimeBar.h"

namespace quorvel::battle {

// How a card widget shows its card.
enum class CardLook {
    Hidden,        // not drawn (in the deck, discarded, out of play)
    FaceUp,        // full size, face up (player hand, field, revealed)
    FaceDownSmall, // the computer's hand: small, card back
};

// What a side's small figure on the distance strip does.
enum class FigureMove : int { Stay = 0, In = 1, Out = 2 };

// The pictures a side's front character is drawn with: its small figure, the figure's shadow, its
// figure on the distance strip and its battle portrait (game-folder paths), with the shadow's left
// offset and top difference in twips. An actual status may lend its character another look.
struct FigureLook {
    std::string figure;
    std::string shadow;
    std::string strip;
    std::string portrait;
    int shadowLeft = 0;
    int shadowTop = 0;
};

// The two kinds of skill lamps on the board.
enum class SkillKind : int { Active = 1, Passive = 2 };

struct CardSlide {
    int row = 0;
    CardPosition to;
};

// What the battle shows. The engine owns every value and pushes it here; the screen never feeds
// back. Each animation reports its end through `done` after the time the real one takes.
class BattleView {
public:
    using Done = std::function<void()>;
    virtual ~BattleView() = default;

    virtual void showMessage(const std::string& text) = 0;
    virtual void showDeckCount(int /*cards*/) {}
    virtual void showHandCount(int /*side*/, int /*cards*/) {}
    virtual void showFieldCount(int /*side*/, int /*cards*/) {}
    virtual void showTurn(int /*turn*/) {}
    virtual void showDistance(int /*distance*/) {}

    virtual void showCard(int /*row*/, CardLook /*look*/, int /*rotation*/) {}
    virtual void placeCard(int /*row*/, CardPosition /*at*/) {}
    // Slides one card from where it lies to `to` in `ticks` ticks of 10 ms.
    virtual void slideCard(int row, CardPosition from, CardPosition to, int ticks, Done done) = 0;
    // Moves several cards of one row together to their places in `ticks` ticks of 10 ms.
    virtual void alignCards(const std::vector<CardSlide>& moves, int ticks, Done done) = 0;

    // HP of one character: its small box label and its card panel.
    virtual void showHp(int /*side*/, int /*slot*/, int /*label*/, int /*panel*/) {}
    // The front character's HP number and bar (the player's width, the computer's left edge).
    virtual void showFrontHp(int /*side*/, int /*number*/, int /*bar*/) {}
    // The two totals shown on the distance strip.
    virtual void showTotal(int /*side*/, int /*value*/) {}

    // A skill lamp lights up or goes dark: the player's active skill `number` 1..4 (its label on
    // the board) or a side's passive lamp 1..4. The computer's active skills have no lamp.
    virtual void showSkillLamp(int /*side*/, SkillKind /*kind*/, int /*number*/, bool /*lit*/) {}

    // A character card's back: its skill texts.
    virtual void showCardBack(int /*side*/, int /*slot*/, const CardBackRows& /*rows*/) {}

    // A character card's status icons: the buffs the character holds, in the order they were added
    // (the card shows the first 14).
    virtual void showStatuses(int /*side*/, int /*slot*/, const std::vector<StatusIcon>& /*statuses*/) {}
    // A side's front figure takes on a look (before it fades in again).
    virtual void showFigureLook(int /*side*/, const FigureLook& /*look*/) {}

    // The time bar, each time it moves, is shown or hidden, or is reset.
    virtual void showTimeBar(const TimeBar& /*bar*/, bool /*visible*/) {}
    // The left bar's start at which the running bar, as it stands now, would next be shown
    // differently; the bar moves on unseen until then. By default every step is shown.
    virtual int timeBarChangesAt(const TimeBar& bar) const { return bar.barStart + TimeBar::kStepPerTick; }

    // How many figures per side the distance strip shows in the move step (1 or 3).
    virtual void showStripFigures(int /*perSide*/) {}
    // The small figures on the distance strip slide in, out or stay. `arrived(side)` runs for
    // each figure that slid in, the player's first.
    virtual void moveFigures(FigureMove us, FigureMove com, std::function<void(int)> arrived) = 0;
    // A board figure fades out (`out`) or in.
    virtual void fadeFigure(int side, bool out, Done done) = 0;
    // The strip shows the sides' move directions and values after the move step.
    virtual void showMoveDirection(MoveDirection usDirection, int usValue, MoveDirection comDirection, int comValue,
                                   Done done) = 0;
    // The dice display rolls what it is given (one character per die, "1" a success).
    virtual void rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) = 0;
    // A skill's cut-in picture beside the battle: the player's (side 1) at the left edge, the
    // computer's at the right. `step` tells the waiting command when it may go on: 0 with the
    // second picture, 1 with the skill's follow-up, 2 once the cut-in has closed. Without a screen
    // the steps come at once. `origin` says which script's command named the pictures, for the
    // note of one that cannot be shown.
    virtual void showCutIn(int /*side*/, const std::string& /*picture*/, const std::string& /*secondPicture*/,
                           const std::string& /*origin*/, std::function<void(int)> step) {
        for (int s = 0; s <= 2; ++s) step(s);
    }
    virtual void showInitiative(int /*side*/) {}
    virtual void showPhase(BattlePhaseCode /*phase*/) {}
    // Between two turns no step is current and the fights do not yet know their attacker; a turn
    // begins by marking its deal step.
    virtual void showNextTurn() {}
    virtual void showTurnStart() {}
    virtual void showOkButton(bool /*visible*/, bool /*enabled*/) {}
    // OK has closed the player's card turn: the cards' hover parts go and the button looks pressed.
    virtual void showOkPressed() {}
    // What the player's cards offer under the pointer has changed (the clicks armed or disarmed,
    // the cards enabled or disabled) while the pointer may stand still over one.
    virtual void cardHoverChanged() {}

    virtual void playSound(Sound /*effect*/) {}
    // The sound effects (not the music) are silent while muted; applied at each deal step.
    virtual void setEffectsMuted(bool /*muted*/) {}
    virtual void stopMusic() {}
    virtual void playEndSound() {}
    // The end page for the winning side (kPlayer: the win page, kComputer: the lose page);
    // `buttons` once its buttons are shown.
    virtual void showEndPage(int /*winner*/, bool /*buttons*/) {}
};

}  // namespace quorvel::battle
