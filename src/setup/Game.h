#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/AppFolder.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "presentation/MainWindow.h"
#include "presentation/QtDialogs.h"
#include "presentation/RealTimeDriver.h"
#include "presentation/SoundBoard.h"
#include "setup/GameStartup.h"
#include "setup/MatchStart.h"
#include "setup/ModeSelectPage.h"
#include "setup/SettingsWindow.h"
#include "setup/WindowMatch.h"

namespace quorvel {

class CharacterRecords;

// The whole game as the player starts it: the main window, its services, the start-up, the settings
// and the matches, wired as the program runs them.
class Game {
public:
    struct Options {
        AppFolder folder;
        Audio& audio;
        std::uint64_t seed;
        // How the program ends, with its status (the game ends its process at once: it keeps nothing).
        std::function<void(int status)> endProgram;
        // The battle's clock moves with the real one; off, whoever made the game moves the scheduler
        // (a test's virtual time), until runInRealTime().
        bool realTime = true;
        // The message boxes: none, Qt's own over the window (a test hands its recorder).
        Dialogs* dialogs = nullptr;
        // Where the match start hands its match: none, the window's own battle (a test that looks
        // only at what the start hands over stands in for it).
        std::function<void(const PreparedMatch&)> runBattle = {};
    };

    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The start-up from the command line: the loading page, then the mode-select page.
    void start(const std::string& commandLine);
    // From now on the battle's clock follows the real one (`realClock`: the machine's when empty):
    // the program's from its start, a test's once it has brought a match where it wants it.
    void runInRealTime(RealTimeDriver::RealClock realClock = {});

    MainWindow& window() { return window_; }
    Scheduler& scheduler() { return scheduler_; }
    ModeSelectPage& modeSelect() { return modeSelect_; }
    SettingsWindow& settings() { return settings_; }
    WindowMatch& match() { return windowMatch_; }
    GameStartup& startup() { return startup_; }
    MatchStart& matchStart() { return matchStart_; }
    CharacterRecords& records() { return *records_; }
    SoundBoard& sounds() { return sounds_; }
    Random& random() { return random_; }
    Dialogs& dialogs() { return dialogs_; }

private:
    Options options_;
    Scheduler scheduler_;
    std::unique_ptr<RealTimeDriver> driver_;
    Random random_;
    MainWindow window_;
    std::unique_ptr<QtDialogs> qtDialogs_;
    Dialogs& dialogs_;
    std::unique_ptr<CharacterRecords> records_;
    ModeSelectPage modeSelect_;
    SoundBoard sounds_;
    SettingsWindow settings_;
    WindowMatch windowMatch_;
    MatchStart matchStart_;
    GameStartup startup_;
};

}  // namespace quorvel
