/*
 * Owns the window's sound players in one vector indexed by player number: player 0, for music, is
 * made at construction, and effect players are appended up to kLastEffectPlayer. An effect id maps
 * to a file and a player. Each play reloads that file into its player and starts it, so a new
 * effect replaces whatever that player had.
 */
#include "presentation/SoundBoard.h"

namespace quorvel {

SoundBoard::SoundBoard(Audio& audio, Scheduler& scheduler, const AppFolder& folder)
    : audio_(audio), scheduler_(scheduler), folder_(folder) {
    players_.push_back(std::make_unique<MusicPlayer>(audio_, scheduler_));
}

void SoundBoard::createEffectPlayers() {
    while (upperIndex() < kLastEffectPlayer) players_.push_back(std::make_unique<MusicPlayer>(audio_, scheduler_));
}

// Keeps player 0, so the music player survives while every effect player is destroyed.
void SoundBoard::removeEffectPlayers() { players_.resize(1); }

void SoundBoard::load(int index, const std::string& dataPath) {
    // A path that cannot be resolved loads an empty path.
    player(index).setFilepath(folder_.resolve(dataPath).value_or(std::filesystem::path{}));
}

SoundBoard::EffectSlot SoundBoard::effectSlot(int id) {
    switch (id) {
        case 1: return {"mp3\\qvse06.mp3", 1};
        case 2: return {"mp3\\qvse09.mp3", 2};
        case 3: return {"mp3\\qvse08.mp3", 3};
        case 4: return {"mp3\\qvse29.mp3", 4};
        case 5: return {"mp3\\qvse13.mp3", 5};
        case 6: return {"mp3\\qvse12.mp3", 6};
        case 7: return {"mp3\\qvse11.mp3", 7};
        case 8: return {"mp3\\qvse10_f.mp3", 8};
        case 11: return {"mp3\\qvse01.mp3", 3};  // shares the card-turn player: one cuts the other
        default: return {"", 0};
    }
}

void SoundBoard::soundEffectPlay(int id) {
    const EffectSlot slot = effectSlot(id);
    // Slot 0 means an unknown id and is never the music player. Before createEffectPlayers,
    // upperIndex is 0, so every effect is skipped.
    if (slot.player == 0 || slot.player > upperIndex()) return;
    load(slot.player, slot.file);
    player(slot.player).musicPlay();
}

}  // namespace quorvel
