#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "characters/CharacterRecords.h"
#include "platform/AppFolder.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "presentation/DisplayNeeded.h"
#include "presentation/GameFonts.h"
#include "presentation/MainWindow.h"
#include "presentation/NumberLocale.h"
#include "presentation/QtAudio.h"
#include "presentation/QtDialogs.h"
#include "presentation/RealTimeDriver.h"
#include "presentation/SoundBoard.h"
#include "presentation/Translations.h"
#include "setup/CommandLine.h"
#include "setup/EventCardTab.h"
#include "setup/GameStartup.h"
#include "setup/MatchStart.h"
#include "setup/ModeSelectPage.h"
#include "setup/SettingsWindow.h"
#include "setup/WindowMatch.h"

using namespace quorvel;

int main(int argc, char** argv) {
    if (helpRequested(argc, argv)) {
        std::fputs(gameUsage().c_str(), stdout);
        return 0;
    }
    const std::string commandLine = commandLineOf(argc, argv);
    auto displayNeeded = std::make_unique<DisplayNeeded>("quorvel");
    QApplication app(argc, argv);
    displayNeeded.reset();
    keepCNumbers();
    installQtTranslations(app);
    GameFonts::installSubstitutions(QFontDatabase::families());
    app.setFont(GameFonts::font(GameFonts::kJhengHei, 9));

    const AppFolder folder = AppFolder::ofExecutable();
    Scheduler scheduler;
    RealTimeDriver driver(scheduler);
    Random random(Random::clockSeed());
    QtAudio audio;
    MainWindow window;
    QtDialogs dialogs(&window, [](int status) { std::_Exit(status); });
    // The game writes nothing and keeps nothing: ending at once loses nothing. Ended while a
    // script's report is up (the quit question's 是), it ends as the report would.
    const auto endProgram = [&dialogs] { std::_Exit(dialogs.reporting() ? QtDialogs::kFatalExitStatus : 0); };
    driver.reportErrorsTo(dialogs);
    CharacterRecords records(folder, dialogs, random);
    ModeSelectPage modeSelect(window.page(MainWindow::Page::FreeModeSetting), records, folder);
    SoundBoard sounds(audio, scheduler, folder);
    SettingsWindow settings(folder, sounds, dialogs);
    settings.setEventCardChoices(EventCardChoices::fromCatalogue());
    WindowMatch windowMatch({window, scheduler, audio, sounds, records, dialogs, random, folder});
    windowMatch.setDriver(&driver);
    MatchStart matchStart({window, modeSelect, records, sounds, settings, random, dialogs, folder,
                           [&](const PreparedMatch& match) { windowMatch.run(match); }});
    modeSelect.onConfig = [&] {
        settings.showTeam(records, modeSelect.teamMode() == 3);
        settings.bnconfigClick(window);
    };
    GameStartup startup({window, modeSelect, sounds, scheduler, dialogs, folder, endProgram,
                         [&] { settings.settingDefaultsApply(); }, [&] { matchStart.gameStartBattle(); }});

    startup.setDriver(&driver);
    windowMatch.onAbandoned = [&] { startup.returnToMenu(); };
    windowMatch.screen().cutIns().setCloseQuestion([&] { return startup.confirmClose(); });
    startup.formLoad(commandLine);
    windowMatch.setWineMode(startup.state().wineMode);
    window.show();
    return app.exec();
}
