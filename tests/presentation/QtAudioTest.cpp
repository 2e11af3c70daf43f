/*
 * Nine music players ask a QtAudio built with false to play; the notice must reach stderr once,
 * and no player may be left waiting.
 */
#include <gtest/gtest.h>

#include "presentation/MusicPlayer.h"
#include "presentation/QtAudio.h"
#include "platform/Scheduler.h"

namespace quorvel {
namespace {

TEST(QtAudio, WithoutAnOutputItSaysSoOnceAndPlaysNothing) {
    testing::internal::CaptureStderr();
    QtAudio audio(false);
    Scheduler scheduler;
    std::vector<std::unique_ptr<MusicPlayer>> players;
    for (int i = 0; i < 9; ++i) players.push_back(std::make_unique<MusicPlayer>(audio, scheduler));
    for (auto& p : players) {
        p->setFilepath("mp3/qvse01.mp3");
        p->musicPlay();
    }
    // Runs the scheduler on so any timer a player set fires before stderr is read.
    scheduler.advance(3000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), QtAudio::kNoOutputNotice);
    EXPECT_TRUE(audio.silent());
    for (auto& p : players) EXPECT_FALSE(p->watchOn()) << "nothing to wait for";
}

}  // namespace
}  // namespace quorvel
