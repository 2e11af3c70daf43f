#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

namespace quorvel {

// The pictures read from files that the window holds, decoded. A picture is read no larger than
// the box it is drawn into (a picture drawn at its own size is read whole), and one file read at
// one size is decoded once for every control that shows it. Together they stay within a budget,
// weighed at the size they are held: before anything is decoded from the size the file's header
// gives, and after the decoding from what it produced, so a header that lies takes no more. A
// picture that would take what the window holds past the budget is not held. Its place stays
// blank and whoever shows it names it, as a missing picture is named (noteUnshownPicture).
class PictureMemory {
public:
    // What the pictures the window holds may take together, 4 bytes a pixel at the size held.
    static constexpr std::int64_t kBudgetBytes = 128LL * 1024 * 1024;
    // The part of the budget kept for the game's own pictures (isGamePicture): the pictures that
    // character files, scripts and the player name take the rest, so they never blank the board,
    // the dice or the cards. The game's own hold some 14 MB at most, every page and window of the
    // game having been shown.
    static constexpr std::int64_t kGameReserveBytes = 32LL * 1024 * 1024;
    static constexpr std::int64_t kDataBudgetBytes = kBudgetBytes - kGameReserveBytes;
    // What decoding one picture may allocate, in MB, while it is read: JPEG and PNG decode scaled,
    // but a format that cannot (GIF, BMP) decodes whole, then is scaled to the size held. A file may
    // take no more than its header's size needs (8 bytes a pixel at most, for 16-bit colour), and
    // none more than this, a guard against absurd files only: an 8000 × 6000 BMP takes 192 MB.
    static constexpr int kReadingLimitMB = 512;

    // The picture at `path`, read no larger than `box` when one is given (it is drawn stretched
    // into that box); null when it cannot be read or does not fit the budget. `own`, when given,
    // is told the size the file's header gives. A file that could not be read is not read again
    // until it changes.
    static QImage read(const QString& path, QSize box = {}, QSize* own = nullptr);
    // The size the file at `path` gives in its header, for a control that takes its shape from it
    // before it reads it; invalid when it gives none, or could not be read.
    static QSize headerSize(const QString& path);

    // Why the last reading of the file at `path` gave no picture, when the reason is not that the
    // file is missing or broken.
    struct Refusal {
        enum class Why { None, PastBudget, PastReadingLimit };
        Why why = Why::None;
        // PastBudget: the size it would be held at; PastReadingLimit: the size its header gives.
        QSize size;
        // The budget it would pass (kDataBudgetBytes or kBudgetBytes), or what its decoding may take.
        std::int64_t limitBytes = 0;
    };
    static Refusal refusal(const QString& path);

    // True for a file of the game's own pictures: one in a folder `gif/system` (or below it) or
    // `card`, the folders the board, the dice, the strip and the cards are drawn from.
    static bool isGamePicture(const QString& path);
    // What the pictures the window holds now take; `gameOnly`: of those, the game's own.
    static std::int64_t heldBytes(bool gameOnly = false);
};

}  // namespace quorvel
