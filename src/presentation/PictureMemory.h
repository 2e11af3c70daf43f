#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

namespace quorvel {

// The pictures read from files that the window holds, decoded. A picture is read no larger than
// the box it is drawn into (a picture drawn at its own size is read whole), and one file read at
// one size is decoded once for every control that shows it. Together they stay within a budget:
// the size a picture's header gives is weighed before anything is decoded, and a picture whose
// reading would take what the window holds past the budget is not read. Its place stays blank and
// whoever shows it names it, as a missing picture is named (noteUnshownPicture).
class PictureMemory {
public:
    // What the pictures the window holds may take together. The game's own board holds some
    // 5 MB of them, and a match's data pictures, each read at the size it is drawn, some tens.
    static constexpr std::int64_t kBudgetBytes = 128LL * 1024 * 1024;
    // A picture of w × h pixels takes 4 w h bytes decoded, and up to twice that while it is read
    // (decoded whole, then scaled or converted); the whole of that must fit.
    static std::int64_t readingBytes(QSize size) { return 8LL * size.width() * size.height(); }

    // The picture at `path`, read no larger than `box` when one is given (it is drawn stretched
    // into that box); null when it cannot be read or does not fit the budget. `own`, when given,
    // is told the size the file's header gives.
    static QImage read(const QString& path, QSize box = {}, QSize* own = nullptr);
    // The size the file at `path` gives in its header (nothing is decoded); invalid when it gives
    // none.
    static QSize headerSize(const QString& path);
    // The size the file at `path` gives in its header when its last reading did not fit the
    // budget; an invalid size when it did, or was never read.
    static QSize refusedSize(const QString& path);
    // What the pictures the window holds now take.
    static std::int64_t heldBytes();
};

}  // namespace quorvel
