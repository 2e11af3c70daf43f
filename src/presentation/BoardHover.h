#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "battle/CharacterTexts.h"

class QLabel;
class QWidget;

namespace quorvel {

class BattleBoard;

// What the mouse alone brings up on the battle board: a skill's help frame over its label, a
// character's card over its status strip, the lit OK picture, and putting it all back over the
// empty board. Also the labels that react to their own values: the strips' HP colours and the
// front HP numbers that never show a negative value.
class BoardHover : public QObject {
public:
    explicit BoardHover(BattleBoard& board);

    // Whether the pointer's handlers may read the battle now. While a command is half done (a
    // script computing, the window looking in on its own affairs) they do nothing: the pointer is
    // looked at again once the command is over.
    std::function<bool()> settled;
    // What the handlers read (the battle's values at that moment).
    std::function<battle::SkillHelp(int side, int skill)> skillHelpOf;
    std::function<int()> clickArmed;      // CardClickArmed
    std::function<int()> frontSlotUs;     // the player's front slot
    std::function<int(int side, int slot)> hpMax;
    std::function<int(int side, int slot)> redThreshold;
    // A character card of a side and slot (drawn by the character panel), none when absent.
    std::function<QWidget*(int side, int slot)> characterCard;
    // Takes the hover overlays off every card.
    std::function<void()> cardOverlaysOff;

    void skillLabelHover(int side, int skill);
    void emptyBoardHover();
    void okHover();
    void comStripHover(int slot);
    void usNameHover(int slot);
    // The strip's HP label of a side's slot after its caption changed.
    void hpLabelChanged(int side, int slot);

    // The HP number under a front character: never below 0.
    static QString frontHpCaption(int hp);
    // The colour of a strip's HP label for a value (nullopt-like: invalid colour keeps the old).
    static QColor hpColour(int value, int max, int redThreshold, QColor current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideCharacterCard(int side, int slot);
    // The pointer left a standby's strip or the card its name brought up.
    void standbyLeft(int slot);

    BattleBoard& board_;
};

}  // namespace quorvel
