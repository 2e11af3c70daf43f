// Plays one battle in the game's window with the game's automatic play on both sides, in real
// time, from the first deal to the end page. With --show-at MS the battle instead runs in virtual
// time up to that moment (move, dice, end or a time in ms) and the window then stays as it is,
// for screenshots.
#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "SimTeams.h"
#include "battle/Battle.h"
#include "characters/CharacterRecords.h"
#include "match/Match.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "presentation/BattleBoard.h"
#include "presentation/BattleScreen.h"
#include "presentation/DataPicture.h"
#include "presentation/GameFonts.h"
#include "presentation/MainWindow.h"
#include "presentation/QtAudio.h"
#include "presentation/RealTimeDriver.h"
#include "presentation/SoundBoard.h"

using namespace quorvel;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string showAt;
    int stage = 1;
    for (std::size_t i = 0; i + 1 < args.size();) {
        if (args[i] == "--show-at") showAt = args[i + 1];
        else if (args[i] == "--stage") stage = std::atoi(args[i + 1].c_str());
        else {
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    }
    std::string error;
    const auto options = sim::parseSimOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "quorvel-board: %s\n", error.c_str());
        return 2;
    }

    QApplication app(argc, argv);
    GameFonts::installSubstitutions(QFontDatabase::families());
    app.setFont(GameFonts::font(GameFonts::kJhengHei, 9));
    const AppFolder folder = AppFolder::ofExecutable();
    Random random(options->seed);
    RecordingDialogs dialogs;
    CharacterRecords records(folder, dialogs, random);
    const auto teams = sim::seatTeams(records, random, *options, error);
    if (!teams) {
        std::fprintf(stderr, "quorvel-board: %s\n", error.c_str());
        return 2;
    }

    Scheduler scheduler;
    QtAudio audio;
    MainWindow window;
    SoundBoard sounds(audio, scheduler, folder);
    sounds.createEffectPlayers();
    BattleBoard board(window, scheduler, audio, folder);
    BattleScreen screen(board, sounds, scheduler);

    battle::GameOptions game;
    game.autoPlay = true;
    game.effectVolume = 45;
    if (options->turns) {
        game.turnLimitOn = true;
        game.turnLimit = *options->turns;
    }
    // The match as the window plays it: the characters' scripts, the event cards and the
    // computer opponent with its skill scoring.
    Match match({scheduler, random, screen}, game, {folder, dialogs, records.personInfo(), records.skillFiles()});
    battle::Battle& fight = match.battle;
    screen.attach(fight, &records.personInfo());
    try {
        match.start(*teams, [stage] { return stage; });
    } catch (const scripting::ScriptFatal& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    board.setBackground(dataFilePath(folder, "gif\\system\\map\\" + std::to_string(stage) + ".jpg"));
    screen.showBoard();
    window.show();
    match.startFirstTurn();

    std::unique_ptr<RealTimeDriver> driver;
    const battle::BattleState& s = fight.state();
    if (showAt == "move") {
        // Both sides have played their move cards and the computer's are face up.
        scheduler.runUntil([&] { return s.battlePhase == battle::kPhaseMove && s.fieldCounts[0] > 0 &&
                                        s.fieldCounts[1] > 0 && s.cardClickArmed == 1; });
    } else if (showAt == "dice") {
        // A fight's success dice stand while their pairs cancel.
        scheduler.runUntil([&] { return !board.dice->diceStop() && board.dice->usTotal() > 2 &&
                                        board.dice->comTotal() > 2; });
        scheduler.advance(2700);
    } else if (showAt == "end") {
        scheduler.runUntil([&] { return window.bn->isVisibleTo(&window.page(MainWindow::Page::AttackingEnding)); });
    } else if (!showAt.empty()) {
        const long long ms = std::atoll(showAt.c_str());
        scheduler.runUntil([&] { return scheduler.now() >= ms; });
    } else {
        sounds.load(0, "mp3\\bgm00" + std::to_string(stage % 10) + ".mp3");
        sounds.music().setLoop(true);
        sounds.music().setVolume(45);
        sounds.music().musicPlay();
        driver = std::make_unique<RealTimeDriver>(scheduler);
    }
    return app.exec();
}
