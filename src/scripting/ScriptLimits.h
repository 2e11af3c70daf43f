#pragma once

#include <cstddef>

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

}  // namespace quorvel::scripting
