#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/AppFolder.h"
#include "platform/Audio.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "presentation/BattleBoard.h"
#include "presentation/BattleScreen.h"
#include "presentation/ChangePersonDialog.h"
#include "presentation/GuiThreadDialogs.h"
#include "presentation/MainWindow.h"
#include "presentation/SoundBoard.h"
#include "presentation/ThinkingWait.h"
#include "presentation/VersusIntro.h"
#include "match/Match.h"
#include "scripting/RunLookIn.h"
#include "scripting/ScriptSystem.h"
#include "setup/MatchStart.h"
#include "setup/PositionTuningWindow.h"

namespace quorvel {

class CharacterRecords;
class RealTimeDriver;

// A match played in the main window: what the match start prepared becomes a battle with its own
// script layer, computer opponent and event decks, shown on the board after the versus intro.
// The board, the screen, the intro and the change dialog live as long as the window; the battle
// and what belongs to it live until the next match starts.
class WindowMatch {
public:
    struct Services {
        MainWindow& window;
        Scheduler& scheduler;
        Audio& audio;
        SoundBoard& sounds;
        CharacterRecords& records;
        Dialogs& dialogs;
        Random& random;
        const AppFolder& folder;
    };

    explicit WindowMatch(Services services);
    ~WindowMatch();

    // The match start's hand-over: the board reset, the scripts' start-up and the versus intro;
    // the first turn follows at the intro's end.
    void run(const PreparedMatch& match);
    // Every script runs through its single-object entry function (the command line's choice).
    void setWineMode(bool on) { wineMode_ = on; }
    // What happens when a script cannot start (its report has been shown): the menu again.
    std::function<void()> onAbandoned;

    BattleBoard& board() { return board_; }
    BattleScreen& screen() { return screen_; }
    VersusIntro& intro() { return intro_; }
    ChangePersonDialog& changeDialog() { return dialog_; }
    PositionTuningWindow& tuningWindow() { return tuning_; }
    // How the window waits for the computer's decisions.
    ThinkingWait& thinking() { return thinking_; }
    // The real clock that moves the battle: the window's clock stands still while the computer
    // thinks, and the window answers (its close box too) while a script runs long on its thread.
    void setDriver(RealTimeDriver* driver);
    // The running match's battle and script layer; none before the first match.
    const battle::Battle* battle() const;
    scripting::ScriptSystem* scripts();
    // The whole running match (its computer opponent with it); none before the first match.
    Match* runningMatch() { return match_.get(); }

private:
    void start(const PreparedMatch& prepared);
    // VersusCardsReset and the versus cards of the seated characters.
    void fillIntroCards(const battle::BattleState& state);
    VersusIntro::Setup introSetup(const battle::GameOptions& options) const;
    void growBars(int usWidth, int comLeft);

    Services s_;
    BattleBoard board_;
    BattleScreen screen_;
    VersusIntro intro_;
    ChangePersonDialog dialog_;
    PositionTuningWindow tuning_;
    ThinkingWait thinking_;
    // The match's message boxes: a script's error report may come from the computer's decision.
    GuiThreadDialogs matchDialogs_;
    // The game folder's scripts, compiled once for all the matches the window plays.
    std::shared_ptr<scripting::CompiledScripts> compiledScripts_ = std::make_shared<scripting::CompiledScripts>();
    std::unique_ptr<Match> match_;
    // The start of a match and the tuning window's time buttons reach the battle through it.
    FatalErrorGuard guard_;
    bool wineMode_ = false;
    std::optional<scripting::RunLookIn> lookIn_;
};

}  // namespace quorvel
