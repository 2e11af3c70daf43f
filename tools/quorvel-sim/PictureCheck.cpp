/*
 * Checks the data paths of pictures against the game folder, noting a missing one through note_
 * when named_ lets it through. checkSeated feeds each seated character's card-file pictures
 * through check.
 */
#include "PictureCheck.h"

#include "characters/CardFilePictures.h"

namespace quorvel::sim {

void PictureCheck::check(std::string_view dataPath, std::string_view origin) {
    // At kMostLooked paths the whole set is emptied, so earlier paths are looked at again.
    if (looked_.size() >= kMostLooked) looked_.clear();
    // A path already looked at returns here, even when it was missing.
    if (!looked_.emplace(dataPath).second) return;
    const std::string line = PictureNotes::problem(folder_, dataPath, origin);
    if (line.empty()) return;
    const auto file = folder_.resolve(dataPath);
    if (named_.first(file ? file->string() : std::string(dataPath))) note_(line);
}

void PictureCheck::checkSeated(const CharacterRecords& records, const battle::TeamSetup& teams) {
    for (int side = 1; side <= 2; ++side) {
        const std::size_t seated = (side == 1 ? teams.us : teams.com).size();
        // At most three slots per side, and no more than that side's team holds.
        for (int slot = 1; slot <= static_cast<int>(seated) && slot <= 3; ++slot)
            for (const NamedPicture& picture : cardFilePictures(records, side, slot))
                check(picture.dataPath, picture.origin);
    }
}

}  // namespace quorvel::sim
