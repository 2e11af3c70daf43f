/*
 * Runs the mode-select page's start: it takes both name lists out of use, seats the teams, and
 * then either shows the hint and gives the page back, or builds a PreparedMatch for the battle
 * screen. The stage and music are not chosen here; the match carries stageAndMusic as its
 * chooseStage step. The hint window is created on first use and kept for later starts.
 */
#include "setup/MatchStart.h"

#include <QComboBox>

#include <cstdio>

#include "characters/CharacterRecords.h"
#include "platform/Random.h"
#include "presentation/DataPicture.h"
#include "presentation/MainWindow.h"
#include "presentation/SoundBoard.h"
#include "presentation/Twips.h"
#include "setup/HintWindow.h"
#include "setup/MatchSeating.h"
#include "setup/ModeSelectPage.h"
#include "setup/SettingsWindow.h"
#include "setup/StageMusicFrame.h"
#include "presentation/WindowWait.h"

namespace quorvel {

MatchStart::MatchStart(Services services) : s_(std::move(services)) {}

MatchStart::~MatchStart() = default;

HintWindow& MatchStart::hint() {
    // Created without a parent; the unique_ptr owns it.
    if (!hint_) hint_ = std::make_unique<HintWindow>(s_.folder);
    return *hint_;
}

SeatingChoices MatchStart::seatingChoices() const {
    const SettingsWindow& w = s_.settings;
    SeatingChoices c;
    c.teamMode = s_.page.teamMode();
    c.brawl = w.brawlBox->isChecked();
    c.similarLevel = w.chkusesimilarlevel->isChecked();
    for (int i = 0; i < w.cbsimilarlevel->count(); ++i) c.levelCodes.push_back(w.cbsimilarlevel->itemText(i).toStdString());
    c.levelCodeChosen = w.cbsimilarlevel->currentIndex();
    return c;
}

void MatchStart::gameStartBattle() {
    s_.sounds.soundEffectPlay(battle::Sound::Button);
    // Both sides' name lists are marked not ready for the start; the hint and the unavailable
    // paths mark them ready again through givePageBack.
    s_.records.setNameListReady(1, false);
    s_.records.setNameListReady(2, false);

    MatchSeating seating(s_.records, s_.random);
    const bool seated = seating.seat(seatingChoices());
    // The page is refreshed before the check, so drawn characters show on it even when the start
    // fails.
    s_.page.refresh();
    if (!seated) {
        showHint();
        return;
    }

    PreparedMatch match;
    match.teams = seating.teams();
    noteMissingCardFilePictures(s_.folder, s_.records, match.teams);
    // Card file notes go to standard error, one line each.
    for (const std::string& line : s_.records.cardFileNotes(match.teams.us.size(), match.teams.com.size())) std::fprintf(stderr, "%s\n", line.c_str());
    // The step captures this, so this MatchStart must still exist when the battle screen calls
    // chooseStage.
    match.chooseStage = [this] { return stageAndMusic(); };
    // The slot colours of the seated characters, for the event-card rule of the decks.
    s_.settings.showTeam(s_.records, s_.page.teamMode() == 3);
    match.options = s_.settings.gameOptions();
    if (!s_.runBattle) {
        s_.dialogs.message(kBattleUnavailable, kSystemTitle, DialogButtons::Ok, DialogIcon::Information);
        // Back to the page as it was: the title music again, the lists acting on choices.
        s_.sounds.load(0, SoundBoard::kTitleMusic);
        s_.sounds.music().musicPlay();
        givePageBack();
        return;
    }
    s_.runBattle(match);
    s_.sounds.music().musicPlay();
    s_.window.page(MainWindow::Page::FreeModeSetting).hide();
}

StageChoice MatchStart::stageAndMusic() {
    StageMusicFrame& frame = s_.settings.stageMusic();
    QComboBox& stages = *frame.mapList;
    QComboBox& music = *frame.bgmList;
    const auto drawStage = [&] { stages.setCurrentIndex(s_.random.choose(stages.count() - 1)); };

    if (music.currentIndex() == StageMusic::kFollowStage) {
        // When the music follows the stage, the stage is settled first, either by applying the
        // current entry or by drawing one.
        if (stages.currentIndex() != StageMusic::kRandomStage) frame.stageClick();
        else drawStage();
    }
    s_.sounds.music().musicStop();
    if (music.currentIndex() == StageMusic::kRandomMusic) music.setCurrentIndex(s_.random.choose(music.count() - 2) + 1);
    const int tune = music.currentIndex();
    const std::string file = frame.table().musicFile(tune);
    // Music from a file is set by path on the music player; any other tune is loaded into sound
    // slot 0, the same slot the title music uses.
    if (frame.table().musicIsFromFile(tune)) s_.sounds.music().setFilepath(file);
    else s_.sounds.load(0, file);
    s_.sounds.music().setLoop(true);

    // A random stage that is still unresolved, because the music did not follow the stage, is
    // drawn only after the music is set up.
    if (stages.currentIndex() == StageMusic::kRandomStage) drawStage();
    StageChoice stage;
    stage.entry = stages.currentIndex();
    stage.picture = frame.table().stagePicture(stage.entry);
    stage.pictureFromFile = frame.table().stageIsFromFile(stage.entry);
    return stage;
}

void MatchStart::showHint() {
    HintWindow& h = hint();
    // The hint is placed at a fixed twips offset from the main window's position.
    const QPoint at = s_.window.pos() + QPoint(twipsToPixels(1185), twipsToPixels(3030));
    h.move(at);
    WindowWait::exec(h);
    // The button and the close box alike.
    s_.sounds.soundEffectPlay(battle::Sound::Button);
    givePageBack();
}

void MatchStart::givePageBack() {
    s_.records.setNameListReady(1, true);
    s_.records.setNameListReady(2, true);
    // This re-enables the page that startClicked disabled.
    s_.page.page().setEnabled(true);
}

}  // namespace quorvel
