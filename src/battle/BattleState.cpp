#include "battle/BattleState.h"

namespace quorvel::battle {

CardKind cardKindOf(const std::string& kind) {
    if (kind == kKindSword) return CardKind::Sword;
    if (kind == kKindDefence) return CardKind::Defence;
    if (kind == kKindMove) return CardKind::Move;
    if (kind == kKindSpecial) return CardKind::Special;
    if (kind == kKindSpear) return CardKind::Spear;
    return CardKind::Other;
}

void CardTable::clear() {
    for (auto& row : cells_)
        for (auto& cell : row) cell.clear();
}

void gameStateReset(BattleState& s) {
    for (auto* table : {&s.hp, &s.hpMax, &s.hpLabel, &s.cardPanelHp}) *table = {};
    s.handOrder = {};
    s.fieldCounts = {};
    s.handCounts = {};
    s.skillLamp = {};
    s.displaySteps = {};
    s.cards.clear();
    s.handSize = {};
    for (auto& list : s.cardSortBuffer) list = {};
    s.collectSteps = {};
    s.figureMoveModes = {};
    s.hpBarIntroState = {};
    s.changeState = {};
    s.fightRecord = FightRecord{};
    s.deckCounts = {};
    s.cardRowRanges = {};
    s.battleImage = {};
    s.defeatFlags = {};
    s.cardClickArmed = 0;
    s.cardPickArmed = 0;
    s.defeatCheckStage = kDefeatCheckNone;
    s.battleWinner = 0;
    s.moveChoice = 0;
    s.comActedFlag = 0;
    s.diceForFight = 0;
    s.adjustments = StepAdjustments{};
    s.phaseEventArgs.assign(1, 0);
    // Values the original kept across battles stay: phase, initiative, card rotation, the move
    // totals and values, the computer's DEF flag, the formula locks and lists, the queues.
}

}  // namespace quorvel::battle
