// Plays one battle in the game's window with the game's automatic play on both sides, in real
// time, from the first deal to the end page. With --show-at MS the battle instead runs in virtual
// time up to that moment (move, dice, end or a time in ms) and the window then stays as it is,
// for screenshots. With --fast-forward it runs in virtual time to its end, as fast as the machine
// allows, and the board ends as quorvel-sim does, naming the winner; with --real-time it does so
// in real time. A script or command error shows its report (on stderr, and in the game's message
// box where there is a screen to show it on) and ends the board with status 3. Closing the window
// ends the board at once. With --show-at and --fast-forward every picture asked for is waited for
// (read on a reader thread all the same), so that what is held still shows it.
#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FastForward.h"
#include "SimOptions.h"
#include "SimTeams.h"
#include "battle/Battle.h"
#include "characters/CharacterRecords.h"
#include "match/Match.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "presentation/ActionCardView.h"
#include "presentation/BattleBoard.h"
#include "presentation/BattleScreen.h"
#include "presentation/DataPicture.h"
#include "presentation/DisplayNeeded.h"
#include "presentation/FatalErrorGuard.h"
#include "presentation/GameFonts.h"
#include "presentation/GuiThreadDialogs.h"
#include "presentation/MainWindow.h"
#include "presentation/NumberLocale.h"
#include "presentation/PictureMemory.h"
#include "presentation/QtAudio.h"
#include "presentation/QtDialogs.h"
#include "presentation/RealTimeDriver.h"
#include "presentation/SoundBoard.h"
#include "presentation/ThinkingWait.h"
#include "scripting/RunLookIn.h"
#include "scripting/ScriptLimits.h"

using namespace quorvel;

namespace {
constexpr int kScriptErrorStatus = 3;
// A battle that has not ended in this much virtual time is stuck: it has no winner (as headless).
constexpr std::int64_t kBattleTimeLimitMs = 24LL * 60 * 60 * 1000;
constexpr long long kLongestCloseAfterMs = 24LL * 60 * 60 * 1000;

// The board's message boxes: the game's, but a fatal report also goes to stderr first, so that a
// run without a screen (or a log of one) keeps it, and the board ends with a status that says so.
class BoardDialogs : public RecordingDialogs {
public:
    BoardDialogs(QWidget* window, bool answered) : window_(window), answered_(answered) {}

