#pragma once

#include <memory>

#include "platform/Audio.h"

namespace quorvel {

// The sound system of the program: Qt Multimedia players. A machine without a sound device, or a
// file that cannot be decoded, plays silently: Qt reports the error to the player, and nobody asks.
class QtAudio : public Audio {
public:
    std::unique_ptr<AudioChannel> createChannel() override;

    // Qt's linear volume (0..1) for an attenuation in hundredths of a decibel.
    static float linearVolume(int centiDecibels);
};

}  // namespace quorvel
