#include "PictureCheck.h"

#include "characters/PersonInfo.h"

namespace quorvel::sim {

void PictureCheck::check(std::string_view dataPath) {
    const std::string line = PictureNotes::problem(folder_, dataPath);
    if (line.empty()) return;
    const auto file = folder_.resolve(dataPath);
    if (named_.first(file ? file->string() : std::string(dataPath))) note_(line);
}

void PictureCheck::checkSeated(const PersonInfo& info, const battle::TeamSetup& teams) {
    for (int side = 1; side <= 2; ++side) {
        const std::size_t seated = (side == 1 ? teams.us : teams.com).size();
        for (int slot = 1; slot <= static_cast<int>(seated) && slot <= 3; ++slot)
            for (const PersonCell& picture :
                 {cell::cardjpg, cell::personmini, cell::personsmalldown, cell::personf, cell::personbig})
                check(info.at(side, slot, picture));
    }
}

}  // namespace quorvel::sim
