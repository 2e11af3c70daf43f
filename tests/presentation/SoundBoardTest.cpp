/*
 * Drives the sound board against a recording audio backend over a throwaway folder holding three
 * one-byte effect files, and each test gets a fresh fixture. The checks cover how many effect
 * players are made, which file an effect number picks, one shared channel, and files that are
 * missing or lie outside the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "presentation/SoundBoard.h"
#include "support/RecordingAudio.h"

namespace quorvel {
namespace {

class SoundBoardTest : public ::testing::Test {
protected:
    SoundBoardTest() {
        std::filesystem::create_directories(root / "mp3");
        for (const char* f : {"qvse08.mp3", "qvse01.mp3", "qvse06.mp3"}) std::ofstream(root / "mp3" / f) << "x";
    }
    ~SoundBoardTest() override { std::filesystem::remove_all(root); }

    // The process id and test name keep concurrent runs and tests out of each other's folders, and
    // the destructor removes the folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("quorvel-sounds-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RecordingAudio audio;
    Scheduler scheduler;
    AppFolder folder{root};
    SoundBoard board{audio, scheduler, folder};
};

TEST_F(SoundBoardTest, EffectPlayersAreCreatedOnceUpToEight) {
    EXPECT_EQ(board.upperIndex(), 0);
    board.soundEffectPlay(1);
    EXPECT_TRUE(audio.log.empty()) << "no effect player yet: nothing plays";
    board.createEffectPlayers();
    board.createEffectPlayers();
    // A second call adds none, so there are still eight effect players and nine channels, one
    // beyond them.
    EXPECT_EQ(board.upperIndex(), 8);
    EXPECT_EQ(audio.channels.size(), 9u);
    board.removeEffectPlayers();
    EXPECT_EQ(board.upperIndex(), 0);
}

TEST_F(SoundBoardTest, EffectsPlayTheirFileOnTheirPlayer) {
    board.createEffectPlayers();
    board.soundEffectPlay(1);
    EXPECT_TRUE(board.player(1).isPlaying());
    EXPECT_EQ(board.player(1).filepath(), root / "mp3" / "qvse06.mp3");
    const std::size_t before = audio.log.size();
    board.soundEffectPlay(9);
    board.soundEffectPlay(0);
    EXPECT_EQ(audio.log.size(), before) << "an unknown number plays nothing";
}

TEST_F(SoundBoardTest, ButtonSoundAndCardTurnShareOnePlayer) {
    board.createEffectPlayers();
    board.soundEffectPlay(3);
    // Effects 3 and 11 land on this same channel, so each replaces the other's file.
    RecordingAudio::Channel& third = *audio.channels.at(3);
    EXPECT_EQ(third.file, root / "mp3" / "qvse08.mp3");
    board.soundEffectPlay(11);
    EXPECT_EQ(third.file, root / "mp3" / "qvse01.mp3") << "the button sound cuts the card turn";
    board.soundEffectPlay(3);
    EXPECT_EQ(third.file, root / "mp3" / "qvse08.mp3");
}

TEST_F(SoundBoardTest, MissingOrEscapingFilePlaysSilently) {
    board.createEffectPlayers();
    EXPECT_NO_THROW(board.soundEffectPlay(2));  // qvse09.mp3 is not there
    // A path that climbs out of the folder with .. is refused, which leaves the music player's
    // path empty.
    EXPECT_NO_THROW(board.load(0, "..\\..\\etc\\passwd"));
    EXPECT_EQ(board.music().filepath(), std::filesystem::path{});
}

}  // namespace
}  // namespace quorvel
