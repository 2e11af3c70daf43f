#pragma once

namespace quorvel::scripting {

// The number of a script engine, which also names the script that issued a command list:
// 1..24 active skills, 25..48 passive skills, 49..54 the actual status of each character,
// 55 and up the buffs.
inline constexpr int kActiveEngines = 24;
inline constexpr int kPassiveEnginesEnd = 48;
inline constexpr int kStatusEnginesEnd = 54;

inline int activeEngineIndex(int side, int slot, int skill) { return (side - 1) * 12 + (slot - 1) * 4 + skill; }
inline int passiveEngineIndex(int side, int slot, int skill) {
    return kActiveEngines + (side - 1) * 12 + (slot - 1) * 4 + (skill - 4);
}
inline int statusEngineIndex(int side, int slot) { return kPassiveEnginesEnd + (side - 1) * 3 + slot; }
inline int buffEngineIndex(int k) { return kStatusEnginesEnd + k; }

// The kind and slot of a script (ScriptSource): 1..4 active skill, 5..8 passive skill, 9 buff,
// 10 actual status.
inline constexpr int kSourceBuff = 9;
inline constexpr int kSourceStatus = 10;

// The deepest command frame whose scripts still run.
inline constexpr int kMaxFrameDepth = 10;

}  // namespace quorvel::scripting
