/*
 * Turns a prepared match into a running one in the main window. run wraps start in guard_; start
 * removes any previous match, builds a new Match over the shared services, attaches the screen,
 * starts the scripts and picks the stage, then fills the versus intro and hands control to it. The
 * intro's hooks show the attacking page, grow the HP bars and, at its end, start the first turn.
 * The tuning buttons and the end-of-match hook reach the battle only through match_, so they do
 * nothing while no match exists.
 */
#include "setup/WindowMatch.h"

#include <chrono>
#include <utility>

#include "battle/PlayerInput.h"
#include "characters/CharacterRecords.h"
#include "characters/PersonInfo.h"
#include "presentation/DataPicture.h"
#include "presentation/RealTimeDriver.h"
#include "presentation/SlotCardView.h"
#include "presentation/Twips.h"
#include "scripting/ScriptLimits.h"

namespace quorvel {

namespace {
// The HP bar's right end on the board (the computer's bar grows leftwards from it).
constexpr int kHpBarRight = 6060 + BattleBoard::kFullBarTwips;

// atoi yields 0 for empty or non-numeric text, so only a cell whose leading number is 1 reads as a
// new-style card.
bool isNewStyleCard(const std::string& cell) { return std::atoi(cell.c_str()) == 1; }
}  // namespace

// Members are built in declaration order, so board_ exists before screen_ and thinking_ use it,
// and screen_ exists before tuning_ reads its figures.
WindowMatch::WindowMatch(Services services)
    : s_(services),
      board_(s_.window, s_.scheduler, s_.audio, s_.folder),
      screen_(board_, s_.sounds, s_.scheduler),
      intro_(s_.window, s_.scheduler, s_.folder),
      dialog_(s_.window, s_.folder),
      tuning_({screen_.characters().figure(1), screen_.characters().figure(2), screen_.stripFigures()}, &s_.window),
      thinking_(*board_.panel->thinking),
      matchDialogs_(s_.dialogs) {
    screen_.reportErrorsTo(s_.dialogs);
    dialog_.reportErrorsTo(s_.dialogs);
    guard_.reportTo(s_.dialogs);
    // The callbacks read match_ when they fire, so they always act on the current match, and they
    // run inside guard_.
    tuning_.stopTime = [this] {
        if (match_) guard_.run([this] { battle::PlayerInput(match_->battle).stopTurnTime(); });
    };
    tuning_.startTime = [this] {
        if (match_) guard_.run([this] { battle::PlayerInput(match_->battle).startTurnTime(); });
    };
    // Ignored before the first match; otherwise the window opens in that match's test mode.
    QObject::connect(s_.window.shadowSetting, &QPushButton::clicked, &tuning_, [this] {
        if (match_) tuning_.open(match_->battle.options().testMode);
    });
    // The game ends at once when its window closes: the match's end is told at its end page.
    screen_.matchEnded = [this] {
        if (match_ && match_->scripts()) match_->scripts()->tellRepeatedMistakes();
    };
}

// After this body, members are destroyed in reverse order, match_ before screen_, so detaching
// here keeps the screen from pointing at a destroyed battle.
WindowMatch::~WindowMatch() {
    screen_.detach();
}

// The old look-in runner is dropped first, so at most one exists; a null driver leaves none.
void WindowMatch::setDriver(RealTimeDriver* driver) {
    thinking_.setDriver(driver);
    lookIn_.reset();
    if (driver) lookIn_.emplace([driver] { driver->lookIn(); }, scripting::kLookInEvery);
}

const battle::Battle* WindowMatch::battle() const { return match_ ? &match_->battle : nullptr; }

scripting::ScriptSystem* WindowMatch::scripts() { return match_ ? match_->scripts() : nullptr; }

// start runs inside guard_, which reports to the dialogs set in the constructor.
void WindowMatch::run(const PreparedMatch& prepared) {
    guard_.run([&] { start(prepared); });
}

void WindowMatch::start(const PreparedMatch& prepared) {
    // Nothing of the last match reaches the new one: its battle, scripts and decks go first.
    screen_.detach();
    tuning_.hide();
    // A match left before its end page is counted as the next one starts.
    if (match_ && match_->scripts()) match_->scripts()->tellRepeatedMistakes();
    // The old match is destroyed before the new one is built, so two never exist together.
    match_.reset();
    match_ = std::make_unique<Match>(
        MatchServices{s_.scheduler, s_.random, screen_.view()}, prepared.options,
        MatchCharacters{s_.records.appFolder(), matchDialogs_, s_.records.personInfo(), s_.records.skillFiles()},
        scripting::ScriptOptions{wineMode_, prepared.options.testMode, scripting::kMatchScriptMemoryBytes,
                                 compiledScripts_});
    // The window keeps painting while the computer thinks.
    match_->planner.decideWith = [this](const std::function<void()>& decide) { thinking_.run(decide); };
    battle::Battle& fight = match_->battle;
    screen_.attach(fight, &s_.records.personInfo(), &dialog_);

    // The stage and its music are chosen once the scripts have started, as the match start
    // orders it.
    StageChoice stage;
    // The stage callback runs inside match_->start; a chooser from the match start wins, else the
    // options' stage entry is used, and the entry is returned to start either way.
    try {
        match_->start(prepared.teams, [&] {
            if (prepared.chooseStage) stage = prepared.chooseStage();
            else stage.entry = prepared.options.stageEntry;
            return stage.entry;
        });
    } catch (const scripting::ScriptFatal&) {
        // The report has been shown; the match cannot run.
        screen_.detach();
        match_.reset();
        if (onAbandoned) onAbandoned();
        return;
    }

    // A picture from a file is used as given; otherwise its name is resolved inside the game
    // folder.
    board_.setBackground(stage.pictureFromFile ? QString::fromStdString(stage.picture)
                                               : dataFilePath(s_.folder, stage.picture));
    screen_.showBoard();
    // The bars grow in during the intro.
    growBars(1, 11325);
    // as_const makes the call use the const overload of state().
    fillIntroCards(std::as_const(fight).state());
    // The last hook checks match_ again, since the match may be gone when the intro ends.
    intro_.setHooks({[this] { return s_.records.PersonTalkPick(); },
                     [this] { s_.window.showPage(MainWindow::Page::Attacking); },
                     [this](int usWidth, int comLeft) { growBars(usWidth, comLeft); },
                     [this] {
                         s_.window.page(MainWindow::Page::AttackingStart).hide();
                         if (match_) match_->startFirstTurn();
                     }});
    // The intro plays on the start page, so the attacking page stays hidden until the intro's
    // second hook shows it.
    s_.window.page(MainWindow::Page::Attacking).hide();
    s_.window.showPage(MainWindow::Page::AttackingStart);
    intro_.start(introSetup(prepared.options));
}

// Every card is first reset with its HP figure reading 0 and the other two blank; a slot beyond
// the side's member count keeps that and gets empty labels, e.g. with two members slot 3 stays
// empty. A seated slot gets its names, picture and the hp, atk and def cells, and its figure
// positions depend on side and style: a new-style card on side 1 uses 300, 960, 1820 with 3220.
void WindowMatch::fillIntroCards(const battle::BattleState& state) {
    const PersonInfo& info = s_.records.personInfo();
    for (int side = 1; side <= 2; ++side) {
        for (int slot = 1; slot <= 3; ++slot) {
            SlotCardView& card = side == 1 ? *s_.window.introCardUs[slot] : *s_.window.introCardCom[slot];
            QLabel& name = intro_.nameLabel(side, slot);
            QLabel& title = intro_.titleLabel(side, slot);
            // An empty slot reads "0" on its HP figure; the intro hides it with its names.
            name.show();
            title.show();
            card.reset();
            for (int n = 1; n <= 3; ++n) card.figure(n).setText(n == 1 ? QStringLiteral("0") : QString());
            if (slot > state.teamState[side].members) {
                name.clear();
                title.clear();
                continue;
            }
            name.setText(QString::fromStdString(info.at(side, slot, cell::personname)));
            title.setText(QString::fromStdString(info.at(side, slot, cell::personpname)));
            loadDataPicture(card, s_.folder, info.at(side, slot, cell::cardjpg));
            card.figure(1).setText(QString::fromStdString(info.at(side, slot, cell::personhp)));
            card.figure(2).setText(QString::fromStdString(info.at(side, slot, cell::personatk)));
            card.figure(3).setText(QString::fromStdString(info.at(side, slot, cell::persondef)));
            const bool newStyle = isNewStyleCard(info.at(side, slot, cell::cardInfisNewType));
            if (side == 1)
                card.placeFigures(newStyle ? std::array<int, 3>{300, 960, 1820} : std::array<int, 3>{555, 1200, 1920},
                                  newStyle ? 3220 : 3240);
            else
                card.placeFigures(newStyle ? std::array<int, 3>{230, 960, 1820} : std::array<int, 3>{480, 1200, 1920},
                                  newStyle ? 3220 : 3240);
        }
    }
}

// Both portraits come from slot 1 of each side; a portrait sits at the edge only when that slot's
// atkingjpgleftallzero cell parses to 1.
VersusIntro::Setup WindowMatch::introSetup(const battle::GameOptions& options) const {
    const PersonInfo& info = s_.records.personInfo();
    VersusIntro::Setup setup;
    setup.usPortrait = info.at(1, 1, cell::personbig);
    setup.comPortrait = info.at(2, 1, cell::personbig);
    setup.usPortraitAtEdge = std::atoi(info.at(1, 1, cell::atkingjpgleftallzero).c_str()) == 1;
    setup.comPortraitAtEdge = std::atoi(info.at(2, 1, cell::atkingjpgleftallzero).c_str()) == 1;
    setup.maskComputer = options.hiddenOpponents;
    return setup;
}

// A negative usWidth becomes 0, and comLeft is capped at kHpBarRight so the width kHpBarRight -
// left is never negative; e.g. comLeft = kHpBarRight + 500 gives a bar of width 0.
void WindowMatch::growBars(int usWidth, int comLeft) {
    board_.bloodlinein1->setGeometry(twipsRect(0, 6150, usWidth < 0 ? 0 : usWidth, 90));
    const int left = comLeft > kHpBarRight ? kHpBarRight : comLeft;
    board_.bloodlinein2->setGeometry(twipsRect(left, 6150, kHpBarRight - left, 90));
}

}  // namespace quorvel
