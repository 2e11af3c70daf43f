#pragma once

namespace quorvel {

// The window needs a display. Without one, Qt's platform plugin prints a few lines about plugins
// and ends the program with an abort (status 134), which tells a player neither what is missing
// nor how to give it. Made right before the application object and dropped right after it, this
// holds back what Qt says while the application object is made: when Qt gives up, the program
// says in one line that it needs a display and how to name one, and ends with `kStatus`; when the
// start goes well, what Qt said is handed on as it would have been.
class DisplayNeeded {
public:
    // sysexits' "service unavailable": the display is what is missing.
    static constexpr int kStatus = 69;

    // `program` opens the line the program prints ("quorvel", "quorvel-board").
    explicit DisplayNeeded(const char* program);
    ~DisplayNeeded();
    DisplayNeeded(const DisplayNeeded&) = delete;
    DisplayNeeded& operator=(const DisplayNeeded&) = delete;
};

}  // namespace quorvel
