/*
 * Checks MusicPlayer against RecordingAudio, which logs each call as a channel number and an
 * action and shows the channel's state. Volume becomes an attenuation in hundredths of a decibel,
 * and QtAudio turns that into a linear gain. While playing, the player keeps a watch on the
 * Scheduler that checks the position as the tests advance the clock, restarting a loop at its end
 * or stopping a sound that is not looped.
 */
#include <gtest/gtest.h>

#include "platform/Scheduler.h"
#include "presentation/MusicPlayer.h"
#include "presentation/QtAudio.h"
#include "support/RecordingAudio.h"

namespace quorvel {
namespace {

TEST(MusicPlayerVolume, AttenuationFollowsVolumeAndMute) {
    struct Case {
        int volume;
        bool mute;
        int centiDecibels;
    };
    // Each volume point below 100 costs 40: 50 gives -2000, 45 gives -2200 and 0 gives -4000,
    // while mute gives -10000 at any volume.
    for (const Case& c : {Case{100, false, 0}, Case{50, false, -2000}, Case{45, false, -2200}, Case{0, false, -4000},
                          Case{100, true, -10000}, Case{0, true, -10000}}) {
        EXPECT_EQ(MusicPlayer::attenuationFor(c.volume, c.mute), c.centiDecibels) << c.volume << " " << c.mute;
    }
}

TEST(MusicPlayerVolume, QtVolumeIsLinearFromDecibels) {
    EXPECT_FLOAT_EQ(QtAudio::linearVolume(0), 1.0f);
    // The gain is 10 raised to attenuation / 2000, so -2000 gives 0.1 and -4000 gives 0.01.
    EXPECT_NEAR(QtAudio::linearVolume(-2000), 0.1f, 1e-6);
    EXPECT_NEAR(QtAudio::linearVolume(-4000), 0.01f, 1e-6);
    // The mute level gives exact silence, not the 10^-5 the formula would give.
    EXPECT_FLOAT_EQ(QtAudio::linearVolume(-10000), 0.0f);
}

class MusicPlayerTest : public ::testing::Test {
protected:
    RecordingAudio audio;
    Scheduler scheduler;
    MusicPlayer player{audio, scheduler};
    // at() throws if the player has not opened a channel, so a test cannot read a channel that was
    // never created.
    RecordingAudio::Channel& channel() { return *audio.channels.at(0); }
    void clearLog() { audio.log.clear(); }
};

TEST_F(MusicPlayerTest, PlayAppliesVolumeThenStartsTheWatch) {
    player.setFilepath("mp3/qvbgm03.mp3");
    player.setVolume(50);
    // The file is loaded at once, but the volume is only stored until play.
    EXPECT_EQ(audio.log, (std::vector<std::string>{"0 load mp3/qvbgm03.mp3"})) << "a stopped player only stores";
    player.musicPlay();
    EXPECT_EQ(channel().attenuation, -2000);
    EXPECT_TRUE(channel().playing);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.watchOn());
}

TEST_F(MusicPlayerTest, MuteAndVolumeWhilePlaying) {
    player.setFilepath("a.mp3");
    player.setVolume(45);
    player.musicPlay();
    player.setMute(true);
    EXPECT_EQ(channel().attenuation, -10000);
    clearLog();
    player.setVolume(100);
    // While muted, a volume change is not sent to the channel.
    EXPECT_TRUE(audio.log.empty()) << "volume while muted is only stored";
    player.setMute(false);
    EXPECT_EQ(channel().attenuation, 0) << "unmuting applies the stored volume at once";
}

TEST_F(MusicPlayerTest, PlayerWithoutFileOnlyStores) {
    player.setVolume(30);
    player.setMute(true);
    player.musicPlay();
    for (const std::string& line : audio.log) EXPECT_EQ(line.find("volume"), std::string::npos) << line;
}

TEST_F(MusicPlayerTest, StopRewindsOnlyWhenPastTheStart) {
    player.setFilepath("a.mp3");
    player.musicPlay();
    clearLog();
    player.musicStop();
    EXPECT_EQ(audio.log, (std::vector<std::string>{"0 stop"}));
    player.musicPlay();
    channel().position = 0.4;
    clearLog();
    player.musicStop();
    // The rewind to 0 follows the stop only when the position has moved off the start.
    EXPECT_EQ(audio.log, (std::vector<std::string>{"0 stop", "0 seek 0"}));
    EXPECT_FALSE(player.watchOn());
}

TEST_F(MusicPlayerTest, WatchRestartsALoopAndStopsAnEffect) {
    player.setFilepath("loop.mp3");
    player.setLoop(true);
    player.setVolume(50);
    player.musicPlay();
    channel().duration = 3;
    channel().position = 1;
    // At the next check the position 1 of duration 3 is short of the end, so nothing is restarted.
    scheduler.advance(1000);
    EXPECT_TRUE(channel().playing) << "not at the end yet";
    channel().position = 3;
    clearLog();
    scheduler.advance(1000);
    // Reaching the end of a looped file restarts it and applies the stored volume again before
    // playing.
    EXPECT_EQ(audio.log, (std::vector<std::string>{"0 stop", "0 seek 0", "0 volume -2000", "0 play"}));
    // A restarted loop still follows volume and mute.
    player.setVolume(100);
    EXPECT_EQ(channel().attenuation, 0);

    player.setLoop(false);
    channel().position = 3;
    // Without the loop, the end stops the channel and the watch.
    scheduler.advance(1000);
    EXPECT_FALSE(channel().playing);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.watchOn());
}

TEST_F(MusicPlayerTest, NewFileWhilePlayingIsHeardOnlyAfterPlay) {
    player.setFilepath("a.mp3");
    player.musicPlay();
    player.setFilepath("b.mp3");
    // Loading a new file stops the channel, yet the player still counts as playing until play is
    // called again.
    EXPECT_FALSE(channel().playing) << "loading replaces what was playing";
    EXPECT_TRUE(player.isPlaying());
    player.musicPlay();
    EXPECT_TRUE(channel().playing);
    EXPECT_EQ(channel().file, "b.mp3");
}

// A file that cannot be heard is no error, and the player keeps no watch over it: a waiting game
// with all its players idle wakes for none of them.
TEST_F(MusicPlayerTest, UnplayableFileIsSilentNotAnErrorAndKeepsNoWatch) {
    // With every load failing, play does not throw and starts no watch.
    audio.failLoads = true;
    player.setFilepath("missing.mp3");
    EXPECT_NO_THROW(player.musicPlay());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.watchOn());
    EXPECT_NO_THROW(scheduler.advance(5000));

    audio.failLoads = false;
    player.setFilepath("broken.mp3");
    player.musicPlay();
    EXPECT_TRUE(player.watchOn());
    channel().file.clear();  // the sound system gives up on the file
    scheduler.advance(1000);
    // Once the channel has no file, the next check ends the watch, while the player still counts
    // as playing.
    EXPECT_FALSE(player.watchOn());
    EXPECT_TRUE(player.isPlaying());
}

}  // namespace
}  // namespace quorvel
