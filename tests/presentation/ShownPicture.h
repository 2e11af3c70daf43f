#pragma once

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"
#include "presentation/DataPicture.h"

namespace quorvel::test {

// Whether a picture control shows the data picture `file` as it would after loading it.
inline bool shows(const AlphaImage& shown, const AppFolder& folder, const char* file) {
    AlphaImage expected;
    expected.setDisplayMode(shown.displayMode());
    expected.setLoadOptionA(shown.loadOptionA());
    expected.setLoadOptionB(shown.loadOptionB());
    if (!loadDataPicture(expected, folder, file)) return false;
    expected.resize(shown.size());
    return shown.hasPicture() && shown.rendered() == expected.rendered();
}

}  // namespace quorvel::test
