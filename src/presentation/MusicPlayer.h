#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/Audio.h"
#include "platform/Scheduler.h"

namespace quorvel {

// One player of the game's sounds: one file at a time, optional loop, volume 0..100 and mute. The
// volume reaches the sound system as an attenuation (see attenuationFor). The end of a file is
// noticed by a one-second watch, so a loop restarts up to a second after the end; a player whose
// file cannot be heard (none, a broken one, no sound on the machine) keeps no watch.
class MusicPlayer {
public:
    static constexpr int kWatchIntervalMs = 1000;
    static constexpr int kSilence = -10000;

    MusicPlayer(Audio& audio, Scheduler& scheduler);

    // Loads a file in place of the current one (which stops with it). Does not start playing. A
    // file that cannot be played leaves the player silent; nothing is raised.
    void setFilepath(const std::filesystem::path& file);
    const std::filesystem::path& filepath() const { return filepath_; }

    void setLoop(bool loop) { loop_ = loop; }
    bool isLoop() const { return loop_; }

    void setMute(bool mute);
    bool mute() const { return mute_; }

    void setVolume(int volume);
    int volume() const { return volume_; }

    void musicPlay();
    void musicStop();
    void adjustVolume();

    bool isPlaying() const { return playing_; }
    bool watchOn() const { return watch_.isEnabled(); }

    // Hundredths of a decibel for a volume: 0 at 100, -4000 at 0, silence when muted.
    static int attenuationFor(int volume, bool mute);

private:
    void watchTick();

    std::unique_ptr<AudioChannel> channel_;
    ScopedTimer watch_;
    std::filesystem::path filepath_;
    bool loop_ = false;
    bool mute_ = false;
    std::int16_t volume_ = 0;
    bool playing_ = false;
    bool loaded_ = false;
};

}  // namespace quorvel
