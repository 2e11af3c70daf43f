#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// A recording sound system for tests: every call is written to a shared log, and time is what the
// test says it is.
class RecordingAudio : public Audio {
public:
    struct Channel : AudioChannel {
        explicit Channel(RecordingAudio& owner, int number) : owner(owner), number(number) {}
        bool load(const std::filesystem::path& file) override;
        void play() override;
        void stop() override;
        double positionSeconds() const override { return position; }
        double durationSeconds() const override { return duration; }
        void seek(double seconds) override;
        void setAttenuation(int centiDecibels) override;

        RecordingAudio& owner;
        int number;
        std::filesystem::path file;
        bool playing = false;
        double position = 0;
        double duration = 1;
        int attenuation = 0;
    };

    std::unique_ptr<AudioChannel> createChannel() override;

    std::vector<std::string> log;        // "2 load mp3/qvse06.mp3", "2 play", "2 volume -2200", ...
    std::vector<Channel*> channels;      // in creation order; owned by their players
    bool failLoads = false;              // every load fails, as on a machine without sound
};

}  // namespace quorvel
