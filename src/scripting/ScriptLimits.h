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

// How often a list being read looks at its run's time-out (the clock read costs about as much as
// passing over a command): every so many commands (a power of two).
inline constexpr int kCommandsPerClockRead = 1024;
// How often the window looks at its events while scripts work on its thread (RunLookIn), in real
// time: well within the second that its close box may take to answer.
inline constexpr std::chrono::milliseconds kLookInEvery{100};

// No bound of ours is measured in real time: only a run's own time-out is. What a chain and a
// decision may cause is counted (runs and questions, the battle's clock), so that a battle ends the
// same on every machine, however slow the machine or the scripts; a long thinker or a long chain of
// runs each within its time-out plays on, as the window stays responsive meanwhile.

// What one run the battle starts may cause in all, its nested events with their runs, lists and
// waits for the screen included (ScriptChain.h). The game's characters reach 167 runs and questions
// (the traced corpus, and brawls of 14 to 30 at plan size 14); a 3v3 match whose 48 skills and a
// buff listen to every event, one list there giving 36 buffs and 36 wounds, reaches 5,724; a list
// raising its own event twice over, ten deep, a thousand with one listener. A fan-out of nested
// events reaches the bound in seconds.
// Scripts asked (main(1), main(2)) and run at the chain's events.
inline constexpr long long kMaxChainRuns = 200000;
// The time its waits for the screen (a card's slide, a cut-in, dice) take on the battle's clock,
// however many: a hand of 36 discarded and drawn again card by card waits 108 times, 36 seconds;
// dice rolls each raising the next ran ten minutes in one chain of a generated game folder.
inline constexpr std::int64_t kMaxChainScreenMs = 30LL * 60 * 1000;

// What one decision of the computer may ask (DecisionTally): its front character's active skills
// about every way of playing its cards it weighs, so the hand's ways bound it. In the move step the
// movement planner plans the cards kept by each of the 2^m ways of playing its m move cards, at two
// distances: a plan of 14 cards, each with a move face (two each of five kinds, one of a sixth and
// three of a seventh, as the plain deck holds them), weighs 2 × 1,966,080 ways, and four attack
// skills that keep no answer (each asked main(1), main(2), the question and the totals) run 16
// times a way: 62,914,560 runs, the most a decision of the game's cards asks; 14 cards of 14 kinds
// would make at most 2 × 3^14 ways, 153,055,008 runs. Of 150 battles of such skills (brawls of 14
// to 30 and challenges of 30 at plan size 14, three turns) the heaviest decision made 8,847,360;
// of 320 battles of the game's characters at plan size 14, 388,784. The bound stands well above
// them all and ends no decision the game's rules allow: it is there against a fault of ours that
// would ask the skills again and again.
// Questions and runs of the skills it asks (main(1), main(2), the question, the totals).
inline constexpr long long kMaxDecisionRuns = 1000000000;

}  // namespace quorvel::scripting
