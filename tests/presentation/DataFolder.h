#pragma once

#include "platform/AppFolder.h"

namespace quorvel::test {

// The game's own data folder of the source tree: the widgets' pictures and the sample characters.
inline const AppFolder& gameData() {
    static const AppFolder folder{std::filesystem::path(QUORVEL_SOURCE_DIR) / "data"};
    return folder;
}

}  // namespace quorvel::test
