#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace quorvel {

// A recording sound system for tests: every call is written to a shared log, and time is what the
// test says it is.
class RecordingAudio : public Audio {
public:
    struct Channel : AudioChannel {
        explicit Channel(RecordingAudio& owner, int number) : owner(owner), number(number) {}
        bool load(const std::filesystem::path& file) override;
        bool playable() const override { return !file.empty(); }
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
