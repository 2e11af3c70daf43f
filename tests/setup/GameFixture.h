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
#include <string>
#include <unistd.h>

#include "../presentation/PlayerKeys.h"
#include "../presentation/PlayerMouse.h"
#include "characters/CharacterRecords.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "presentation/MainWindow.h"
#include "presentation/SoundBoard.h"
#include "setup/EventCardTab.h"
#include "setup/GameStartup.h"
#include "setup/MatchStart.h"
#include "setup/ModeSelectPage.h"
#include "setup/SettingsWindow.h"
#include "support/RecordingAudio.h"
#include "presentation/WindowWait.h"

namespace quorvel::test {

// The whole start-up on recorders: the window off-screen, sounds and message boxes recorded, time
// virtual, and a game folder of the test's own with the character files it writes.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "character");
    }
    ~GameFixture() override { std::filesystem::remove_all(root); }

    void addCharacter(const std::string& file, const std::string& menuName, const std::string& levels = "LV1",
                      const std::string& body = "personhp=12\npersonatk=3\npersondef=2\n") {
        std::ofstream(root / "character" / file)
            << "Q4VX435S\nMenuName=" << menuName << "\nMenuList=" << levels << "\nEndFirst\n" << body;
    }
    void addBadFile(const std::string& file) { std::ofstream(root / "character" / file) << "NOT A CARD\n"; }

    // Builds the game; call after writing the character files.
    void start(const std::string& commandLine = "") {
        records = std::make_unique<CharacterRecords>(folder, dialogs, random);
        modeSelect = std::make_unique<ModeSelectPage>(window.page(MainWindow::Page::FreeModeSetting), *records, folder);
        sounds = std::make_unique<SoundBoard>(audio, scheduler, folder);
        settings = std::make_unique<SettingsWindow>(folder, *sounds, dialogs);
        settings->setEventCardChoices(EventCardChoices::fromCatalogue());
        matchStart = std::make_unique<MatchStart>(MatchStart::Services{
            window, *modeSelect, *records, *sounds, *settings, random, dialogs, folder, runBattle});
        startup = std::make_unique<GameStartup>(GameStartup::Services{
            window, *modeSelect, *sounds, scheduler, dialogs, folder,
            [this] {
                ++programEnded;
                if (onProgramEnd) onProgramEnd();
            },
            [this] { settings->settingDefaultsApply(); }, [this] { matchStart->gameStartBattle(); }});
        modeSelect->onConfig = [this] {
            settings->showTeam(*records, modeSelect->teamMode() == 3);
            settings->bnconfigClick(window);
        };
        startup->formLoad(commandLine);
    }
    // Start-up through the loading steps to the mode-select page.
    void startToModeSelect() {
        start();
        closeModalWindows();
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
        bool came = false;
        QTimer shown;
        QObject::connect(&shown, &QTimer::timeout, [&] {
            if (WindowWait::answeringWindow() != settings.get() || !settings->isVisible()) return;
            shown.stop();
            came = true;
            steps();
            EXPECT_TRUE(mouse::click(*settings->okLabel));
        });
        shown.start(10);
        EXPECT_TRUE(mouse::click(modeSelect->configButton()));
        EXPECT_TRUE(came) << "the settings window came";
    }
    // One of the settings' "從檔案..." buttons clicked and `steps` done in its picker (Qt's own) once
    // it is the window answered; they leave it. The picker's title.
    QString inPicker(QPushButton& button, const std::function<void(QFileDialog&)>& steps) {
        QString title;
        QFileDialog* answered = nullptr;
        QTimer shown;
        QObject::connect(&shown, &QTimer::timeout, [&] {
            auto* picker = qobject_cast<QFileDialog*>(WindowWait::answeringWindow());
            if (!picker || !picker->isVisible()) return;
            shown.stop();
            answered = picker;
            title = picker->windowTitle();
            steps(*picker);
        });
        shown.start(10);
        EXPECT_TRUE(mouse::click(button));
        EXPECT_FALSE(shown.isActive()) << "the picker came";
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
    Scheduler scheduler;
    RecordingAudio audio;
    RecordingDialogs dialogs;
    Random random{7};
    MainWindow window;
    std::unique_ptr<CharacterRecords> records;
    std::unique_ptr<ModeSelectPage> modeSelect;
    std::unique_ptr<SoundBoard> sounds;
    std::unique_ptr<SettingsWindow> settings;
    std::unique_ptr<MatchStart> matchStart;
    std::unique_ptr<GameStartup> startup;
    // What the match start hands a battle to; set before start() to stand in for the battle screen.
    std::function<void(const PreparedMatch&)> runBattle;
    int programEnded = 0;
    // What ending the program does besides being counted (the game ends its process there).
    std::function<void()> onProgramEnd;
};

}  // namespace quorvel::test
