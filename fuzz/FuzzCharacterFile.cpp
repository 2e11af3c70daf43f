// Decodes, checks and reads a character file's bytes the way the scan and a level choice do.
#include "FuzzReach.h"
#include "characters/CharacterFile.h"
#include "platform/TextFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    TextFileResult text = decodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!text.ok) return 0;
    const CharacterFile file = parseCharacterText(std::move(text.text));
    const bool usable = !characterFileProblem(file);
    if (usable) fuzzReached();
    const CharacterHeader header = readCharacterHeader(file);
    const std::string menu = header.menuNames.empty() ? std::string() : header.menuNames.front();
    // A broken file is never read further by the game, but the readers must survive it too.
    for (const std::string& level : header.levels) {
        const PersonKeys keys = readPersonKeys(file, menu, level, 1);
        readTalkKeys(file, menu, level);
        if (usable) break;
    }
    if (header.levels.empty()) readPersonKeys(file, menu, "", 2);
    return 0;
}
