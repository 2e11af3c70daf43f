#include "setup/Game.h"

#include "characters/CharacterRecords.h"
#include "setup/EventCardTab.h"

namespace quorvel {

Game::Game(Options options)
    : options_(std::move(options)),
      driver_(options_.realTime ? std::make_unique<RealTimeDriver>(scheduler_) : nullptr),
      random_(options_.seed),
      dialogs_(&window_, [this](int status) { options_.endProgram(status); }),
      records_(std::make_unique<CharacterRecords>(options_.folder, dialogs_, random_)),
      modeSelect_(window_.page(MainWindow::Page::FreeModeSetting), *records_, options_.folder),
      sounds_(options_.audio, scheduler_, options_.folder),
      settings_(options_.folder, sounds_, dialogs_),
      windowMatch_({window_, scheduler_, options_.audio, sounds_, *records_, dialogs_, random_, options_.folder}),
      matchStart_({window_, modeSelect_, *records_, sounds_, settings_, random_, dialogs_, options_.folder,
                   [this](const PreparedMatch& match) { windowMatch_.run(match); }}),
      // Ended while a script's report is up (the quit question's 是), the game ends as the report would.
      startup_({window_, modeSelect_, sounds_, scheduler_, dialogs_, options_.folder,
                [this] { options_.endProgram(dialogs_.reporting() ? QtDialogs::kFatalExitStatus : 0); },
                [this] { settings_.settingDefaultsApply(); }, [this] { matchStart_.gameStartBattle(); }}) {
    if (driver_) driver_->reportErrorsTo(dialogs_);
    settings_.setEventCardChoices(EventCardChoices::fromCatalogue());
    windowMatch_.setDriver(driver_.get());
    modeSelect_.onConfig = [this] {
        settings_.showTeam(*records_, modeSelect_.teamMode() == 3);
        settings_.bnconfigClick(window_);
    };
    startup_.setDriver(driver_.get());
    windowMatch_.onAbandoned = [this] { startup_.returnToMenu(); };
    windowMatch_.screen().cutIns().setCloseQuestion([this] { return startup_.confirmClose(); });
}

Game::~Game() {
    windowMatch_.setDriver(nullptr);
    startup_.setDriver(nullptr);
}

void Game::start(const std::string& commandLine) {
    startup_.formLoad(commandLine);
    windowMatch_.setWineMode(startup_.state().wineMode);
    window_.show();
}

}  // namespace quorvel
