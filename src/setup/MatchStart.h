#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "battle/GameOptions.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"

namespace quorvel {

class CharacterRecords;
class HintWindow;
class MainWindow;
class ModeSelectPage;
class Random;
class SettingsWindow;
class SoundBoard;
struct SeatingChoices;

// The stage of a match and its picture.
struct StageChoice {
    int entry = 0;               // the stage list's position after any draw
    std::string picture;         // AppFolder-relative, or a full path for a picture from a file
    bool pictureFromFile = false;
};

// What the match start hands to the battle screen: the options, both teams, and the step that
// chooses the stage.
struct PreparedMatch {
    battle::GameOptions options;
    battle::TeamSetup teams;
    // Chooses the stage and its music (drawing where a random entry stands) and loads the music.
    // The battle screen calls it once the scripts have started, as the match start orders it.
    std::function<StageChoice()> chooseStage;
};

// The start picture of the mode-select page: turns the page's and the settings' choices into a
// match. Draws the random slots, seats the teams, and, when a side has no first character, shows
// the hint and gives the page back. Otherwise it hands the match to the battle screen, which
// has the stage and its music chosen in its turn.
class MatchStart {
public:
    struct Services {
        MainWindow& window;
        ModeSelectPage& page;
        CharacterRecords& records;
        SoundBoard& sounds;
        SettingsWindow& settings;
        Random& random;
        Dialogs& dialogs;
        const AppFolder& folder;
        // Runs the match on the battle screen. Without one the start says that battles are not
        // available yet and gives the page back.
        std::function<void(const PreparedMatch&)> runBattle;
    };

    explicit MatchStart(Services services);
    ~MatchStart();

    // GameStartBattle.
    void gameStartBattle();

    // The choices of the settings that seating reads.
    SeatingChoices seatingChoices() const;
    // Chooses the stage and its music (drawing where a random entry stands) and loads the music.
    StageChoice stageAndMusic();

    HintWindow& hint();

    static constexpr const char* kBattleUnavailable = "對戰畫面尚未完成，暫時無法開始對戰。";
    static constexpr const char* kSystemTitle = "QuorvelZRT-系統提示";

private:
    void showHint();
    void givePageBack();

    Services s_;
    std::unique_ptr<HintWindow> hint_;
};

}  // namespace quorvel
