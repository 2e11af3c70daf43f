/*
 * Constructs every part of the game in member order and wires them together. Each part takes
 * references to parts built before it, and lambdas capturing this join later parts back, as when
 * the match start hands a match to the window's battle or the start-up starts a match. start runs
 * the start-up's form load, passes its wine mode to the match and shows the window.
 */
#include "setup/Game.h"

#include "characters/CharacterRecords.h"
#include "setup/EventCardTab.h"

namespace quorvel {

Game::Game(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      qtDialogs_(options_.dialogs ? nullptr
                                  : std::make_unique<QtDialogs>(&window_,
                                                                [this](int status) { options_.endProgram(status); })),
      dialogs_(options_.dialogs ? *options_.dialogs : *qtDialogs_),
      records_(std::make_unique<CharacterRecords>(options_.folder, dialogs_, random_)),
      modeSelect_(window_.page(MainWindow::Page::FreeModeSetting), *records_, options_.folder),
      sounds_(options_.audio, scheduler_, options_.folder),
      settings_(options_.folder, sounds_, dialogs_),
      windowMatch_({window_, scheduler_, options_.audio, sounds_, *records_, dialogs_, random_, options_.folder}),
      matchStart_({window_, modeSelect_, *records_, sounds_, settings_, random_, dialogs_, options_.folder,
                   options_.runBattle ? options_.runBattle
                                      : [this](const PreparedMatch& match) { windowMatch_.run(match); }}),
      // Ended while a script's report is up (the quit question's 是), the game ends as the report would.
      startup_({window_, modeSelect_, sounds_, scheduler_, dialogs_, options_.folder,
                [this] {
                    options_.endProgram(qtDialogs_ && qtDialogs_->reporting() ? QtDialogs::kFatalExitStatus : 0);
                },
                [this] { settings_.settingDefaultsApply(); }, [this] { matchStart_.gameStartBattle(); }}) {
    settings_.setEventCardChoices(EventCardChoices::fromCatalogue());
    modeSelect_.onConfig = [this] {
        // The second argument is true only when teamMode() is 3.
        settings_.showTeam(*records_, modeSelect_.teamMode() == 3);
        settings_.bnconfigClick(window_);
    };
    windowMatch_.onAbandoned = [this] { startup_.returnToMenu(); };
    windowMatch_.screen().cutIns().setCloseQuestion([this] { return startup_.confirmClose(); });
    if (options_.realTime) runInRealTime();
}

void Game::runInRealTime(RealTimeDriver::RealClock realClock) {
    // Both are detached before the old driver is freed, so neither keeps a pointer to it.
    windowMatch_.setDriver(nullptr);
    startup_.setDriver(nullptr);
    driver_.reset();
    driver_ = std::make_unique<RealTimeDriver>(scheduler_, nullptr, std::move(realClock));
    driver_->reportErrorsTo(dialogs_);
    windowMatch_.setDriver(driver_.get());
    startup_.setDriver(driver_.get());
}

Game::~Game() {
    // The driver is detached from the match and the start-up before any member goes.
    windowMatch_.setDriver(nullptr);
    startup_.setDriver(nullptr);
}

void Game::start(const std::string& commandLine) {
    startup_.formLoad(commandLine);
    // Read after formLoad, which is what sets the wine mode in the start-up's state.
    windowMatch_.setWineMode(startup_.state().wineMode);
    window_.show();
}

}  // namespace quorvel
