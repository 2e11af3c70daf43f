#include "scripting/CompiledScripts.h"

#include <system_error>

#include "scripting/ScriptCatalogue.h"

namespace quorvel::scripting {

namespace fs = std::filesystem;

const CompiledScripts::Script& CompiledScripts::load(const fs::path& path) {
    std::error_code sizeError, timeError;
    const std::uintmax_t size = fs::file_size(path, sizeError);
    const fs::file_time_type time = fs::last_write_time(path, timeError);
    const bool known = !sizeError && !timeError;
    if (known) {
        const auto found = files_.find(path.string());
        if (found != files_.end() && found->second.size == size && found->second.time == time)
            return found->second.script;
    }
    const std::string text = ScriptCatalogue::readScriptText(path);
    Script script;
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
    entry = {size, time, std::move(script)};
    return entry.script;
}

}  // namespace quorvel::scripting
