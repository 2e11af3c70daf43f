#include "scripting/CompiledScripts.h"

#include <chrono>
#include <system_error>

#include "scripting/ScriptCatalogue.h"

namespace quorvel::scripting {

namespace fs = std::filesystem;

namespace {

// The coarsest modification time a game folder may sit on (FAT and exFAT keep 2 s).
constexpr auto kTimeTick = std::chrono::seconds(2);

}  // namespace

const CompiledScripts::Script& CompiledScripts::load(const fs::path& path) {
    // Taken before the file is looked at, so that a write during the read counts as younger.
    const fs::file_time_type checked = fs::file_time_type::clock::now();
    std::error_code sizeError, timeError;
    const std::uintmax_t size = fs::file_size(path, sizeError);
    const fs::file_time_type time = fs::last_write_time(path, timeError);
    const bool known = !sizeError && !timeError;
    if (known) {
        const auto found = files_.find(path.string());
        if (found != files_.end()) {
            const Entry& entry = found->second;
            // A file written within a tick of its read may have changed since under the same time.
            const bool settled = entry.checked - entry.time > kTimeTick;
            if (settled && entry.size == size && entry.time == time) return entry.script;
        }
    }
    Script script;
    const std::string text = ScriptCatalogue::readScriptText(path, &script.strayBytes);
    if (!text.empty()) {
        try {
            script.program = vbs::Program::Compile(text);
        } catch (const vbs::ScriptError& e) {
            script.error = e;
        }
    }
    // A file whose size or time cannot be told is read again at every load.
    if (!known) {
        unknown_ = std::move(script);
        return unknown_;
    }
    Entry& entry = files_[path.string()];
    entry = {size, time, checked, std::move(script)};
    return entry.script;
}

}  // namespace quorvel::scripting
