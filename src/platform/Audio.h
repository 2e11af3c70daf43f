#pragma once

#include <filesystem>
#include <memory>

namespace quorvel {

// One playback channel: what the game asks of the sound system. The window implements it with
// Qt Multimedia; tests record it. Attenuation is in hundredths of a decibel (0 full loudness,
// -10000 silence), as the game computes it.
class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    // Loads a file, replacing (and so stopping) what the channel held. False when the file cannot
    // be played; the channel then plays nothing.
    virtual bool load(const std::filesystem::path& file) = 0;
    // Whether what the channel holds can be heard: false with nothing loaded, after a failed load,
    // once the sound system found the file unplayable, and on a machine without sound.
    virtual bool playable() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual double positionSeconds() const = 0;
    virtual double durationSeconds() const = 0;
    virtual void seek(double seconds) = 0;
    virtual void setAttenuation(int centiDecibels) = 0;
};

// Makes the channels of the game's players.
class Audio {
public:
    virtual ~Audio() = default;
    virtual std::unique_ptr<AudioChannel> createChannel() = 0;
};

}  // namespace quorvel