    void fatal(const std::string& text, const std::string& title) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        reporting_ = true;
        const auto end = [](int = 0) { std::_Exit(kScriptErrorStatus); };
        // Without a screen nobody could answer the box, unless a close is to come while it is up
        // (--close-in report): it would wait for ever.
        const QString platform = QGuiApplication::platformName();
        if (answered_ || (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")))
            QtDialogs(window_, end).fatal(text, title);
        end();
    }
    // A report is up: the board ends as it would.
    bool reporting() const { return reporting_; }

private:
    QWidget* window_;
    bool answered_;
    bool reporting_ = false;
};

// The waits --close-in names, each as the board knows that it stands in it.
enum class Wait { None, Run, Waits, Thinking, Report };

// The close request of --close-after and --close-in: from a thread of its own, so that it comes on
// time whatever the window's thread is doing, and handed to the window system's queue as the
// window manager's close button hands it (QWindowSystemInterface), to be handled the next time the
// window looks at its events.
class CloseRequest {
public:
    CloseRequest(MainWindow& window, std::optional<long long> afterMs, bool onSignal) {
        if (!afterMs && !onSignal) return;
        QWindow* target = window.windowHandle();
        thread_ = std::thread([this, target, afterMs] {
            std::unique_lock lock(mutex_);
            const auto asked = [this] { return cancel_ || now_; };
            if (afterMs) cancelled_.wait_for(lock, std::chrono::milliseconds(*afterMs), asked);
            else cancelled_.wait(lock, asked);
            if (cancel_) return;
            QWindowSystemInterface::handleCloseEvent(target);
        });
    }
    // The close now (the board stands in the wait it was to come in).
    void now() {
        {
            const std::lock_guard lock(mutex_);
            now_ = true;
        }
        cancelled_.notify_all();
    }
    // A board that ends before the request came takes it back.
    ~CloseRequest() {
        if (!thread_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            cancel_ = true;
        }
        cancelled_.notify_all();
        thread_.join();
    }
    CloseRequest(const CloseRequest&) = delete;
    CloseRequest& operator=(const CloseRequest&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable cancelled_;
    bool cancel_ = false;
    bool now_ = false;
    std::thread thread_;
};

std::string usage() {
    return "usage: quorvel-board --seed N [OPTION]...\n"
           "Plays one battle in the game's window, the computer on both sides, in real time.\n"
           "Ends with status 2 on a bad argument, 3 on a script or command error: the report is\n"
           "printed on stderr and shown in a dialog, and the program ends when its OK is pressed\n"
           "(at once on the offscreen platform, which has no screen to press it on).\n\n" +
           sim::battleOptionsUsage() +
           "  --show-at move|dice|end|MS\n"
           "                        run ahead in virtual time to that moment (both sides' move cards\n"
           "                        shown, the computer's turned face up; a fight's dice; the end page;\n"
           "                        or MS milliseconds) and hold still there, printing the moment and\n"
           "                        the cards on the fields\n"
           "  --fast-forward        play the whole battle in virtual time, as fast as the machine\n"
           "                        allows, through the window's own widgets and animations; then\n"
           "                        print the winner and the turns as quorvel-sim does and end with\n"
           "                        status 0 (winner 0: the battle had not ended in 24 virtual hours)\n"
           "  --real-time           play the whole battle in real time, as the window shows it; then\n"
           "                        print the winner and the turns as --fast-forward does\n"
           "  --close-after MS      the window is asked to close MS milliseconds after it shows, as the\n"
           "                        window manager's close button asks it (for tests)\n"
           "  --close-in run|waits|thinking|report\n"
           "                        the window is asked so as soon as the board stands in that wait: a\n"
           "                        script's run, a command's wait for the screen, the computer\n"
           "                        thinking, or a script's error report shown (shown then even\n"
           "                        without a screen); \"closing in WAIT\" on stderr says when\n"
           "  -h, --help            print this and end\n"
           "Closing the window ends the board at once, with status 0 (3 while a report is shown).\n";
}

int badArguments(const std::string& error, bool withUsage) {
    std::fprintf(stderr, "quorvel-board: %s\n", error.c_str());
    if (withUsage) std::fputs(usage().c_str(), stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string showAt;
    bool fastForward = false;
    bool realTime = false;
    std::optional<long long> closeAfter;
    Wait closeIn = Wait::None;
    std::string closeInName;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--fast-forward" || args[i] == "--real-time") {
            (args[i] == "--fast-forward" ? fastForward : realTime) = true;
            args.erase(args.begin() + static_cast<long>(i));
            continue;
        }
        if (args[i] != "--show-at" && args[i] != "--close-after" && args[i] != "--close-in") {
            ++i;
            continue;
        }
        if (i + 1 == args.size()) return badArguments(args[i] + " needs a value", false);
        if (args[i] == "--show-at") {
            showAt = args[i + 1];
        } else if (args[i] == "--close-in") {
            const std::string& name = args[i + 1];
            closeInName = name;
            closeIn = name == "run"        ? Wait::Run
                      : name == "waits"    ? Wait::Waits
                      : name == "thinking" ? Wait::Thinking
                      : name == "report"   ? Wait::Report
                                           : Wait::None;
            if (closeIn == Wait::None)
                return badArguments("--close-in takes run, waits, thinking or report, not " + name, false);
        } else {
            char* rest = nullptr;
            const long long ms = std::strtoll(args[i + 1].c_str(), &rest, 10);
            if (args[i + 1].empty() || *rest != '\0' || ms < 0 || ms > kLongestCloseAfterMs)
                return badArguments("--close-after takes milliseconds from 0 to " + std::to_string(kLongestCloseAfterMs) +
                                        ", not " + args[i + 1],
                                    false);
            closeAfter = ms;
        }
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    }
    if (int(fastForward) + int(realTime) + int(!showAt.empty()) > 1)
        return badArguments("--fast-forward, --real-time and --show-at do not go together", false);
    if (closeAfter && closeIn != Wait::None) return badArguments("--close-after and --close-in do not go together", false);
    std::string error;
    bool unknownOption = false;
    const auto options = sim::parseSimOptions(args, error, &unknownOption);
    if (!options) return badArguments(error, unknownOption);
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options->trace || !options->deepTrace.empty())
        return badArguments("--trace and --deep-trace are quorvel-sim's; play the same battle there to trace it", false);
    const int stage = options->stage.value_or(1);

