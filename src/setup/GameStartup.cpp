#include "setup/GameStartup.h"

#include <QFont>
#include <cstdio>
#include <future>

#include "characters/CharacterScan.h"
#include "presentation/GameFonts.h"
#include "presentation/RealTimeDriver.h"
#include "setup/AboutBox.h"
#include "setup/CommandLine.h"
#include "setup/ModeSelectPage.h"
#include "setup/NoticeWindow.h"
#include "setup/PictureFiles.h"
#include "setup/SetupPictures.h"
#include "presentation/WindowWait.h"

namespace quorvel {

struct GameStartup::FolderScan {
    std::future<CharacterScan> result;

    // The scan reads the disk and the game's folder only: nothing the window's thread changes.
    void start(const AppFolder& folder) {
        result = std::async(std::launch::async, [&folder] { return scanCharacterFolder(folder); });
    }
};

GameStartup::GameStartup(Services services)
    : s_(std::move(services)),
      tr1_(s_.scheduler, kLoadingStepMs, [this] { loadingTick(); }),
      folderScan_(std::make_unique<FolderScan>()) {
    s_.window.setCloseQuestion([this] { return confirmClose(); });
    s_.modeSelect.onAbout = [this] { showAbout(); };
    s_.modeSelect.onStart = [this] { startBattle(); };
    connectEndPage();
    loadDesignPictures();
}

void GameStartup::loadDesignPictures() {
    MainWindow& w = s_.window;
    loadPicture(*w.startPicture, s_.folder, pictures::kStartPage);
    loadPicture(*w.bn, s_.folder, pictures::kEndButton);
    loadPicture(*w.bnreturn, s_.folder, pictures::kEndButton);
}

void GameStartup::startBattle() {
    if (s_.gameStartBattle) {
        s_.gameStartBattle();
        return;
    }
    s_.dialogs.message(kBattleUnavailable, kSystemTitle, DialogButtons::Ok, DialogIcon::Information);
    s_.modeSelect.page().setEnabled(true);
}

GameStartup::~GameStartup() {
    s_.window.setCloseQuestion(nullptr);
    s_.sounds.removeEffectPlayers();
}

void GameStartup::connectEndPage() {
    MainWindow& w = s_.window;
    QObject::connect(w.bnreturn, &AlphaImage::clicked, [this] { returnToMenu(); });
    QObject::connect(w.bnreturnt, &ClickableLabel::clicked, [this] { returnToMenu(); });
    QObject::connect(w.bn, &AlphaImage::clicked, [this] { s_.endProgram(); });
    QObject::connect(w.bnt, &ClickableLabel::clicked, [this] { s_.endProgram(); });
    QObject::connect(w.command1, &QPushButton::clicked, [this] { s_.endProgram(); });
}

void GameStartup::formLoad(const std::string& commandLine) {
    state_.appFolder = withTrailingSeparator(s_.folder.root().string());
    state_.wineMode = wineModeRequested(commandLine);
    gameFontFallback();
    pageStartShow();
}

void GameStartup::gameFontFallback() {
    MainWindow& w = s_.window;
    if (GameFonts::hasDisplayFace(*w.loadingText)) return;
    auto resize = [](QWidget* widget, double points) {
        QFont f = widget->font();
        f.setPointSizeF(points);
        widget->setFont(f);
    };
    for (int i = 1; i <= 3; ++i) {
        resize(w.compi4[i], 14);
        resize(w.uspi4[i], 14);
    }
    resize(w.pageqv, 24);
    resize(w.bloodnumcom1, 20);
    resize(w.bloodnumus1, 20);
    resize(w.bloodnumcom2, 10);
    resize(w.bloodnumus2, 10);
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot)
            for (int n = 1; n <= 3; ++n) resize(&s_.modeSelect.card(side, slot).figure(n), 14);
    for (int slot = 1; slot <= 3; ++slot)
        for (int n = 1; n <= 3; ++n) {
            resize(&w.introCardUs[slot]->figure(n), 14);
            resize(&w.introCardCom[slot]->figure(n), 14);
        }
}

void GameStartup::pageStartShow() {
    folderScan_->start(s_.folder);
    s_.window.showPage(MainWindow::Page::Start);
    s_.window.loadingText->hide();
    state_.startupStep = 0;
    tr1_.setEnabled(true);
}

