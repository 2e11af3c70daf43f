// The window's launch on a game folder, timed: builds the start-up as the game's main does, runs
// the real loading steps on the real clock and prints, when the mode-select page first shows, how
// long that took and the longest stretch the window's thread could not paint. Then it ends.
//
//   bench_launch FOLDER    (under a display, or QT_QPA_PLATFORM=offscreen)
//
// The folder is a game folder ("character", "gif", "mp3", ...); bench/setup/many-characters.py
// makes one of any number of characters from the sample ones.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "characters/CharacterRecords.h"
#include "platform/AppFolder.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "presentation/GameFonts.h"
#include "presentation/MainWindow.h"
#include "presentation/NumberLocale.h"
#include "presentation/QtAudio.h"
#include "presentation/QtDialogs.h"
#include "presentation/RealTimeDriver.h"
#include "presentation/SoundBoard.h"
#include "presentation/Translations.h"
#include "setup/EventCardTab.h"
#include "setup/GameStartup.h"
#include "setup/MatchStart.h"
#include "setup/ModeSelectPage.h"
#include "setup/SettingsWindow.h"
#include "setup/WindowMatch.h"

using namespace quorvel;

namespace {

// How often the window's thread is asked to do something while the loading page shows; a late
// answer is a stretch in which the page could not have been painted either.
constexpr int kProbeMs = 10;

class PageShown : public QObject {
public:
    PageShown(const QElapsedTimer& clock, std::int64_t& longestStall) : clock_(clock), longestStall_(longestStall) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !done_) {
            done_ = true;
            std::printf("mode-select page after %lld ms; longest stall of the window's thread %lld ms\n",
                        static_cast<long long>(clock_.elapsed()), static_cast<long long>(longestStall_));
            std::fflush(stdout);
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    std::int64_t& longestStall_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench_launch GAME_FOLDER\n", stderr);
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    keepCNumbers();
    installQtTranslations(app);
    GameFonts::installSubstitutions(QFontDatabase::families());
    app.setFont(GameFonts::font(GameFonts::kJhengHei, 9));

    const AppFolder folder{argv[1]};
    Scheduler scheduler;
    RealTimeDriver driver(scheduler);
    Random random(Random::clockSeed());
    QtAudio audio;
    MainWindow window;
    QtDialogs dialogs(&window, [](int status) { std::_Exit(status); });
    driver.reportErrorsTo(dialogs);
    CharacterRecords records(folder, dialogs, random);
    ModeSelectPage modeSelect(window.page(MainWindow::Page::FreeModeSetting), records, folder);
    SoundBoard sounds(audio, scheduler, folder);
    SettingsWindow settings(folder, sounds, dialogs);
    settings.setEventCardChoices(EventCardChoices::fromCatalogue());
    WindowMatch windowMatch({window, scheduler, audio, sounds, records, dialogs, random, folder});
    windowMatch.thinking().setDriver(&driver);
    MatchStart matchStart({window, modeSelect, records, sounds, settings, random, dialogs, folder,
                           [&](const PreparedMatch& match) { windowMatch.run(match); }});
    modeSelect.onConfig = [&] {
        settings.showTeam(records, modeSelect.teamMode() == 3);
        settings.bnconfigClick(window);
    };
    GameStartup startup({window, modeSelect, sounds, scheduler, dialogs, folder, [] { std::_Exit(0); },
                         [&] { settings.settingDefaultsApply(); }, [&] { matchStart.gameStartBattle(); }});
    windowMatch.onAbandoned = [&] { startup.returnToMenu(); };
    windowMatch.screen().cutIns().setCloseQuestion([&] { return startup.confirmClose(); });

    std::int64_t longestStall = 0;
    QElapsedTimer sinceProbe;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { longestStall = std::max<std::int64_t>(longestStall, sinceProbe.restart() - kProbeMs); });
    PageShown shown(clock, longestStall);
    window.page(MainWindow::Page::FreeModeSetting).installEventFilter(&shown);

    // No command line: nothing starts a match, and the bench ends when the page shows.
    startup.formLoad("");
    windowMatch.setWineMode(startup.state().wineMode);
    window.show();
    sinceProbe.start();
    probe.start(kProbeMs);
    return app.exec();
}
