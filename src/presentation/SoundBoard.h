#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/Sound.h"
#include "platform/AppFolder.h"
#include "platform/Audio.h"
#include "platform/Scheduler.h"
#include "presentation/MusicPlayer.h"

namespace quorvel {

// The window's players: player 0 plays the music, players 1..8 the effects. Player 0 exists from
// the start; the effect players are added by the loading steps and removed at unload.
class SoundBoard {
public:
    static constexpr int kLastEffectPlayer = 8;
    static constexpr const char* kTitleMusic = "mp3\\qvbgm03.mp3";

    SoundBoard(Audio& audio, Scheduler& scheduler, const AppFolder& folder);

    // Adds players up to number 8; on a later call there is nothing to add.
    void createEffectPlayers();
    void removeEffectPlayers();
    int upperIndex() const { return static_cast<int>(players_.size()) - 1; }

    MusicPlayer& player(int index) { return *players_.at(index); }
    MusicPlayer& music() { return *players_.front(); }

    // Loads a data file (Windows-style path under the program's folder) into a player; a path that
    // cannot be resolved loads nothing and so plays silently.
    void load(int index, const std::string& dataPath);

    // Plays an effect on its player, cutting what that player was playing. An unknown number, or a
    // player not created yet, does nothing.
    void soundEffectPlay(int id);
    void soundEffectPlay(battle::Sound effect) { soundEffectPlay(battle::code(effect)); }

    // The file and player of an effect; an empty file for an unknown number.
    struct EffectSlot {
        const char* file;
        int player;
    };
    static EffectSlot effectSlot(int id);

private:
    Audio& audio_;
    Scheduler& scheduler_;
    const AppFolder& folder_;
    std::vector<std::unique_ptr<MusicPlayer>> players_;
};

}  // namespace quorvel
