#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "battle/Battle.h"
#include "platform/AppFolder.h"
#include "platform/PictureNotes.h"

namespace quorvel {
class PersonInfo;
}

namespace quorvel::sim {

// The pictures a battle without a screen would show, checked against the game's folder: each one
// that is not there is named once, as the game's window names it, through `note` (standard error
// and the trace).
class PictureCheck {
public:
    PictureCheck(AppFolder folder, std::function<void(const std::string&)> note)
        : folder_(std::move(folder)), note_(std::move(note)) {}

    void check(std::string_view dataPath);
    // What the window shows of the seated characters from their records: each one's card picture,
    // figure and shadow, strip figure and portrait.
    void checkSeated(const PersonInfo& info, const battle::TeamSetup& teams);

private:
    AppFolder folder_;
    std::function<void(const std::string&)> note_;
    PictureNotes named_;
};

}  // namespace quorvel::sim
