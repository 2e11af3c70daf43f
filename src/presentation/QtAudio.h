#pragma once

#include <memory>

#include "platform/Audio.h"

namespace quorvel {

// The sound system of the program: Qt Multimedia players. A file that cannot be decoded plays
// silently: Qt reports the error to the player, and nobody asks. A machine without any audio
// output is told once, on the terminal, and gets silent channels from then on.
class QtAudio : public Audio {
public:
    static constexpr const char* kNoOutputNotice = "quorvel: no audio output found; the game runs without sound.\n";

    // Looks for an audio output once.
    QtAudio();
    explicit QtAudio(bool outputAvailable);

    std::unique_ptr<AudioChannel> createChannel() override;
    bool silent() const { return silent_; }

    // Qt's linear volume (0..1) for an attenuation in hundredths of a decibel.
    static float linearVolume(int centiDecibels);

private:
    bool silent_;
};

}  // namespace quorvel
