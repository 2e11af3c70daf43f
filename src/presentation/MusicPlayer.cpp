#include "presentation/MusicPlayer.h"

#include <algorithm>

namespace quorvel {

MusicPlayer::MusicPlayer(Audio& audio, Scheduler& scheduler)
    : channel_(audio.createChannel()), watch_(scheduler, kWatchIntervalMs, [this] { watchTick(); }) {}

void MusicPlayer::setFilepath(const std::filesystem::path& file) {
    filepath_ = file;
    // A failed load still replaces (and so silences) what the player held.
    channel_->load(file);
    loaded_ = true;
}

void MusicPlayer::setMute(bool mute) {
    mute_ = mute;
    if (playing_) adjustVolume();
}

void MusicPlayer::setVolume(int volume) {
    volume_ = static_cast<std::int16_t>(std::clamp(volume, -32768, 32767));
    if (!mute_ && playing_) adjustVolume();
}

int MusicPlayer::attenuationFor(int volume, bool mute) {
    if (mute) return kSilence;
    // Volumes outside 0..100 are not used; keep the result within what an attenuation can be.
    return std::clamp(volume * 40 - 4000, kSilence, 0);
}

void MusicPlayer::adjustVolume() {
    if (!loaded_) return;
    channel_->setAttenuation(attenuationFor(volume_, mute_));
}

void MusicPlayer::musicPlay() {
    adjustVolume();
    channel_->play();
    playing_ = true;
    // Nothing to watch in what cannot be heard: the player sleeps until it is given a file that can.
    watch_.setEnabled(channel_->playable());
}

void MusicPlayer::musicStop() {
    channel_->stop();
    if (channel_->positionSeconds() > 0) channel_->seek(0);
    playing_ = false;
    watch_.setEnabled(false);
}

void MusicPlayer::watchTick() {
    if (!channel_->playable()) {
        // The sound system gave up on the file: it will never reach its end.
        watch_.setEnabled(false);
        return;
    }
    if (channel_->positionSeconds() <= 0 || !playing_) return;
    const double duration = channel_->durationSeconds();
    if (channel_->positionSeconds() < duration) return;
    musicStop();
    if (loop_) musicPlay();
}

}  // namespace quorvel
