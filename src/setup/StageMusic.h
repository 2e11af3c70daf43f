#pragma once

#include <array>
#include <string>
#include <vector>

namespace quorvel {

// The stage list and the music list of the settings window, as plain data with their rules: the
// fourteen stages and their tunes, the music a stage brings with it, the "《其他》" entries that a
// file chosen from disk adds, and the file each entry stands for.
class StageMusic {
public:
    static constexpr int kStages = 14;
    static constexpr int kOldTune = 13;          // "舊版"
    static constexpr int kRandomStage = 0;       // "《隨機》"
    static constexpr int kFollowStage = 0;       // music "《隨機-地圖組合》"
    static constexpr int kRandomMusic = 1;       // music "《隨機》"
    static constexpr const char* kRandomEntry = "《隨機》";
    static constexpr const char* kFollowStageEntry = "《隨機-地圖組合》";
    static constexpr const char* kOtherEntry = "《其他》";
    static constexpr const char* kOldTuneEntry = "舊版";

    StageMusic();

    const std::vector<std::string>& stages() const { return stages_; }
    const std::vector<std::string>& music() const { return music_; }

    // The music position a stage position brings with it.
    int musicForStage(int stagePosition) const;

    // The picture of a stage position (AppFolder-relative, Windows-style), or the chosen file's
    // full path for "《其他》"; empty for "《隨機》".
    std::string stagePicture(int stagePosition) const;
    // The file of a music position: AppFolder-relative for the tunes, the chosen file's full path
    // for "《其他》"; empty for the two random entries.
    std::string musicFile(int musicPosition) const;
    bool musicIsFromFile(int musicPosition) const;
    bool stageIsFromFile(int stagePosition) const;

    // A file chosen from disk: the first one of its kind appends "《其他》"; the position of that
    // entry is returned.
    int chooseMusicFile(const std::string& path);
    int chooseStageFile(const std::string& path);
    const std::string& musicFilePath() const { return musicPath_; }
    const std::string& stageFilePath() const { return stagePath_; }

    static std::string stagePictureFile(int stage);

private:
    std::vector<std::string> stages_;
    std::vector<std::string> music_;
    std::string musicPath_;  // lopnmusictext
    std::string stagePath_;  // lopnmapjpgtext
};

}  // namespace quorvel