void GameStartup::pageFreeModeSettingShow() {
    s_.window.showPage(MainWindow::Page::FreeModeSetting);
    s_.window.page(MainWindow::Page::FreeModeSetting).setEnabled(true);
    if (state_.badFileReportShown) return;
    state_.badFileReportShown = true;
    // Two files under one name are no error of either, but only one of them can be played.
    for (const std::string& line : s_.modeSelect.sameNameLines()) std::fprintf(stderr, "quorvel: %s\n", line.c_str());
    for (const std::string& line : s_.modeSelect.passedOverLines()) std::fprintf(stderr, "quorvel: %s\n", line.c_str());
    for (const std::string& line : s_.modeSelect.headerNoteLines()) std::fprintf(stderr, "quorvel: %s\n", line.c_str());
    std::fflush(stderr);
    if (!s_.modeSelect.hasBadFiles()) return;
    // The notice names the files; why each was refused is for the terminal or the log it runs in.
    for (const std::string& line : s_.modeSelect.badFileLines())
        std::fprintf(stderr, "quorvel: refused %s\n", line.c_str());
    std::fflush(stderr);
    s_.modeSelect.personFileErrorReport([this](const std::string& text) { notice().showNotice(text); });
}

void GameStartup::pageAttackingEndingShow() {
    MainWindow& w = s_.window;
    for (QWidget* c : std::initializer_list<QWidget*>{w.bnreturnt, w.bnreturn, w.bn, w.bnt}) c->hide();
    w.showPage(MainWindow::Page::AttackingEnding);
}

void GameStartup::loadingTick() {
    const bool toModeSelect = state_.startTargetPage == StartupState::kFreeModeSettingPage;
    switch (state_.startupStep) {
        case 1:
            s_.window.loadingText->show();
            break;
        case 3:
            if (!state_.firstStartDone) {
                state_.firstStartDone = true;
                state_.startTargetPage = StartupState::kFreeModeSettingPage;
            }
            break;
        case 5:
            if (toModeSelect) {
                soundPlayersInit();
                personListReload();
                if (s_.settingDefaultsApply) s_.settingDefaultsApply();
            }
            break;
        case 7:
            // Off before the page shows: the bad-file notice is modal and must not see more steps.
            tr1_.setEnabled(false);
            if (toModeSelect) pageFreeModeSettingShow();
            s_.window.page(MainWindow::Page::Start).hide();
            break;
        default:
            break;
    }
    ++state_.startupStep;
}

void GameStartup::soundPlayersInit() {
    s_.sounds.createEffectPlayers();
    s_.sounds.load(0, SoundBoard::kTitleMusic);
    s_.sounds.music().setVolume(50);
    s_.sounds.music().setLoop(true);
    for (int i = 1; i <= s_.sounds.upperIndex(); ++i) s_.sounds.player(i).setVolume(45);
}

void GameStartup::personListReload() {
    // A collection of thousands of characters takes a while to scan: what is left of it is waited
    // for with the loading page painting, and the lists are filled here once the scan is back.
    // The clock runs on as it does behind the bad-file notice, so the loading steps left catch up
    // on the time the wait took rather than add to it. In virtual time nothing but the steps may
    // run between them: the scan is waited for in place.
    if (!folderScan_->result.valid()) folderScan_->start(s_.folder);
    CharacterScan scan;
    if (s_.scheduler.realTime())
        scanWait_.run([&] { scan = folderScan_->result.get(); });
    else
        scan = folderScan_->result.get();
    s_.modeSelect.personListReload(std::move(scan));
    s_.sounds.music().musicPlay();
}

void GameStartup::returnToMenu() {
    state_.startTargetPage = StartupState::kFreeModeSettingPage;
    pageStartShow();
    s_.window.page(MainWindow::Page::AttackingEnding).hide();
}

NoticeWindow& GameStartup::notice() {
    if (!notice_) notice_ = std::make_unique<NoticeWindow>(s_.folder);
    return *notice_;
}

AboutBox& GameStartup::about() {
    if (!about_) about_ = std::make_unique<AboutBox>(s_.folder);
    return *about_;
}

void GameStartup::showAbout() {
    WindowWait::exec(about());
    s_.sounds.soundEffectPlay(battle::Sound::Button);
}

bool GameStartup::confirmClose() {
    // The question's window runs the event loop: without the hold the battle's steps would go on
    // behind it and run out of time.
    const RealTimeDriver::Held held(driver_);
    if (s_.dialogs.message(kExitQuestion, kSystemTitle, DialogButtons::YesNo, DialogIcon::Question) !=
        DialogAnswer::Yes)
        return false;
    s_.endProgram();
    return true;
}

}  // namespace quorvel
