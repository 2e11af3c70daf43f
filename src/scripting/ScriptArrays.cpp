/*
 * Builds the twelve arrays a script gets, seen from its own side, out of the battle state, the
 * totals, the character record and the script state. Each array is kept in own_ and handed out
 * through arrays_ as a share. refill drops the last run's share, reuses own_[n] when its bounds
 * still match, and handOut shares it again, so a run's writes land in a copy of its own. The
 * record and card arrays come from the RecordArray and CardArray views. Texts go through TextCell,
 * so a string is converted only when it differs from the one converted last in that cell.
 * setBuffNum fills ZRTVSBuffNum apart from build.
 */
#include "scripting/ScriptArrays.h"

#include <algorithm>

#include "battle/BattleState.h"
#include "battle/Totals.h"
#include "characters/PersonInfo.h"
#include "battle/PhaseEvent.h"
#include "scripting/ScriptState.h"

namespace quorvel::scripting {

using vbs::Variant;

namespace {

// Script integers here are 16-bit: 40000 becomes 32767 and -40000 becomes -32768.
Variant whole(int v) { return Variant::integer(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

// Elements of a fresh array in memory order (first index fastest).
std::vector<Variant>& items(Variant& array) { return array.mutableArray()->items; }

Variant fresh(const std::vector<std::pair<int, int>>& bounds) { return Variant::newArray(bounds); }

}  // namespace

// The names lie in the enum's order, so n must be below kCount.
const char* ScriptArrays::name(Name n) {
    static const char* const names[] = {"ZRTPersonVS",  "ZRTPageCardNumVS", "AtkingPagetotVS",  "ZRTPersonBuffVSF",
                                        "ZRTPersonBuffVSS", "AtkingckVSS", "AtkingckVSF",    "ZRTAtkingVSF",
                                        "ZRTAtkingVSS",  "ZRTActualStatusVS", "ZRTVSBuffNum", "ZRTVSStageNum"};
    return names[n];
}

// A kind's code is its 1-based place in this table. A text not in the table gives 0.
int scriptCardKind(const std::string& kind) {
    static const char* const kinds[] = {"ATK-劍", "DEF", "MOV", "SPE", "ATK-槍", "DRAW", "BRK", "HPL"};
    for (int k = 0; k < 8; ++k)
        if (kind == kinds[k]) return k + 1;
    return 0;
}

int scriptCardKind(battle::FaceKind kind) {
    // The scripts number the kinds in the battle's order, but have no number for HPW.
    return kind == battle::FaceKind::Hpw ? 0 : static_cast<int>(kind);
}

// These two start as arrays with their bounds and nothing in them. ZRTVSBuffNum is written only by
// setBuffNum.
ScriptArrays::ScriptArrays() : emptyText_(Variant::fromUtf8("")) {
    arrays_[ZRTVSBuffNum] = fresh({{1, 2}});
    arrays_[ZRTVSStageNum] = fresh({{1, 1}});
}

const Variant& ScriptArrays::TextCell::of(const std::string& text) {
    // The converted flag tells a fresh cell from one holding an empty text. The reference returned
    // stays valid until this cell converts again.
    if (!converted || source != text) {
        source = text;
        value = Variant::fromUtf8(text);
        converted = true;
    }
    return value;
}

std::vector<Variant>& ScriptArrays::refill(Name n, std::initializer_list<std::pair<int, int>> bounds, bool empty) {
    // Dropping the handed-out share first leaves own_[n] unshared, so the fill below writes in
    // place and does not copy.
    arrays_[n] = Variant();
    Variant& mine = own_[n];
    bool fits = mine.isArray() && mine.rawArray()->bounds.size() == bounds.size();
    for (std::size_t d = 0; fits && d < bounds.size(); ++d) {
        const auto& [lower, upper] = bounds.begin()[d];
        // Bounds match when the lower bound and the element count agree. An upper bound below the
        // lower counts as 0 elements.
        fits = mine.rawArray()->bounds[d].lower == lower && mine.rawArray()->bounds[d].count == std::max(upper - lower + 1, 0);
    }
    if (!fits) {
        // A new array starts with every element empty, so it needs no clearing.
        mine = Variant::newArray(std::vector<std::pair<int, int>>(bounds));
        return items(mine);
    }
    auto& out = items(mine);
    // empty is false only where the caller rewrites every element, as for AtkingPagetotVS and
    // ZRTAtkingVSS.
    if (empty)
        for (Variant& v : out) v.clear();
    return out;
}

void ScriptArrays::setBuffNum(bool found, int value, int total) {
    auto& it = refill(ZRTVSBuffNum, {{1, 2}});
    // When no buff is found, both elements stay empty.
    if (found) {
        it[0] = whole(value);
        it[1] = whole(total);
    }
    handOut(ZRTVSBuffNum);
}

// A script of no side sees the arrays' bounds with nothing in them.
void ScriptArrays::buildEmpty(int rows, int c, int argCount) {
    arrays_[ZRTPersonVS] = fresh({{1, 2}, {1, 3}, {1, 4}, {1, 30}, {1, 11}});
    arrays_[ZRTPageCardNumVS] = fresh({{1, rows}, {1, 6}});
    arrays_[AtkingPagetotVS] = fresh({{1, 2}, {1, 5}});
    arrays_[ZRTPersonBuffVSF] = fresh({{1, 2}, {1, 3}, {1, c}, {1, 2}});
    arrays_[ZRTPersonBuffVSS] = fresh({{1, 2}, {1, 3}, {1, c}});
    arrays_[AtkingckVSS] = fresh({{1, 8}, {1, 3}});
    arrays_[AtkingckVSF] = fresh({{1, 8}, {1, 1}});
    arrays_[ZRTAtkingVSF] = fresh({{1, 2}, {1, 3}, {1, 2}});
    arrays_[ZRTAtkingVSS] = fresh({{0, 20}});
    arrays_[ZRTActualStatusVS] = fresh({{1, 2}, {1, 3}, {1, 2}});
    arrays_[ZRTVSStageNum] = fresh({{1, std::max(argCount, 1)}});
}

void ScriptArrays::build(const Sources& from, int side, const std::vector<int>& stageArgs, bool argsFromOne, int pos) {
    const battle::BattleState& b = from.battle;
    const ScriptState& sc = from.scripts;
    // rows is clamped to 0..kMaxCardRows. argCount leaves out element 0, the event code, and is at
    // least 0.
    const int rows = std::clamp(b.cardRows.last, 0, battle::kMaxCardRows);
    const int argCount = argsFromOne ? 1 : std::max(static_cast<int>(stageArgs.size()) - 1, 0);

    // c is the largest status collection of any side and slot, at least 1. That way the buff
    // arrays' third bound is not empty, and both view rows share one length.
    int c = 1;
    for (int s = 1; s <= 2; ++s)
        for (int slot = 1; slot <= 3; ++slot) c = std::max(c, static_cast<int>(sc.statusCollections[s][slot].size()));

    if (side != 1 && side != 2) {
        buildEmpty(rows, c, argCount);
        return;
    }
    const int other = battle::otherSide(side);
    auto sideOf = [&](int v) { return v == 1 ? side : other; };
    auto slotOf = [&](int v, int p) { return b.slotAt(sideOf(v), p); };

    // Our kept arrays are patched in place: the last run's hold on them goes first.
    arrays_[ZRTPersonVS] = Variant();
    arrays_[ZRTPageCardNumVS] = Variant();
    {
        // The slot standing at each view position, taken from the battle for the side that row
        // stands for.
        RecordArray::Slots slots{};
        for (int v = 1; v <= 2; ++v)
            for (int p = 1; p <= 3; ++p) slots[v][p] = slotOf(v, p);
        arrays_[ZRTPersonVS] = record_.view(from.info, side, slots);
    }
    arrays_[ZRTPageCardNumVS] = cards_.view(b.cards, rows, side);
    {
        auto& out = refill(AtkingPagetotVS, {{1, 2}, {1, 5}}, false);
        for (int v = 1; v <= 2; ++v)
            for (int k = 1; k <= 5; ++k) out[(v - 1) + 2 * (k - 1)] = whole(from.totals.cardSum(sideOf(v), static_cast<battle::CardKind>(k)));
        handOut(AtkingPagetotVS);
    }
    {
        auto& values = refill(ZRTPersonBuffVSF, {{1, 2}, {1, 3}, {1, c}, {1, 2}});
        auto& ids = refill(ZRTPersonBuffVSS, {{1, 2}, {1, 3}, {1, c}});
        auto& idTexts = buffIds_[side];
        // The text cells only grow, so each element keeps the last text it converted across
        // builds.
        if (idTexts.size() < ids.size()) idTexts.resize(ids.size());
        for (int v = 1; v <= 2; ++v)
            for (int p = 1; p <= 3; ++p) {
                const int slot = slotOf(v, p);
                // A position with no character in slots 1..3 keeps its elements empty, as refill
                // cleared them.
                if (slot < 1 || slot > 3) continue;
                const auto& buffs = sc.statusCollections[sideOf(v)][slot];
                for (int k = 1; k <= static_cast<int>(buffs.size()); ++k) {
                    const std::size_t base = (v - 1) + 2 * ((p - 1) + 3 * (k - 1));
                    values[base] = whole(buffs[k - 1].value);
                    // Value is layer 1 and Total layer 2, a whole 6 * c further on. Example: with
                    // c 4, buff 2 of view row 1, position 1 has its Value at 6 and its Total at
                    // 30.
                    values[base + static_cast<std::size_t>(6 * c)] = whole(buffs[k - 1].total);
                    ids[base] = idTexts[base].of(buffs[k - 1].identifier);
                }
            }
        handOut(ZRTPersonBuffVSF);
        handOut(ZRTPersonBuffVSS);
    }
    {
        auto& out = refill(ZRTActualStatusVS, {{1, 2}, {1, 3}, {1, 2}});
        auto& texts = statusTexts_[side];
        for (int v = 1; v <= 2; ++v)
            for (int p = 1; p <= 3; ++p) {
                const int slot = slotOf(v, p);
                if (slot < 1 || slot > 3) continue;
                const ActualStatus& status = sc.actualStatus[sideOf(v)][slot];
                // Elements 0..5 take the status names and 6..11 its texts. Each element has its
                // own TextCell, per script side.
                const std::size_t at = static_cast<std::size_t>((v - 1) + 2 * (p - 1));
                out[at] = texts[at].of(status.name);
                out[at + 6] = texts[at + 6].of(status.text);
            }
        handOut(ZRTActualStatusVS);
    }
    {
        // Both describe the own front character, also for a standby character's script.
        const int front = b.frontSlot(side);
        auto& lamps = refill(AtkingckVSS, {{1, 8}, {1, 3}});
        auto& records = refill(AtkingckVSF, {{1, 8}, {1, 1}});
        // With no front character in 1..3, both arrays stay empty.
        if (front >= 1 && front <= 3)
            for (int k = 1; k <= 8; ++k) {
                // Kind runs fastest here: kind 2 at layer 3 lands at 1 + 8 * 2 = 17.
                for (int layer = 1; layer <= 3; ++layer) lamps[(k - 1) + 8 * (layer - 1)] = whole(b.skillLamp[side][front][k][layer]);
                const Variant& kept = sc.skillInformationRecord[side][front][k];
                // A record never set shows as the empty text rather than an empty value.
                records[static_cast<std::size_t>(k - 1)] = kept.isEmpty() ? emptyText_ : kept;
            }
        handOut(AtkingckVSS);
        handOut(AtkingckVSF);
    }
    {
        auto& out = refill(ZRTAtkingVSF, {{1, 2}, {1, 3}, {1, 2}});
        for (int v = 1; v <= 2; ++v)
            for (int p = 1; p <= 3; ++p) {
                const int slot = slotOf(v, p);
                if (slot < 1 || slot > 3) continue;
                // Element at holds the HP, and 6 further holds the maximum.
                out[(v - 1) + 2 * (p - 1)] = whole(b.hp[sideOf(v)][slot]);
                out[(v - 1) + 2 * (p - 1) + 6] = whole(b.hpMax[sideOf(v)][slot]);
            }
        handOut(ZRTAtkingVSF);
    }
    {
        // Lower bound 0 gives 21 elements, and all of them are written below, so no clearing is
        // needed.
        auto& out = refill(ZRTAtkingVSS, {{0, 20}}, false);
        out[0] = whole(pos);
        out[1] = whole(b.fieldCount[side]);
        out[2] = whole(b.handCount[side]);
        out[3] = whole(b.fieldCount[other]);
        out[4] = whole(b.handCount[other]);
        out[5] = whole(b.fightRecord.damage);
        out[6] = whole(b.battleDistance);
        // The two totals go out as doubles, not clamped like the integers.
        out[7] = Variant::doubleValue(from.totals.total(side));
        out[8] = Variant::doubleValue(from.totals.total(other));
        out[9] = whole(b.turnNumber);
        out[10] = appFolder_.of(from.appFolderText);
        out[11] = whole(b.deckCardsLeft);
        out[14] = whole(b.fightRecord.successesOf(side));
        out[15] = whole(b.fightRecord.successesOf(other));
        const bool fighting = b.battlePhase == battle::kPhasePlayerAttacks || b.battlePhase == battle::kPhaseComputerAttacks;
        // In either attack phase this is 1 when the script's side holds the initiative, else 2;
        // outside them it is 0.
        out[16] = whole(fighting ? (b.initiative == side ? 1 : 2) : 0);
        out[17] = whole(b.teamState[side].members);
        out[18] = whole(b.teamState[other].members);
        out[19] = whole(b.handLimit[side]);
        out[20] = whole(b.handLimit[other]);
        // The attack phase that belongs to the script's side. Example: side 2 in
        // kPhaseComputerAttacks gives step 3 and role 1, while side 2 in kPhasePlayerAttacks gives
        // step 4 and role 2. Move gives step 2, deal or change step 1, and any other phase 0 and
        // 0.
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
        handOut(ZRTAtkingVSS);
    }
    {
        auto& out = refill(ZRTVSStageNum, {{1, std::max(argCount, 1)}});
        // An event without arguments shows a single 0.
        if (argsFromOne || stageArgs.empty()) {
            out[0] = whole(0);
            handOut(ZRTVSStageNum);
            return;
        }
        const int n = argCount;
        // An argument past the end of the list reads as 0.
        auto a = [&](int i) { return i < static_cast<int>(stageArgs.size()) ? stageArgs[static_cast<std::size_t>(i)] : 0; };
        auto set = [&](int i, const Variant& value) {
            // Writes beyond the argCount elements are dropped.
            if (i >= 1 && i <= n) out[static_cast<std::size_t>(i - 1)] = value;
        };
        // Sides marked -1 / -2 become the script's own view: 1 its own side, 2 the other.
        auto marked = [&](int value) {
            if (value == -1) return side == 1 ? 1 : 2;
            if (value == -2) return side == 1 ? 2 : 1;
            return value;
        };
        // Plain side numbers 1 and 2 trade places; any other value becomes 0.
        auto swapped = [](int value) { return value == 1 ? 2 : value == 2 ? 1 : 0; };
        switch (a(0)) {
        case battle::code(battle::PhaseEvent::MoveTally1):
        case battle::code(battle::PhaseEvent::MoveTally2):
        case battle::code(battle::PhaseEvent::MoveTally3):
        case battle::code(battle::PhaseEvent::MoveTallyLast):
        case battle::code(battle::PhaseEvent::MoveResolved):
        case battle::code(battle::PhaseEvent::AfterSkillDice):
            // Side 1 sees the arguments unchanged. Side 2 sees the pairs 1,2 and 3,4 exchanged, so
            // its own values come first. Past element 4, only AfterSkillDice keeps element 5;
            // others stay empty.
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
            // -1 and -2 become the script's view first, through marked; other values are copied as
            // they are.
            for (int i = 1; i <= n; ++i) set(i, whole(marked(a(i))));
            // The argument that names a side: element 5 for DamagePending, 4 for HealPending, none
            // for FrontCharacterChange.
            const int acting = a(0) == battle::code(battle::PhaseEvent::DamagePending) ? 5 : a(0) == battle::code(battle::PhaseEvent::HealPending) ? 4 : 0;
            // For side 2 a plain side number there is swapped. Example: DamagePending with a(5) 1
            // shows 2, while a(5) -1 has already become 2 through marked.
            if (side == 2 && acting != 0 && a(acting) != -1 && a(acting) != -2) set(acting, whole(swapped(a(acting))));
            break;
        }
        case battle::code(battle::PhaseEvent::AnyStatusAdded):
        case battle::code(battle::PhaseEvent::AnyStatusEnded):
            // Side 1 copies the first n - 1 arguments. Side 2 shows a(1) of 1 as 2 and anything
            // else as 1, with a(2) unchanged. Element 3 takes the status name only when argCount
            // reaches 3.
            if (side == 1) {
                for (int i = 1; i <= n - 1; ++i) set(i, whole(a(i)));
            } else {
                set(1, whole(a(1) == 1 ? 2 : 1));
                set(2, whole(a(2)));
            }
            set(3, statusName_.of(from.scripts.eventStatusName));
            break;
        default:
            // Every other event's arguments are copied unchanged.
            for (int i = 1; i <= n; ++i) set(i, whole(a(i)));
        }
        handOut(ZRTVSStageNum);
    }
}

}  // namespace quorvel::scripting
