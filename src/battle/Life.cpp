/*
 * Applies damage, heal, kill and revival to the HP tables in BattleState and mirrors each change
 * on the view. Each operation first raises a pending event whose verdict or veto reacting scripts
 * may use to cancel it, or, for damage and heal, to change the amount. The front position also
 * carries a message, a bar and the HP number, and back positions have their own rules for
 * characters with no name label.
 */
#include <stdexcept>
#include <string>

#include "battle/Life.h"

namespace quorvel::battle {

namespace {
constexpr int kComputerBarRight = 11340;  // where the computer's bar ends; its left edge moves

// The last line behind the checked operations: a bad side or position is refused before any
// event is raised or any table is touched.
void checkTarget(int side, int position) {
    if (side != kPlayer && side != kComputer) throw std::out_of_range("side " + std::to_string(side) + " is not 1 or 2");
    if (position < 1 || position > 3) throw std::out_of_range("battle position " + std::to_string(position) + " is not 1 to 3");
}

// Damage and heal are announced for a position below 1 too, and then find nobody there.
void checkAnnounced(int side, int position) { checkTarget(side, position < 1 ? 1 : position); }

std::string damageMessage(int side, int amount) {
    return (side == kPlayer ? "您受到了" : "對方受到了") + std::to_string(amount) + "點傷害。";
}

std::string healMessage(int side, int amount) {
    return (side == kPlayer ? "你的HP恢復了" : "對方的HP恢復了") + std::to_string(amount) + "點。";
}
}  // namespace

int Life::hpBarEmpty(int side) const { return side == kPlayer ? 0 : kComputerBarRight; }

void Life::placeHpBar(int side) {
    BattleState& s = state_;
    const int slot = s.frontSlot(side);
    const int max = s.hpMax[side][slot];
    // The step is bar width per HP point, by integer division. A player maximum of 100 gives
    // 5295/100 = 52, so 60 HP places the bar at 3120. The computer's bar runs leftward from its
    // right edge: 11340 - 60*52 = 8220. A maximum of 0 gives a step of 0.
    s.hpBarStep[side] = max > 0 ? (side == kPlayer ? 5295 : 5280) / max : 0;
    const int step = s.hpBarStep[side];
    const int hp = s.hp[side][slot];
    s.hpBar[side] = side == kPlayer ? hp * step : kComputerBarRight - hp * step;
    s.frontHpNumber[side] = hp;
    view_.showFrontHp(side, hp, s.hpBar[side]);
}

// Moves the front bar by `points` HP (positive grows it).
static void moveBar(BattleState& s, int side, int points) {
    // Side 2's bar keeps its right edge fixed, so growing it moves the left edge left and the sign
    // flips.
    if (side == kPlayer)
        s.hpBar[side] += points * s.hpBarStep[side];
    else
        s.hpBar[side] -= points * s.hpBarStep[side];
}

DamageVerdict Life::announceDamage(int side, int amount, int position, DamageType type, EventCause cause) {
    // A script's command may announce a damage of its own while this one is pending: each
    // announcement keeps its own verdict.
    DamageVerdict verdict{false, false, side, position, type, amount};
    // The verdict is the pending damage only while scope lives, that is, for the raise; the target
    // side goes out negated.
    PendingScope scope(raiser_.pending().damage, verdict);
    raiser_.raise(PhaseEvent::DamagePending, side, RunMode::BothLit, {-side, position, type, amount, cause.side, cause.source});
    // An amount written without marking the verdict changed is put back.
    if (!verdict.changed) verdict.amount = amount;
    return verdict;
}

// A front fall zeroes every figure and empties the bar. A fallen back character with no name label
// shows -hpMax on its panel and label, and a named one shows 0.
void Life::fallDisplays(int side, int slot, int position) {
    BattleState& s = state_;
    s.hp[side][slot] = 0;
    if (position == 1) {
        s.cardPanelHp[side][slot] = 0;
        s.hpLabel[side][slot] = 0;
        s.frontHpNumber[side] = 0;
        // The empty bar: the computer's returns to the same place the set-up measures from.
        s.hpBar[side] = hpBarEmpty(side);
        view_.showFrontHp(side, 0, s.hpBar[side]);
    } else if (s.nameLabel[side][slot].empty()) {
        s.cardPanelHp[side][slot] = -s.hpMax[side][slot];
        s.hpLabel[side][slot] = -s.hpMax[side][slot];
    } else {
        s.cardPanelHp[side][slot] = 0;
        s.hpLabel[side][slot] = 0;
    }
    view_.showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
    // The sum is taken as long long so it cannot overflow before clamp16 saturates it at 32767.
    s.handLimit[side] = clamp16(s.handLimit[side] + 1LL);
}

// Only a living target and a positive amount count. At the front, n below hp lowers every figure
// by n and moves the bar n steps (hp 60, n 15 gives 45). A hit of at least hp reports hp, not n,
// as the damage and falls. Back positions show no message and play no sound.
void Life::damageStep(int side, int n, int position) {
    BattleState& s = state_;
    checkTarget(side, position);
    const int slot = s.slotAt(side, position);
    const int hp = s.hp[side][slot];
    if (hp < 1 || n < 1) return;
    if (position == 1) {
        if (n < hp) {
            view_.showMessage(damageMessage(side, n));
            s.cardPanelHp[side][slot] = hp - n;
            s.hpLabel[side][slot] -= n;
            s.hp[side][slot] = hp - n;
            s.frontHpNumber[side] -= n;
            moveBar(s, side, -n);
            view_.showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
            view_.showFrontHp(side, s.frontHpNumber[side], s.hpBar[side]);
        } else {
            view_.showMessage(damageMessage(side, hp));
            fallDisplays(side, slot, 1);
        }
        hitSound();
        return;
    }
    if (n < hp) {
        // The label is lowered rather than set to hp, so a hidden character's label, kept as hp
        // minus max, keeps that offset; the panel copies it.
        s.hpLabel[side][slot] -= n;
        s.cardPanelHp[side][slot] = s.hpLabel[side][slot];
        s.hp[side][slot] = hp - n;
        view_.showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
    } else {
        fallDisplays(side, slot, position);
    }
}

// Distance 1 plays the short hit and 2 or more the far one; a lower distance plays nothing.
void Life::hitSound() {
    if (state_.battleDistance == 1) view_.playSound(Sound::HitShort);
    else if (state_.battleDistance >= 2) view_.playSound(Sound::HitFar);
}

// A non-positive amount raises no event. A position below 1 is checked as position 1, announced,
// and then deals nothing, whether announced or not.
void Life::damage(int side, int amount, int position, Announce announce, EventCause cause) {
    if (amount <= 0) return;
    checkAnnounced(side, position);
    if (announce == Announce::Yes) {
        const DamageVerdict verdict = announceDamage(side, amount, position, kDirectDamage, cause);
        if (verdict.cancelled) return;
        amount = verdict.amount;
    }
    if (position < 1) return;
    damageStep(side, amount, position);
}

void Life::battleDamage(int side, int amount) {
    if (amount <= 0) return;
    checkTarget(side, 1);
    const DamageVerdict verdict = announceDamage(side, amount, 1, kBattleDamage, {});
    if (verdict.cancelled) return;
    damageStep(side, verdict.amount, 1);
}

// Unlike damage, the event is raised even for an amount of 0 or less. A living target then gains
// at most its missing HP: at 90 of 100, a heal of 25 restores 10, and at full HP nothing changes.
void Life::heal(int side, int n, int position, EventCause cause) {
    BattleState& s = state_;
    checkAnnounced(side, position);
    HealVerdict verdict{false, false, n};
    {
        PendingScope scope(raiser_.pending().heal, verdict);
        raiser_.raise(PhaseEvent::HealPending, side, RunMode::BothLit, {-side, position, n, cause.side, cause.source});
    }
    if (verdict.changed) n = verdict.amount;
    if (verdict.cancelled || position < 1) return;

    const int slot = s.slotAt(side, position);
    const int hp = s.hp[side][slot];
    const int max = s.hpMax[side][slot];
    const int missing = max - hp;
    if (hp < 1 || n < 1) return;
    if (position == 1) {
        int restored = n;
        if (n > missing) {
            if (missing < 1) return;
            restored = missing;
        }
        view_.showMessage(healMessage(side, restored));
        moveBar(s, side, restored);
        s.hp[side][slot] = hp + restored;
        s.cardPanelHp[side][slot] = s.hp[side][slot];
        s.hpLabel[side][slot] = s.hp[side][slot];
        s.frontHpNumber[side] = s.hp[side][slot];
        view_.showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
        view_.showFrontHp(side, s.frontHpNumber[side], s.hpBar[side]);
        return;
    }
    // On the computer's side the label rises by n, keeping a hidden character's offset. A heal
    // past the maximum shows 0 for a hidden character and the maximum for a named one; the
    // player's figures just follow hp.
    if (side == kPlayer) {
        if (n <= missing) {
            s.hp[side][slot] = hp + n;
        } else {
            if (missing < 1) return;
            s.hp[side][slot] = max;
        }
        s.cardPanelHp[side][slot] = s.hp[side][slot];
        s.hpLabel[side][slot] = s.hp[side][slot];
    } else if (n <= missing) {
        s.hp[side][slot] = hp + n;
        s.hpLabel[side][slot] += n;
        s.cardPanelHp[side][slot] = s.hp[side][slot];
    } else {
        s.hp[side][slot] = max;
        const bool hidden = s.nameLabel[side][slot].empty();
        s.cardPanelHp[side][slot] = hidden ? 0 : max;
        s.hpLabel[side][slot] = hidden ? 0 : max;
    }
    view_.showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
}

// Announced as lethal damage of exactly the remaining HP; a changed verdict is not applied here.
void Life::kill(int side, int position, EventCause cause) {
    BattleState& s = state_;
    checkTarget(side, position);
    const int slot = s.slotAt(side, position);
    const int hp = s.hp[side][slot];
    // A character that has already fallen cannot fall again (no second fall, no extra card).
    if (hp < 1) return;
    const DamageVerdict verdict = announceDamage(side, hp, position, kLethalDamage, cause);
    // A kill a script changed has become a damage, dealt by the script itself.
    if (verdict.cancelled || verdict.changed) return;
    if (position == 1) {
        view_.showMessage(damageMessage(side, hp));
        fallDisplays(side, slot, 1);
        hitSound();
    } else {
        fallDisplays(side, slot, position);
    }
}

// Only a fallen character, with hp 0 or less, revives, and to 1 HP. The front bar is rebuilt from
// empty plus one step, and a hidden back character shows 1 - hpMax.
void Life::resurrect(int side, int position) {
    BattleState& s = state_;
    checkTarget(side, position);
    const int slot = s.slotAt(side, position);
    if (s.hp[side][slot] > 0) return;
    // A reacting script may revive another character: each revival keeps its own veto.
    Veto veto;
    {
        PendingScope scope(raiser_.pending().resurrect, veto);
        raiser_.raise(PhaseEvent::ResurrectPending, side, RunMode::BothLit);
    }
    if (veto.cancelled) return;
    s.hp[side][slot] = 1;
    if (position == 1) {
        s.cardPanelHp[side][slot] = 1;
        s.hpLabel[side][slot] = 1;
        s.frontHpNumber[side] = 1;
        s.hpBar[side] = hpBarEmpty(side);
        moveBar(s, side, 1);
        view_.showFrontHp(side, 1, s.hpBar[side]);
    } else {
        const int shown = s.nameLabel[side][slot].empty() ? 1 - s.hpMax[side][slot] : 1;
        s.cardPanelHp[side][slot] = shown;
        s.hpLabel[side][slot] = shown;
    }
    view_.showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
}

}  // namespace quorvel::battle
