#include "battle/BattleState.h"

namespace quorvel::battle {

int cardKindIndex(const std::string& kind) {
    if (kind == kKindSword) return 1;
    if (kind == kKindDefence) return 2;
    if (kind == kKindMove) return 3;
    if (kind == kKindSpecial) return 4;
    if (kind == kKindSpear) return 5;
    return 0;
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
    s.battleTotals = {};
    s.cardSums = {};
    s.zeroTotalFlags = {};
    s.cards.clear();
    s.handSize = {};
    s.cardMoveTarget = {};
    s.flow = {};
    for (auto& list : s.cardSortBuffer) list = {};
    s.collectSteps = {};
    s.figureMoveModes = {};
    s.hpBarIntroState = {};
    s.changeState = {};
    s.fightRecord = {};
    s.deckCounts = {};
    s.cardRowRanges = {};
    s.battleImage = {};
    s.defeatFlags = {};
    s.cardClickArmed = 0;
    s.cardPickArmed = 0;
    s.defeatCheckStage = 0;
    s.battleWinner = 0;
    s.moveChoice = 0;
    s.comActedFlag = 0;
    s.diceForFight = 0;
    s.reactions = ScriptReactions{};
    s.phaseEventArgs.assign(1, 0);
    // Values the original kept across battles stay: phase, initiative, card rotation, the move
    // totals and values, the computer's DEF flag, the formula locks and lists, the queues.
}

}  // namespace quorvel::battle
