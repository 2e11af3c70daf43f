#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/AppFolder.h"
#include "platform/Random.h"
#include "presentation/DisplayNeeded.h"
#include "presentation/GameFonts.h"
#include "presentation/NumberLocale.h"
#include "presentation/QtAudio.h"
#include "presentation/Translations.h"
#include "setup/CommandLine.h"
#include "setup/Game.h"

using namespace quorvel;

int main(int argc, char** argv) {
    if (helpRequested(argc, argv)) {
        std::fputs(gameUsage().c_str(), stdout);
        return 0;
    }
    auto displayNeeded = std::make_unique<DisplayNeeded>("quorvel");
    // Qt takes its own options (-platform, -display, -style, -reverse, …) out of argc and argv:
    // what it leaves is the game's command line, and only that is named when the game ignores it.
    QApplication app(argc, argv);
    displayNeeded.reset();
    const std::string commandLine = commandLineOf(argc, argv);
    if (const std::vector<std::string> ignored = ignoredArguments(argc, argv); !ignored.empty())
        std::fputs(ignoredArgumentsLine(ignored).c_str(), stderr);
    keepCNumbers();
    installQtTranslations(app);
    GameFonts::installSubstitutions(QFontDatabase::families());
    app.setFont(GameFonts::font(GameFonts::kJhengHei, 9));

    QtAudio audio;
    // The game writes nothing and keeps nothing: ending at once loses nothing.
    Game game({AppFolder::ofExecutable(), audio, Random::clockSeed(), [](int status) { std::_Exit(status); }});
    game.start(commandLine);
    return app.exec();
}
