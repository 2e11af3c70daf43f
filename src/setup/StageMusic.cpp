/*
 * Builds the stage list and the music list from the fixed name and tune tables, and answers what
 * each list position stands for. The stage list is 《隨機》 followed by the fourteen names. The music
 * list is the two random entries, then the names of the tunes' stages at positions 2..12, then 舊版
 * at 13, so a stage finds its tune by matching its own name in the music list. A file chosen from
 * disk adds one 《其他》 entry at the end of its list (stage 15, music 14), and that entry then stands
 * for the stored path.
 */
#include "setup/StageMusic.h"

namespace quorvel {

namespace {

// Stage 3 and stage 4 are the same harbour, new and old; stages 2 and 13 have no tune of their own.
const std::array<const char*, StageMusic::kStages> kStageNames{
    "翠林空地",   "古堡大廳", "港灣(新)", "港灣(舊)", "沙漠遺跡", "雪原",     "夜之城",
    "火山口",     "天空神殿", "地底湖",   "花見庭園", "大圖書館", "黃昏海灘", "星空平原"};

// The tunes of music positions 2..12: the stage each belongs to, and its file.
struct Tune {
    // The stage number is 1-based like the stage list, so the constructor indexes kStageNames with
    // stage - 1.
    int stage;
    const char* file;
};
const std::array<Tune, 11> kTunes{{{1, "mp3\\bgm004.mp3"},
                                   {3, "mp3\\bgm003.mp3"},
                                   {5, "mp3\\bgm002.mp3"},
                                   {6, "mp3\\bgm006.mp3"},
                                   {7, "mp3\\bgm010.mp3"},
                                   {8, "mp3\\bgm000.mp3"},
                                   {9, "mp3\\bgm009.mp3"},
                                   {10, "mp3\\bgm005.mp3"},
                                   {11, "mp3\\bgm001.mp3"},
                                   {12, "mp3\\bgm007.mp3"},
                                   {14, "mp3\\bgm008.mp3"}}};
constexpr const char* kOldTuneFile = "mp3\\qvbgm04.mp3";
constexpr int kFirstTune = 2;
// Music position 7 is the sixth kTunes entry, the tune of stage 8 (火山口).
constexpr int kStageWithoutTune = 7;  // stages 2 and 13 borrow the tune of music position 7

}  // namespace

StageMusic::StageMusic() {
    stages_.push_back(kRandomEntry);
    for (const char* name : kStageNames) stages_.push_back(name);
    music_ = {kFollowStageEntry, kRandomEntry};
    for (const Tune& t : kTunes) music_.push_back(kStageNames[static_cast<std::size_t>(t.stage - 1)]);
    music_.push_back(kOldTuneEntry);
}

int StageMusic::musicForStage(int stage) const {
    if (stage == 4) return kOldTune;
    if (stage == 2 || stage == 13) return kStageWithoutTune;
    // This check comes after the special stages, so -1 (no choice) and any position past the list
    // get the random music.
    if (stage < 0 || stage >= static_cast<int>(stages_.size())) return kRandomMusic;
    // The walk down the music list for the stage's own text; without one it ends on the last entry.
    const std::string& text = stages_[static_cast<std::size_t>(stage)];
    // Example: stage 5 is 沙漠遺跡, found at music position 4, whose file is kTunes[2], bgm002. Stage
    // 0's 《隨機》 matches music position 1. The file stage 15 matches music 14 only if a music file
    // was chosen; otherwise the walk ends on 舊版 at 13.
    for (std::size_t i = 0; i < music_.size(); ++i)
        if (music_[i] == text) return static_cast<int>(i);
    return static_cast<int>(music_.size()) - 1;
}

std::string StageMusic::stagePictureFile(int stage) { return "gif\\system\\map\\" + std::to_string(stage) + ".jpg"; }

std::string StageMusic::stagePicture(int stage) const {
    if (stage >= 1 && stage <= kStages) return stagePictureFile(stage);
    if (stageIsFromFile(stage)) return stagePath_;
    return {};
}

std::string StageMusic::musicFile(int position) const {
    if (position >= kFirstTune && position < kFirstTune + static_cast<int>(kTunes.size()))
        return kTunes[static_cast<std::size_t>(position - kFirstTune)].file;
    if (position == kOldTune) return kOldTuneFile;
    if (musicIsFromFile(position)) return musicPath_;
    return {};
}

bool StageMusic::musicIsFromFile(int position) const { return position == kOldTune + 1 && !musicPath_.empty(); }

bool StageMusic::stageIsFromFile(int position) const { return position == kStages + 1 && !stagePath_.empty(); }

int StageMusic::chooseMusicFile(const std::string& path) {
    if (musicPath_.empty()) music_.push_back(kOtherEntry);
    musicPath_ = path;
    return static_cast<int>(music_.size()) - 1;
}

int StageMusic::chooseStageFile(const std::string& path) {
    if (stagePath_.empty()) stages_.push_back(kOtherEntry);
    stagePath_ = path;
    return static_cast<int>(stages_.size()) - 1;
}

}  // namespace quorvel
