#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Scheduler.h"
#include "presentation/MainWindow.h"
#include "presentation/SoundBoard.h"
#include "presentation/ThinkingWait.h"
#include "setup/StartupState.h"

namespace quorvel {

class AboutBox;
class ModeSelectPage;
class NoticeWindow;
class RealTimeDriver;

// The program's start: reads the command line, sizes the display fonts, shows the start page and
// runs the loading steps behind it (players, characters, title music, default options) until the
// mode-select page appears. Also brings the pages to the front, leads back from the end page and
// asks before the window closes.
class GameStartup {
public:
    static constexpr int kLoadingStepMs = 250;

    struct Services {
        MainWindow& window;
        ModeSelectPage& modeSelect;
        SoundBoard& sounds;
        Scheduler& scheduler;
        Dialogs& dialogs;
        const AppFolder& folder;
        // Ends the program at once: no further question, unload or timer tick.
        std::function<void()> endProgram;
        // Puts the game options back to their start values; the settings window provides it.
        std::function<void()> settingDefaultsApply;
        // The match start, run by the mode-select page's start picture. Without one, the page
        // says that battles are not available yet.
        std::function<void()> gameStartBattle;
    };

    explicit GameStartup(Services services);
    ~GameStartup();

    // The window's load: folder, command line, fonts, start page.
    void formLoad(const std::string& commandLine);

    void pageStartShow();
    void pageFreeModeSettingShow();
    void pageAttackingEndingShow();

    void gameFontFallback();
    void soundPlayersInit();
    void personListReload();

    // End page: back to the mode-select page through a full loading pass.
    void returnToMenu();
    // The About box, modal; the button sound plays once it is closed.
    void showAbout();

    // The user asked to close the window: true lets it close. Yes ends the program at once; while
    // the question is up the game's clock stands still, so that No finds everything where it was.
    bool confirmClose();
    // The driver whose clock the question holds; none in virtual time.
    void setDriver(RealTimeDriver* driver) { driver_ = driver; }

    const StartupState& state() const { return state_; }
    bool loadingTimerOn() const { return tr1_.isEnabled(); }
    NoticeWindow& notice();
    AboutBox& about();

    static constexpr const char* kExitQuestion = "確定離開遊戲?";
    static constexpr const char* kSystemTitle = "QuorvelZRT-系統提示";
    static constexpr const char* kBattleUnavailable = "對戰畫面尚未完成，暫時無法開始對戰。";

private:
    void loadingTick();
    void connectEndPage();
    void loadDesignPictures();
    void startBattle();

    Services s_;
    StartupState state_;
    ScopedTimer tr1_;
    // The character folder's scan, started off the window's thread when the start page shows, so
    // that by the loading step that fills the lists even a large collection is read.
    struct FolderScan;
    std::unique_ptr<FolderScan> folderScan_;
    ThinkingWait scanWait_;
    std::unique_ptr<NoticeWindow> notice_;
    std::unique_ptr<AboutBox> about_;
    RealTimeDriver* driver_ = nullptr;
};

}  // namespace quorvel
