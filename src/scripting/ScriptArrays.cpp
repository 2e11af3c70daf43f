#include "scripting/ScriptArrays.h"

#include <algorithm>

#include "battle/BattleState.h"
#include "battle/Totals.h"
#include "characters/LeadingNumber.h"
#include "characters/PersonInfo.h"
#include "battle/PhaseEvent.h"
#include "scripting/ScriptState.h"

namespace quorvel::scripting {

using vbs::Variant;

namespace {

Variant whole(int v) { return Variant::integer(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

// Elements of a fresh array in memory order (first index fastest).
std::vector<Variant>& items(Variant& array) { return array.mutableArray()->items; }

Variant fresh(const std::vector<std::pair<int, int>>& bounds) { return Variant::newArray(bounds); }

}  // namespace

const char* ScriptArrays::name(Name n) {
    static const char* const names[] = {"ZRTPersonVS",  "ZRTPageCardNumVS", "AtkingPagetotVS",  "ZRTPersonBuffVSF",
                                        "ZRTPersonBuffVSS", "AtkingckVSS", "AtkingckVSF",    "ZRTAtkingVSF",
                                        "ZRTAtkingVSS",  "ZRTActualStatusVS", "ZRTVSBuffNum", "ZRTVSStageNum"};
    return names[n];
}

int scriptCardKind(const std::string& kind) {
    static const char* const kinds[] = {"ATK-劍", "DEF", "MOV", "SPE", "ATK-槍", "DRAW", "BRK", "HPL"};
    for (int k = 0; k < 8; ++k)
        if (kind == kinds[k]) return k + 1;
    return 0;
}

ScriptArrays::ScriptArrays() : emptyText_(Variant::fromUtf8("")) {
    arrays_[ZRTVSBuffNum] = fresh({{1, 2}});
    arrays_[ZRTVSStageNum] = fresh({{1, 1}});
}

void ScriptArrays::setBuffNum(bool found, int value, int total) {
    arrays_[ZRTVSBuffNum] = fresh({{1, 2}});
    if (!found) return;
    auto& it = items(arrays_[ZRTVSBuffNum]);
    it[0] = whole(value);
    it[1] = whole(total);
}

void ScriptArrays::build(const Sources& from, int side, const std::vector<int>& stageArgs, bool argsFromOne, int pos) {
    const battle::BattleState& b = from.battle;
    const ScriptState& sc = from.scripts;
    const int rows = std::clamp(b.cardRowRanges[0], 0, battle::kMaxCardRows);
    const int argCount = argsFromOne ? 1 : std::max(static_cast<int>(stageArgs.size()) - 1, 0);

    int c = 1;
    for (int s = 1; s <= 2; ++s)
        for (int slot = 1; slot <= 3; ++slot) c = std::max(c, static_cast<int>(sc.statusCollections[s][slot].size()));

    arrays_[ZRTPersonVS] = fresh({{1, 2}, {1, 3}, {1, 4}, {1, 30}, {1, 11}});
    arrays_[ZRTPageCardNumVS] = rows > 0 ? fresh({{1, rows}, {1, 6}}) : fresh({{1, 0}, {1, 6}});
    arrays_[AtkingPagetotVS] = fresh({{1, 2}, {1, 5}});
    arrays_[ZRTPersonBuffVSF] = fresh({{1, 2}, {1, 3}, {1, c}, {1, 2}});
    arrays_[ZRTPersonBuffVSS] = fresh({{1, 2}, {1, 3}, {1, c}});
    arrays_[AtkingckVSS] = fresh({{1, 8}, {1, 3}});
    arrays_[AtkingckVSF] = fresh({{1, 8}, {1, 1}});
    arrays_[ZRTAtkingVSF] = fresh({{1, 2}, {1, 3}, {1, 2}});
    arrays_[ZRTAtkingVSS] = fresh({{0, 20}});
    arrays_[ZRTActualStatusVS] = fresh({{1, 2}, {1, 3}, {1, 2}});
    arrays_[ZRTVSStageNum] = fresh({{1, std::max(argCount, 1)}});
    if (side != 1 && side != 2) return;

    const int other = battle::otherSide(side);
    auto sideOf = [&](int v) { return v == 1 ? side : other; };
    auto slotOf = [&](int v, int p) { return b.slotAt(sideOf(v), p); };

    // The whole record of each character: 4 × 30 × 11 cells per (view side, position), which in
    // memory order are exactly one slot's cells of PersonInfo.
    {
        auto& out = items(arrays_[ZRTPersonVS]);
        const auto& cells = from.info.cells();
        for (int v = 1; v <= 2; ++v)
            for (int p = 1; p <= 3; ++p) {
                const int slot = slotOf(v, p);
                if (slot < 1 || slot > 3) continue;
                // PersonInfo keeps a slot's cells layer fastest; the script's array has the first
                // index fastest.
                const std::size_t base = PersonInfo::index(sideOf(v), slot, 1, 1, 1);
                std::size_t from = base;
                for (int g = 0; g < 4; ++g)
                    for (int i = 0; i < 30; ++i)
                        for (int l = 0; l < 11; ++l, ++from) {
                            const std::string& text = cells[from];
                            const std::size_t at = (v - 1) + 2 * ((p - 1) + 3 * (g + 4 * (i + 30 * static_cast<std::size_t>(l))));
                            out[at] = text.empty() ? emptyText_ : Variant::fromUtf8(text);
                        }
            }
    }
    {
        auto& out = items(arrays_[ZRTPageCardNumVS]);
        for (int row = 1; row <= rows; ++row) {
            auto cellAt = [&](int col) -> Variant& { return out[(row - 1) + static_cast<std::size_t>(rows) * (col - 1)]; };
            const auto& cards = b.cards;
            cellAt(1) = whole(scriptCardKind(cards.cell(row, battle::kUpperKind)));
            cellAt(2) = Variant::doubleValue(leadingNumber(cards.cell(row, battle::kUpperValue)));
            cellAt(3) = whole(scriptCardKind(cards.cell(row, battle::kLowerKind)));
            cellAt(4) = Variant::doubleValue(leadingNumber(cards.cell(row, battle::kLowerValue)));
            const std::string& owner = cards.cell(row, battle::kOwner);
            if (side == 1)
                cellAt(5) = Variant::doubleValue(leadingNumber(owner));
            else
                cellAt(5) = whole(owner == "2" ? 1 : owner == "1" ? 2 : 0);
            cellAt(6) = Variant::doubleValue(leadingNumber(cards.cell(row, battle::kPlace)));
        }
    }
    {
        auto& out = items(arrays_[AtkingPagetotVS]);
        for (int v = 1; v <= 2; ++v)
            for (int k = 1; k <= 5; ++k) out[(v - 1) + 2 * (k - 1)] = whole(from.totals.cardSum(sideOf(v), static_cast<battle::CardKind>(k)));
    }
    {
        auto& values = items(arrays_[ZRTPersonBuffVSF]);
        auto& ids = items(arrays_[ZRTPersonBuffVSS]);
        for (int v = 1; v <= 2; ++v)
            for (int p = 1; p <= 3; ++p) {
                const int slot = slotOf(v, p);
                if (slot < 1 || slot > 3) continue;
                const auto& buffs = sc.statusCollections[sideOf(v)][slot];
                for (int k = 1; k <= static_cast<int>(buffs.size()); ++k) {
                    const std::size_t base = (v - 1) + 2 * ((p - 1) + 3 * (k - 1));
                    values[base] = whole(buffs[k - 1].value);
                    values[base + static_cast<std::size_t>(6 * c)] = whole(buffs[k - 1].total);
                    ids[base] = Variant::fromUtf8(buffs[k - 1].identifier);
                }
            }
    }
    {
        auto& out = items(arrays_[ZRTActualStatusVS]);
        for (int v = 1; v <= 2; ++v)
            for (int p = 1; p <= 3; ++p) {
                const int slot = slotOf(v, p);
                if (slot < 1 || slot > 3) continue;
                const auto& cells = sc.actualStatusCells[sideOf(v)][slot];
                out[(v - 1) + 2 * (p - 1)] = Variant::fromUtf8(cells[1]);
                out[(v - 1) + 2 * (p - 1) + 6] = Variant::fromUtf8(cells[9]);
            }
    }
    {
        // Both describe the own front character, also for a standby character's script.
        const int front = b.frontSlot(side);
        auto& lamps = items(arrays_[AtkingckVSS]);
        auto& records = items(arrays_[AtkingckVSF]);
        if (front >= 1 && front <= 3)
            for (int k = 1; k <= 8; ++k) {
                for (int layer = 1; layer <= 3; ++layer) lamps[(k - 1) + 8 * (layer - 1)] = whole(b.skillLamp[side][front][k][layer]);
                records[k - 1] = Variant::fromUtf8(sc.skillInformationRecord[side][front][k]);
            }
    }
    {
        auto& out = items(arrays_[ZRTAtkingVSF]);
        for (int v = 1; v <= 2; ++v)
            for (int p = 1; p <= 3; ++p) {
                const int slot = slotOf(v, p);
                if (slot < 1 || slot > 3) continue;
                out[(v - 1) + 2 * (p - 1)] = whole(b.hp[sideOf(v)][slot]);
                out[(v - 1) + 2 * (p - 1) + 6] = whole(b.hpMax[sideOf(v)][slot]);
            }
    }
    {
        auto& out = items(arrays_[ZRTAtkingVSS]);
        const int own = side - 1;
        const int opp = other - 1;
        out[0] = whole(pos);
        out[1] = whole(b.fieldCounts[own]);
        out[2] = whole(b.handCounts[own]);
        out[3] = whole(b.fieldCounts[opp]);
        out[4] = whole(b.handCounts[opp]);
        out[5] = whole(b.fightRecord.damage);
        out[6] = whole(b.battleDistance);
        out[7] = Variant::doubleValue(from.totals.total(own + 1));
        out[8] = Variant::doubleValue(from.totals.total(opp + 1));
        out[9] = whole(b.turnNumber);
        out[10] = Variant::fromUtf8(from.appFolderText);
        out[11] = whole(b.deckCardsLeft);
        out[14] = whole(b.fightRecord.successesOf(side));
        out[15] = whole(b.fightRecord.successesOf(other));
        const bool fighting = b.battlePhase == battle::kPhasePlayerAttacks || b.battlePhase == battle::kPhaseComputerAttacks;
        out[16] = whole(fighting ? (b.initiative == side ? 1 : 2) : 0);
        out[17] = whole(b.teamState[side].members);
        out[18] = whole(b.teamState[other].members);
        out[19] = whole(b.handSize[own]);
        out[20] = whole(b.handSize[opp]);
        const int attacking = side == 1 ? battle::kPhasePlayerAttacks : battle::kPhaseComputerAttacks;
        int step = 0;
        int role = 0;
        if (fighting) {
            step = b.battlePhase == attacking ? 3 : 4;
            role = b.battlePhase == attacking ? 1 : 2;
        } else if (b.battlePhase == battle::kPhaseMove) {
            step = 2;
        } else if (b.battlePhase == battle::kPhaseDeal || b.battlePhase == battle::kPhaseChange) {
            step = 1;
        }
        out[12] = whole(step);
        out[13] = whole(role);
    }
    {
        auto& out = items(arrays_[ZRTVSStageNum]);
        if (argsFromOne || stageArgs.empty()) {
            out[0] = whole(0);
            return;
        }
        const int n = argCount;
        auto a = [&](int i) { return i < static_cast<int>(stageArgs.size()) ? stageArgs[static_cast<std::size_t>(i)] : 0; };
        auto set = [&](int i, const Variant& value) {
            if (i >= 1 && i <= n) out[static_cast<std::size_t>(i - 1)] = value;
        };
        // Sides marked -1 / -2 become the script's own view: 1 its own side, 2 the other.
        auto marked = [&](int value) {
            if (value == -1) return side == 1 ? 1 : 2;
            if (value == -2) return side == 1 ? 2 : 1;
            return value;
        };
        auto swapped = [](int value) { return value == 1 ? 2 : value == 2 ? 1 : 0; };
        switch (a(0)) {
        case battle::code(battle::PhaseEvent::MoveTally1):
        case battle::code(battle::PhaseEvent::MoveTally2):
        case battle::code(battle::PhaseEvent::MoveTally3):
        case battle::code(battle::PhaseEvent::MoveTallyLast):
        case battle::code(battle::PhaseEvent::MoveResolved):
        case battle::code(battle::PhaseEvent::AfterSkillDice):
            if (side == 1) {
                for (int i = 1; i <= n; ++i) set(i, whole(a(i)));
            } else {
                set(1, whole(a(2)));
                set(2, whole(a(1)));
                set(3, whole(a(4)));
                set(4, whole(a(3)));
                if (a(0) == battle::code(battle::PhaseEvent::AfterSkillDice)) set(5, whole(a(5)));
            }
            break;
        case battle::code(battle::PhaseEvent::FrontCharacterChange):
        case battle::code(battle::PhaseEvent::DamagePending):
        case battle::code(battle::PhaseEvent::HealPending): {
            for (int i = 1; i <= n; ++i) set(i, whole(marked(a(i))));
            const int acting = a(0) == battle::code(battle::PhaseEvent::DamagePending) ? 5 : a(0) == battle::code(battle::PhaseEvent::HealPending) ? 4 : 0;
            if (side == 2 && acting != 0 && a(acting) != -1 && a(acting) != -2) set(acting, whole(swapped(a(acting))));
            break;
        }
        case battle::code(battle::PhaseEvent::AnyStatusAdded):
        case battle::code(battle::PhaseEvent::AnyStatusEnded):
            if (side == 1) {
                for (int i = 1; i <= n - 1; ++i) set(i, whole(a(i)));
            } else {
                set(1, whole(a(1) == 1 ? 2 : 1));
                set(2, whole(a(2)));
            }
            set(3, Variant::fromUtf8(from.scripts.phaseEventStatusName));
            break;
        default:
            for (int i = 1; i <= n; ++i) set(i, whole(a(i)));
        }
    }
}

}  // namespace quorvel::scripting