    auto displayNeeded = std::make_unique<DisplayNeeded>("quorvel-board");
    QApplication app(argc, argv);
    displayNeeded.reset();
    keepCNumbers();
    // Where the board must show the pictures it is asked for (a moment to be photographed, a whole
    // battle in virtual time), each waits for its reading, as the window's own reading did: the
    // battle never waits for one. In real time the window reads them as the game does.
    if (fastForward || !showAt.empty()) PictureMemory::setWaitingForReadings(true);
    GameFonts::installSubstitutions(QFontDatabase::families());
    app.setFont(GameFonts::font(GameFonts::kJhengHei, 9));
    const AppFolder folder = options->data.empty() ? AppFolder::ofExecutable() : AppFolder(options->data);
    Random random(options->seed);
    // The clock and the sound outlive the window: its widgets' timers and players go with it.
    Scheduler scheduler;
    QtAudio audio;
    MainWindow window;
    BoardDialogs dialogs(&window, closeIn == Wait::Report);
    FatalErrorGuard guard;
    guard.reportTo(dialogs);
    CharacterRecords records(folder, dialogs, random);
    const auto teams = sim::seatTeams(records, random, *options, "quorvel-board", error);
    if (!teams) return badArguments(error, false);
    noteMissingCardFilePictures(folder, records, *teams);
    for (const std::string& line : records.cardFileNotes(teams->us.size(), teams->com.size())) std::fprintf(stderr, "%s\n", line.c_str());

    SoundBoard sounds(audio, scheduler, folder);
    sounds.createEffectPlayers();
    BattleBoard board(window, scheduler, audio, folder);
    BattleScreen screen(board, sounds, scheduler);

    battle::GameOptions game = sim::gameOptionsOf(*options);
    game.effectVolume = 45;
    // The match as the window plays it: the characters' scripts, the event cards and the
    // computer opponent with its skill scoring.
    // Its decisions off the window's thread, as the game's window makes them; a script's report
    // from one is shown on the window's.
    GuiThreadDialogs matchDialogs(dialogs);
    Match match({scheduler, random, screen.view()}, game, {folder, matchDialogs, records.personInfo(), records.skillFiles()},
                sim::scriptOptionsOf(*options));
    ThinkingWait thinking(*board.panel->thinking);
    match.planner.decideWith = [&](const std::function<void()>& decide) { thinking.run(decide); };
    battle::Battle& fight = match.battle;
    screen.attach(fight, &records.personInfo());
    // The match's end is told as the game's window tells it, as its end page shows.
    screen.matchEnded = [&match] { match.scripts()->tellRepeatedMistakes(); };
    guard.run([&] { match.start(*teams, [stage] { return stage; }); });
    board.setBackground(dataFilePath(folder, "gif\\system\\map\\" + std::to_string(stage) + ".jpg"));
    screen.showBoard();
    // The board asks nothing when its window (or a cut-in's) is closed: it ends at once, whatever
    // the battle is waiting for; as a report would end it while one is shown.
    const auto endAtOnce = [&dialogs]() -> bool {
        std::fflush(stdout);
        std::_Exit(dialogs.reporting() ? kScriptErrorStatus : 0);
    };
    window.setCloseQuestion(endAtOnce);
    screen.cutIns().setCloseQuestion(endAtOnce);
    window.show();
    CloseRequest closeRequest(window, closeAfter, closeIn != Wait::None);
    // --close-in: the window's thread looks at where the board stands whenever it handles its
    // events (a look-in during a run, a wait's turn, the thinking wait's, a report's).
    bool lookingIn = false;
    QTimer standsIn;
    QObject::connect(&standsIn, &QTimer::timeout, [&] {
        const bool there = closeIn == Wait::Run        ? lookingIn
                           : closeIn == Wait::Waits    ? scheduler.pumpDepth() >= 1
                           : closeIn == Wait::Thinking ? thinking.thinking()
                                                       : dialogs.reporting();
        if (!there) return;
        standsIn.stop();
        std::fprintf(stderr, "closing in %s\n", closeInName.c_str());
        std::fflush(stderr);
        closeRequest.now();
    });
    if (closeIn != Wait::None) standsIn.start(10);
    guard.run([&] { match.startFirstTurn(); });

