#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "vbscript/Error.h"
#include "vbscript/Program.h"

namespace quorvel::scripting {

// The script files of a game folder compiled once for all the matches a process plays: every
// match start loads each buff and status file, and each skill file of its characters, and the
// engines of a match take the compiled code instead of compiling the text again. Each engine
// still runs the file's top-level code and keeps its own variables, so nothing of one match or
// engine reaches another.
//
// Authors edit scripts while the window runs: a file whose size or modification time changed
// since it was compiled is read and compiled again, so a match sees the file as it is now. Some
// file systems keep modification times to the 2 s (FAT, exFAT, some network shares): an edit of
// the same length saved within one tick of the read keeps the time it was read with. So the
// size and time are trusted only for a file that was already older than that when it was read;
// a younger one is read and compiled again at every load until a read finds it old enough.
class CompiledScripts {
public:
    // A script file as the last read of it left it: its code, or why it does not compile.
    struct Script {
        std::shared_ptr<const vbs::Program> program;  // none for an empty text
        std::optional<vbs::ScriptError> error;        // the text does not compile
        std::string strayBytes;  // what a note says of bytes Big5 does not have, in comments or strings
        bool empty() const { return !program && !error; }
    };

    // The file's script, compiled anew when the file is new or changed. A file that cannot be
    // read throws as ScriptCatalogue::readScriptText does, at every load: that is not kept.
    const Script& load(const std::filesystem::path& path);

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::filesystem::file_time_type checked;  // when the size and time were taken
        Script script;
    };
    std::unordered_map<std::string, Entry> files_;
    Script unknown_;  // the last file whose size or time could not be told
};

}  // namespace quorvel::scripting
