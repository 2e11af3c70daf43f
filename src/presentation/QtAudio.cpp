/*
 * Supplies sound channels: one QMediaPlayer with its own QAudioOutput per channel when the machine
 * has an audio output, else channels that play nothing. The choice is made once, when QtAudio is
 * built, and every channel created afterwards follows it. Attenuation in hundredths of a decibel
 * becomes Qt's linear volume through linearVolume.
 */
#include "presentation/QtAudio.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <cstdio>
#include <QUrl>
#include <cmath>
#include <system_error>

#include "presentation/MusicPlayer.h"

namespace quorvel {

namespace {

class QtAudioChannel : public AudioChannel {
public:
    QtAudioChannel() {
        player_.setAudioOutput(&output_);
        // The end is kept in ended_ because positionSeconds answers from it.
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia) ended_ = true;
        });
    }

    bool load(const std::filesystem::path& file) override {
        // Stopping and clearing the end mark first means a new file never inherits the previous
        // one's end.
        player_.stop();
        ended_ = false;
        std::error_code ec;
        // A missing or non-regular path clears the source, so playable() is false; the check
        // reports errors into ec instead of throwing.
        if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
            player_.setSource(QUrl());
            return false;
        }
        player_.setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        return true;
    }

    bool playable() const override {
        // Playable needs a source, no player error, and media not marked invalid; a file still
        // loading counts as playable.
        return !player_.source().isEmpty() && player_.error() == QMediaPlayer::NoError &&
               player_.mediaStatus() != QMediaPlayer::InvalidMedia;
    }

    void play() override {
        // Cleared so that the position is read from the player again.
        ended_ = false;
        if (!player_.source().isEmpty()) player_.play();
    }

    void stop() override { player_.stop(); }

    // A player that reached the end may report its position as 0 again; the end is the end.
    double positionSeconds() const override {
        if (ended_) return durationSeconds();
        return static_cast<double>(player_.position()) / 1000.0;
    }

    double durationSeconds() const override { return static_cast<double>(player_.duration()) / 1000.0; }

    void seek(double seconds) override {
        ended_ = false;
        // Seconds become Qt's milliseconds, truncated: 1.2345 s gives 1234 ms.
        player_.setPosition(static_cast<qint64>(seconds * 1000.0));
    }

    void setAttenuation(int centiDecibels) override { output_.setVolume(QtAudio::linearVolume(centiDecibels)); }

private:
    QMediaPlayer player_;
    QAudioOutput output_;
    bool ended_ = false;
};

// A channel of a machine without an audio output: it keeps the player's bookkeeping going and
// plays nothing. Qt's players would each warn about the missing device again and again.
class SilentChannel : public AudioChannel {
public:
    bool load(const std::filesystem::path&) override { return false; }
    bool playable() const override { return false; }
    void play() override {}
    void stop() override {}
    double positionSeconds() const override { return 0; }
    double durationSeconds() const override { return 0; }
    void seek(double) override {}
    void setAttenuation(int) override {}
};

}  // namespace

// Checks for audio outputs present at construction; none means every channel is silent.
QtAudio::QtAudio() : QtAudio(!QMediaDevices::audioOutputs().isEmpty()) {}

QtAudio::QtAudio(bool outputAvailable) : silent_(!outputAvailable) {
    // The notice is written here, once per QtAudio, not once per channel.
    if (silent_) std::fputs(kNoOutputNotice, stderr);
}

std::unique_ptr<AudioChannel> QtAudio::createChannel() {
    if (silent_) return std::make_unique<SilentChannel>();
    return std::make_unique<QtAudioChannel>();
}

float QtAudio::linearVolume(int centiDecibels) {
    // At or below MusicPlayer::kSilence the volume is 0; at 0 or above it is capped at full
    // volume.
    if (centiDecibels <= MusicPlayer::kSilence) return 0.0f;
    if (centiDecibels >= 0) return 1.0f;
    // Decibels are centiDecibels / 100 and amplitude is 10^(dB/20), hence / 2000: -600 gives
    // 10^-0.3, about 0.5.
    return static_cast<float>(std::pow(10.0, centiDecibels / 2000.0));
}

}  // namespace quorvel
