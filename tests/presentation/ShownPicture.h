#pragma once

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"
#include "presentation/DataPicture.h"

namespace quorvel::test {

// Whether a picture control shows the data picture `file` as it would after loading it, at the
// control's own opacity (at 0 it shows nothing).
inline bool shows(const AlphaImage& shown, const AppFolder& folder, const char* file) {
    if (shown.opacity() == 0) return false;
    AlphaImage expected;
    expected.setOpacity(shown.opacity());
    expected.setDisplayMode(shown.displayMode());
    expected.setLoadOptionA(shown.loadOptionA());
    expected.setLoadOptionB(shown.loadOptionB());
    loadDataPicture(expected, folder, file);
    if (!expected.hasPicture()) return false;
    expected.resize(shown.size());
    return shown.hasPicture() && shown.rendered() == expected.rendered();
}

}  // namespace quorvel::test
