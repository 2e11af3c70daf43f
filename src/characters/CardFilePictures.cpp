/*
 * Lists the pictures a slot's card file names, in the fixed order of kKeys, each with an origin
 * naming the key, the card file and its line, so a missing picture can be reported where it was
 * set.
 */
#include "characters/CardFilePictures.h"

#include "characters/CharacterRecords.h"

namespace quorvel {

std::vector<NamedPicture> cardFilePictures(const CharacterRecords& records, int side, int slot) {
    struct Key {
        const char* name;
        PersonCell cell;
    };
    static constexpr Key kKeys[] = {{"cardjpg", cell::cardjpg},
                                    {"personmini", cell::personmini},
                                    {"personsmalldown", cell::personsmalldown},
                                    {"personf", cell::personf},
                                    {"personbig", cell::personbig}};
    std::vector<NamedPicture> pictures;
    const std::string file = records.slotFile(side, slot).string();
    for (const Key& key : kKeys) {
        const std::string& path = records.personInfo().at(side, slot, key.cell);
        // A key the file left empty names no picture and is skipped.
        if (path.empty()) continue;
        std::string origin = key.name;
        // Without a file name the origin is the key alone; a line of 0 leaves out the ", line"
        // part.
        if (!file.empty()) {
            origin += " in " + file;
            if (const std::size_t line = records.slotPictureLine(side, slot, key.cell))
                origin += ", line " + std::to_string(line);
        }
        pictures.push_back({path, std::move(origin)});
    }
    return pictures;
}

}  // namespace quorvel
