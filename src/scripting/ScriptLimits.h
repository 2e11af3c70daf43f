#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace quorvel::scripting {

// What the scripts of one match may cost. The game's own scripts take kilobytes and a handful of
// procedures each; these bounds stop a hostile or broken data folder long before it troubles the
// machine, with error 7 "Out of memory" in the usual script report.

// Memory all of a match's script engines may hold together (texts, arrays, objects, compiled code,
// call frames), besides each engine's own limit: a match has 54 engines and one per buff file.
inline constexpr std::size_t kMatchScriptMemoryBytes = 384u * 1024 * 1024;
// Largest script file that is loaded; the report names the file.
inline constexpr std::size_t kMaxScriptFileBytes = 1024u * 1024;
// Most procedures one script file may define; the report names the file.
inline constexpr std::size_t kMaxScriptProcedures = 1000;

// The most the game keeps of a text a script hands it, outside the scripts' memory: a message, an
// answer to main(n) (names, events, card-back texts, a buff's icon, a status's text), a picture
// path. A longer text keeps its first that many characters and ends in kCutMark (ScriptTexts.h); a
// trace line shows a command's arguments as far. The message log keeps thousands of messages, and
// every script run reads the kept texts, so each must stay small. The text a skill keeps
// (AtkingInformationRecord) is kept whole and counted against the match's script memory instead.
inline constexpr std::size_t kMaxScriptTextCharacters = 1000;

// The most commands refused for what their lists wrote that a match tells on standard error (each
// script, event, command and reason once): a list that makes its names anew at every run would
// otherwise fill it. Far above what a match of the game's characters or an author's mistakes come to.
inline constexpr std::size_t kMostMistakesTold = 256;

// How often the bounds of time are looked at (the clock read costs about as much as passing over a
// command, or a good part of a question whose answer is kept): every so many commands of a list
// being read (a power of two), and every so many questions asked at a chain's events.
inline constexpr int kCommandsPerClockRead = 1024;
inline constexpr int kChainRunsPerLook = 64;
// How often the window looks at its events while scripts work on its thread (RunLookIn), in real
// time: well within the second that its close box may take to answer.
inline constexpr std::chrono::milliseconds kLookInEvery{100};

// What one run the battle starts may cause in all, its nested events with their runs, lists and
// waits for the screen included (ScriptChain.h). Far above what the game's characters and any
// plausible one reach; a fan-out of nested events reaches them in seconds.
// Scripts asked (main(1), main(2)) and run at the chain's events.
inline constexpr long long kMaxChainRuns = 200000;
// The time its waits for the screen (a card's slide, a cut-in, dice) take on the battle's clock,
// however many: a hand of 36 discarded and drawn again card by card waits 108 times, 36 seconds;
// dice rolls each raising the next ran ten minutes in one chain of a generated game folder.
inline constexpr std::int64_t kMaxChainScreenMs = 30LL * 60 * 1000;
// Time spent, in scripts' time-outs, the waits for the screen aside.
inline constexpr int kMaxChainTimeOuts = 6;

// What one decision of the computer may cost (DecisionTally): it asks its front character's
// active skills about every way of playing its cards it weighs, and a skill may compute for up to
// its time-out at each question. Of 1,520 battles of the game's characters at plan size 14 (brawls
// of 14 to 30, challenges of 30), the heaviest decision made 516,597 questions and runs (0.7 s in
// a Release build) and the longest took 1.1 s (401,796 runs); four skills whose answers are never
// kept make some 750,000 runs in a decision.
// Questions and runs of the skills it asks (main(1), main(2), the question, the totals).
inline constexpr long long kMaxDecisionRuns = 10000000;
// Time from the decision's start to its last run, in scripts' time-outs.
inline constexpr int kMaxDecisionTimeOuts = 6;

}  // namespace quorvel::scripting
