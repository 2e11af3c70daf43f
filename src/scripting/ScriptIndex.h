#pragma once

namespace quorvel::scripting {

// The number of a script's engine: 1..24 active skills, 25..48 passive skills, 49..54 the actual status of each
// character, 55 and up the buffs.
inline constexpr int kActiveEngines = 24;
inline constexpr int kPassiveEnginesEnd = 48;
inline constexpr int kStatusEnginesEnd = 54;

inline int activeEngineIndex(int side, int slot, int skill) { return (side - 1) * 12 + (slot - 1) * 4 + skill; }
inline int passiveEngineIndex(int side, int slot, int skill) {
    return kActiveEngines + (side - 1) * 12 + (slot - 1) * 4 + (skill - 4);
}
inline int statusEngineIndex(int side, int slot) { return kPassiveEnginesEnd + (side - 1) * 3 + slot; }
inline int buffEngineIndex(int k) { return kStatusEnginesEnd + k; }

// The kinds of script, numbered as the scripts see the kind of a damage's or a heal's cause and
// of a totals formula's source.
enum class ScriptKind { None = 0, ActiveSkill = 1, PassiveSkill = 2, Buff = 3, ActualStatus = 4 };

// A script of a character: one of its skills, one of its buffs or its actual status. It names the
// script that is asked whether it listens and the one that issued a command list.
struct ScriptId {
    ScriptKind kind = ScriptKind::None;
    int side = 0;   // the character's side, 1 or 2
    int slot = 0;   // the character's record, 1 to 3
    int skill = 0;  // a skill's number: 1 to 4 active, 5 to 8 passive
    int buff = 0;   // a buff's file among the catalogue's; 0: every file with the buff's identifier

    static ScriptId active(int side, int slot, int skill) { return {ScriptKind::ActiveSkill, side, slot, skill, 0}; }
    static ScriptId passive(int side, int slot, int skill) { return {ScriptKind::PassiveSkill, side, slot, skill, 0}; }
    static ScriptId ofBuff(int side, int slot, int buff) { return {ScriptKind::Buff, side, slot, 0, buff}; }
    static ScriptId status(int side, int slot) { return {ScriptKind::ActualStatus, side, slot, 0, 0}; }

    bool isSkill() const { return kind == ScriptKind::ActiveSkill || kind == ScriptKind::PassiveSkill; }
    // The engine that runs it; 0 for none.
    int engine() const {
        switch (kind) {
            case ScriptKind::ActiveSkill:
                return activeEngineIndex(side, slot, skill);
            case ScriptKind::PassiveSkill:
                return passiveEngineIndex(side, slot, skill);
            case ScriptKind::Buff:
                return buff < 1 ? 0 : buffEngineIndex(buff);
            case ScriptKind::ActualStatus:
                return statusEngineIndex(side, slot);
            case ScriptKind::None:
                break;
        }
        return 0;
    }
    bool operator==(const ScriptId&) const = default;
};

// The deepest command frame whose scripts still run.
inline constexpr int kMaxFrameDepth = 10;

}  // namespace quorvel::scripting
