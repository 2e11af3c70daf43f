#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "../presentation/PlayerKeys.h"
#include "../presentation/PlayerMouse.h"
#include "../presentation/WindowPatience.h"
#include "characters/CharacterRecords.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "presentation/MainWindow.h"
#include "presentation/SoundBoard.h"
#include "presentation/WindowWait.h"
#include "setup/Game.h"
#include "setup/GameStartup.h"
#include "setup/MatchStart.h"
#include "setup/ModeSelectPage.h"
#include "setup/SettingsWindow.h"
#include "setup/WindowMatch.h"
#include "support/RecordingAudio.h"
#include "support/TimeLimit.h"

namespace quorvel::test {

// The game as main() builds it (Game, with every part wired as the program wires it), on
// recorders: the window off-screen, sounds and message boxes recorded, time virtual until a test
// runs it in real time (game->runInRealTime()), and a game folder of the test's own with the
// files it writes.
class GameFixture : public ::testing::Test {
protected:
    // What the test's game folder holds when the game is made: nothing but an empty character
    // folder, or a copy of the game's own data (its characters, pictures and scripts).
    enum class Folder { Empty, GameData };
    // What the match start hands a match to: the window's own battle, or the test's `runBattle`
    // (a test that looks only at what the start hands over).
    enum class Matches { PlayedInTheWindow, HandedToTheTest };
    // How the battle's clock moves: by the test (virtual time), or with the real one from the
    // start, as the program runs it.
    enum class Clock { Virtual, Real };

    explicit GameFixture(Folder contents = Folder::Empty, Matches matches = Matches::PlayedInTheWindow,
                         Clock clock = Clock::Virtual)
        : game(makeGame(contents, matches, clock)),
          window(game->window()),
          scheduler(game->scheduler()),
          random(game->random()),
          records(&game->records()),
          modeSelect(&game->modeSelect()),
          sounds(&game->sounds()),
          settings(&game->settings()),
          matchStart(&game->matchStart()),
          startup(&game->startup()),
          match(&game->match()) {}
    ~GameFixture() override {
        game.reset();
        std::filesystem::remove_all(root);
    }

    void addCharacter(const std::string& file, const std::string& menuName, const std::string& levels = "LV1",
                      const std::string& body = "personhp=12\npersonatk=3\npersondef=2\n") {
        std::ofstream(root / "character" / file)
            << "Q4VX435S\nMenuName=" << menuName << "\nMenuList=" << levels << "\nEndFirst\n" << body;
    }
    void addBadFile(const std::string& file) { std::ofstream(root / "character" / file) << "NOT A CARD\n"; }

    // The start-up from the command line; call after writing the character files.
    void start(const std::string& commandLine = "") { game->start(commandLine); }
    // Start-up through the loading steps to the mode-select page.
    void startToModeSelect(const std::string& commandLine = "") {
        start(commandLine);
        closeModalWindows();
        const WaitingFor waiting("the loading steps to bring the mode-select page (a notice answered as it came)");
        scheduler.advance(2000);
        QCoreApplication::processEvents();  // the close above may still be pending
    }
    // Closes whatever modal window opens next (the notice, the About box), as the user's OK would.
    static void closeModalWindows() {
        QTimer::singleShot(0, [] {
            if (QWidget* modal = WindowWait::answeringWindow()) modal->hide();
        });
    }

    // The settings window opened by the mode-select page's button, `steps` done in it, then its OK.
    void inSettings(const std::function<void()>& steps) {
        const bool came = whileUp(
            "the settings window", [this]() -> QWidget* { return settings; },
            [&](QWidget&) {
                steps();
                EXPECT_TRUE(mouse::click(*settings->okLabel));
            },
            [this] { EXPECT_TRUE(mouse::click(modeSelect->configButton())); });
        EXPECT_TRUE(came) << "the settings window came";
    }
    // One of the settings' "從檔案..." buttons clicked and `steps` done in its picker (Qt's own) once
    // it is the window answered; they leave it. The picker's title.
    QString inPicker(QPushButton& button, const std::function<void(QFileDialog&)>& steps) {
        QString title;
        QFileDialog* answered = nullptr;
        const bool came = whileUp(
            "the file picker of \"" + button.text().toStdString() + "\"",
            []() -> QWidget* { return qobject_cast<QFileDialog*>(WindowWait::answeringWindow()); },
            [&](QWidget& w) {
                answered = static_cast<QFileDialog*>(&w);
                title = answered->windowTitle();
                steps(*answered);
            },
            [&] { EXPECT_TRUE(mouse::click(button)); });
        EXPECT_TRUE(came) << "the picker came";
        EXPECT_TRUE(answered && !answered->isVisible()) << "the picker is closed";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "nothing of the picker is left to take the next click";
        return title;
    }
    static void cancel(QFileDialog& picker) {
        auto* buttons = picker.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_TRUE(mouse::click(*buttons->button(QDialogButtonBox::Cancel)));
    }
    // The picker answered as the player does: a path typed over the name it shows and Enter, or (an
    // empty path) its own cancel button. The picker's title.
    QString pickFile(QPushButton& button, const QString& path) {
        return inPicker(button, [&](QFileDialog& picker) {
            if (path.isEmpty()) {
                cancel(picker);
                return;
            }
            // The name the picker was left with, replaced.
            keys::press(picker, Qt::Key_A, Qt::ControlModifier);
            keys::type(picker, path);
            keys::press(picker, Qt::Key_Return);
        });
    }

    bool pageVisible(MainWindow::Page page) { return window.page(page).isVisibleTo(&window); }
    QStringList items(QComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
        return out;
    }

    std::filesystem::path root = std::filesystem::path(::testing::TempDir()) /
                                 ("quorvel_setup_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                                  std::to_string(::getpid()));
    AppFolder folder{root};
    RecordingAudio audio;
    RecordingDialogs dialogs;
    // What the match start hands a match to when the test stands in for the battle
    // (Matches::HandedToTheTest).
    std::function<void(const PreparedMatch&)> runBattle;
    int programEnded = 0;
    // What ending the program does besides being counted (the game ends its process there).
    std::function<void()> onProgramEnd;

    std::unique_ptr<Game> game;
    // The game's parts, as the tests name them.
    MainWindow& window;
    Scheduler& scheduler;
    Random& random;
    CharacterRecords* records;
    ModeSelectPage* modeSelect;
    SoundBoard* sounds;
    SettingsWindow* settings;
    MatchStart* matchStart;
    GameStartup* startup;
    WindowMatch* match;

private:
    // The folder made ready, then the game made in it, as main() makes it.
    std::unique_ptr<Game> makeGame(Folder contents, Matches matches, Clock clock) {
        std::filesystem::remove_all(root);
        if (contents == Folder::GameData)
            std::filesystem::copy(std::filesystem::path(QUORVEL_SOURCE_DIR) / "data", root,
                                  std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(root / "character");
        Game::Options options{folder, audio, 7, [this](int) {
                                  ++programEnded;
                                  if (onProgramEnd) onProgramEnd();
                              }};
        options.realTime = clock == Clock::Real;
        options.dialogs = &dialogs;
        if (matches == Matches::HandedToTheTest)
            options.runBattle = [this](const PreparedMatch& prepared) {
                if (runBattle) runBattle(prepared);
            };
        return std::make_unique<Game>(std::move(options));
    }
};

}  // namespace quorvel::test
