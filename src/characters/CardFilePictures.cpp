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
        if (!path.empty()) pictures.push_back({path, std::string(key.name) + (file.empty() ? "" : " in " + file)});
    }
    return pictures;
}

}  // namespace quorvel