    std::unique_ptr<RealTimeDriver> driver;
    const battle::BattleState& s = std::as_const(fight).state();
    if (fastForward) {
        bool ended = false;
        guard.run([&] { ended = board::FastForward(scheduler).runUntil([&] { return fight.endPageShown(); }, kBattleTimeLimitMs); });
        std::printf("winner: %d\nturns: %d\n", ended ? s.battleWinner : 0, s.turnNumber);
        return 0;
    }
    // --real-time: the end as quorvel-sim names it, once the end page shows (its buttons do
    // nothing here).
    QTimer atTheEnd;
    if (realTime) {
        QObject::connect(&atTheEnd, &QTimer::timeout, [&] {
            if (!fight.endPageShown()) return;
            std::printf("winner: %d\nturns: %d\n", s.battleWinner, s.turnNumber);
            std::fflush(stdout);
            std::_Exit(0);
        });
        atTheEnd.start(50);
    }
    // The cards on each side's field as the window shows them: how many, and how many face down.
    struct Field {
        int cards = 0;
        int faceDown = 0;
    };
    const auto fields = [&] {
        battle::PerSide<Field> field{};
        for (int row = 1; row <= s.cardRows.last; ++row) {
            const int owner = s.cards[row].owner;
            if (s.cards[row].place != battle::kOnField || (owner != battle::kPlayer && owner != battle::kComputer)) continue;
            ++field[owner].cards;
            if (board.card(row).locationType() == ActionCardView::FaceDown) ++field[owner].faceDown;
        }
        return field;
    };
    // Running ahead happens here, outside the driver's guarded ticks: it reports the same way. A
    // battle that ends before the moment holds at its end page.
    const auto ended = [&] { return fight.endPageShown(); };
    guard.run([&] {
        if (showAt == "move") {
            // Both sides have played their move cards, and the window shows the computer's face up:
            // they are turned over one by one after the player's OK.
            scheduler.runUntil([&] {
                if (ended()) return true;
                if (s.battlePhase != battle::kPhaseMove) return false;
                const auto field = fields();
                return field[battle::kPlayer].cards > 0 && field[battle::kComputer].cards > 0 &&
                       field[battle::kComputer].faceDown == 0;
            });
        } else if (showAt == "dice") {
            // A fight's success dice stand while their pairs cancel.
            scheduler.runUntil([&] {
                return ended() || (!board.dice->diceStop() && board.dice->usTotal() > 2 && board.dice->comTotal() > 2);
            });
            if (!ended()) scheduler.advance(2700);
        } else if (!showAt.empty() && showAt != "end") {
            const long long ms = std::atoll(showAt.c_str());
            scheduler.runUntil([&] { return scheduler.now() >= ms; });
        }
        // The end page, and a battle that ended before the moment holds there too, not on a board
        // the end has already emptied.
        if (showAt == "end" || (!showAt.empty() && ended()))
            scheduler.runUntil([&] { return window.bn->isVisibleTo(&window.page(MainWindow::Page::AttackingEnding)); });
    });
    if (!showAt.empty()) {
        const auto field = fields();
        std::printf("held at %lld ms, turn %d; the fields show %d of your cards and %d of the computer's, %d of them "
                    "face down%s\n",
                    static_cast<long long>(scheduler.now()), s.turnNumber, field[battle::kPlayer].cards,
                    field[battle::kComputer].cards, field[battle::kPlayer].faceDown + field[battle::kComputer].faceDown,
                    ended() ? "; the battle has ended" : "");
        std::fflush(stdout);
    }
    if (showAt.empty()) {
        sounds.load(0, "mp3\\bgm00" + std::to_string(stage % 10) + ".mp3");
        sounds.music().setLoop(true);
        sounds.music().setVolume(45);
        sounds.music().musicPlay();
        driver = std::make_unique<RealTimeDriver>(scheduler);
        driver->reportErrorsTo(dialogs);
        thinking.setDriver(driver.get());
    }
    // As the game's window does, the board answers (its close box too) while a script runs long.
    std::optional<scripting::RunLookIn> lookIn;
    if (driver)
        lookIn.emplace(
            [&driver, &lookingIn] {
                lookingIn = true;
                driver->lookIn();
                lookingIn = false;
            },
            scripting::kLookInEvery);
    return app.exec();
}
