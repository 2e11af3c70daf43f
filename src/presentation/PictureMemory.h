#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

#include "pictures/PictureRead.h"

namespace quorvel {

// The pictures read from files that the window holds, decoded, and the reader threads that read
// them: nothing on the window's thread waits for a picture. A picture is read no larger than the
// box it is drawn into (a picture drawn at its own size is read whole), and one file read at one
// size is decoded once for every control that shows it, asked for at once or later. Each reading's
// whole cost is reckoned from the file's header before a byte of it is decoded (PictureRead.h):
// one past the reading bound is refused, and the readings that run at once share that bound. The
// pictures held stay within a budget, weighed at the size they are held: before anything is
// decoded from the size the decoder makes, and after the decoding from what it produced, so a
// header that lies takes no more, then or at any later showing. A picture that would take what the
// window holds past the budget is not held. Its place stays blank and whoever shows it names it,
// as a missing picture is named (noteUnshownPicture).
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
    // The reader threads: a picture that takes long to read leaves the other for the rest.
    static constexpr int kReaders = 2;

    // A picture as it arrives: null when it cannot be shown (refusal() says why), with the size
    // the file's header gives.
    struct Picture {
        QImage image;
        QSize own;
    };
    using Arrived = std::function<void(const Picture&)>;

    // Asks for the picture at `path`, read no larger than `box` when one is given (it is drawn
    // stretched into that box). `arrived` runs on the window's thread, once: at once when the
    // window holds the picture at that size, or knows it cannot show it (no such file, one that
    // could not be read and has not changed since, one past the budget that still does not fit);
    // else when a reader thread has read it. It never runs once `context` (when one is given) is
    // gone.
    static void ask(const QString& path, QSize box, QObject* context, Arrived arrived);

    // Asks for the size of the picture at `path` as its header gives it, for a control that takes
    // its shape from it before it asks for the picture: `arrived` hears it (invalid when the file
    // gives none) as ask answers, from what the window holds or from the header read on a reader
    // thread.
    static void askSize(const QString& path, QObject* context, std::function<void(QSize)> arrived);

    // While on, every ask waits for its reading and answers before it returns (the board's moments
    // in virtual time and its screenshots, which must show what they were asked, and the tests that
    // look at what a control shows). The reading still runs on a reader thread, within its bounds.
    static void setWaitingForReadings(bool on);
    static bool waitingForReadings();

    // While one lives the reader threads start no decoding: a reading asked for stays under way.
    // For tests that look at what the window does while a picture is read.
    class ReadersHeld {
    public:
        ReadersHeld();
        ~ReadersHeld();
        ReadersHeld(const ReadersHeld&) = delete;
        ReadersHeld& operator=(const ReadersHeld&) = delete;
    };
    // How many readings are under way, asked for and not yet answered.
    static int readingsUnderWay();

    // Why the last reading of the file at `path` gave no picture, when the reason is not that the
    // file is missing or broken.
    struct Refusal {
        enum class Why { None, NoPictureFile, CutShort, PastBudget, PastReadingLimit };
        Why why = Why::None;
        // CutShort and PastReadingLimit: the size its header gives; PastBudget: the size it would
        // be held at.
        QSize size;
        // PastBudget: the budget it would pass (kDataBudgetBytes or kBudgetBytes); PastReadingLimit:
        // what its reading may take; CutShort: the file's bytes.
        std::int64_t limitBytes = 0;
    };
    static Refusal refusal(const QString& path);

    // A game folder (an AppFolder's root): its pictures under `gif/system` and `card/` at its top
    // are the game's own.
    static void addGameFolder(const QString& root);
    // True for a file of the game's own pictures: under the `gif/system` or the `card` folder at the
    // top of a game folder, the folders the board, the dice, the strip and the cards are drawn from.
    static bool isGamePicture(const QString& path);
    // What the pictures the window holds now take; `gameOnly`: of those, the game's own.
    static std::int64_t heldBytes(bool gameOnly = false);
};

}  // namespace quorvel
