#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "battle/Battle.h"
#include "platform/AppFolder.h"
#include "platform/PictureNotes.h"

namespace quorvel {
class CharacterRecords;
}

namespace quorvel::sim {

// The pictures a battle without a screen would show, checked against the game's folder: each one
// that is not there is named once, as the game's window names it, through `note` (standard error
// and the trace).
class PictureCheck {
public:
    PictureCheck(AppFolder folder, std::function<void(const std::string&)> note)
        : folder_(std::move(folder)), note_(std::move(note)) {}

    // `origin` says what named the picture, where that is known.
    void check(std::string_view dataPath, std::string_view origin = {});
    // What the window shows of the seated characters from their card files: each one's card
    // picture, figure and shadow, strip figure and portrait, named with its key and file.
    void checkSeated(const CharacterRecords& records, const battle::TeamSetup& teams);

private:
    AppFolder folder_;
    std::function<void(const std::string&)> note_;
    PictureNotes named_;
    // The data paths looked at already: the portrait is named again at every fight, and a path is
    // resolved on the disk once. A script that makes its paths anew fills it: it starts again then.
    std::unordered_set<std::string> looked_;
    static constexpr std::size_t kMostLooked = 16384;
};

}  // namespace quorvel::sim
