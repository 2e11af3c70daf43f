// quorvel-widgetshow SCENE: shows one character-side widget of the battle screen with sample
// values, driven in real time, so it can be looked at or photographed. Scenes: intro, cutin,
// back (a card with its back pages open), change (the character change dialog).
#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <cstring>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/QueueCodes.h"
#include "characters/PersonInfo.h"
#include "match/Match.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "presentation/ChangePersonDialog.h"
#include "presentation/CharacterCardPanel.h"
#include "presentation/CutInWindow.h"
#include "presentation/GameFonts.h"
#include "presentation/MainWindow.h"
#include "presentation/NumberLocale.h"
#include "presentation/RealTimeDriver.h"
#include "presentation/Twips.h"
#include "presentation/VersusIntro.h"
#include "support/BattleInternals.h"

using namespace quorvel;

namespace {

// Picks a scene from the first argument, defaulting to intro, fills the widgets that scene needs
// with sample values, then shows the main window and runs the Qt event loop until it exits; an
// unknown scene prints usage and returns 2. One Scheduler is shared by the real-time driver, the
// intro, the cut-in windows and the match. Widgets made inside a branch are either static or
// parented to the window, so they stay alive after the branch ends and while app.exec() runs. The
// six folders are indexed as (side - 1) * 3 + slot - 1: the first three belong to side 1 and the
// last three to side 2.
const char* const kFolders[] = {"azurestorm", "frostmoon", "crimsonflare", "whitethorn", "inkfeather", "goldbell"};

// Builds a relative path with backslash separators, e.g. picture("frostmoon", "cutin.png") gives
// gif\frostmoon\cutin.png; unlike the intro cards, it is not joined to the application folder.
std::string picture(const char* folder, const char* file) { return std::string("gif\\") + folder + "\\" + file; }

// Sample skill texts of the kind the skill scripts give.
void sampleSkills(PersonInfo& info, int side, int slot) {
    const char* names[] = {"疾風突刺", "迴旋槍舞", "", "風之加護"};
    const char* phases[] = {"1", "2", "", "3"};
    const char* ranges[] = {"110", "011", "", "111"};
    const char* costs[] = {"A21&M11", "G31&A41&S12", "", "D22"};
    // Rows 1 to 4 fill columns 1, 5, 8, 9 and 10 of the skill group. The third entry of each table
    // is empty, so one of the four rows has no name, phase, range or cost, and its text holds only
    // the fixed wording.
    for (int n = 1; n <= 4; ++n) {
        info.at(side, slot, cell::kSkillGroup, n, 1) = names[n - 1];
        info.at(side, slot, cell::kSkillGroup, n, 5) = std::string("攻擊階段時使用。&") + names[n - 1] + "：ATK + 2。";
        info.at(side, slot, cell::kSkillGroup, n, 8) = phases[n - 1];
        info.at(side, slot, cell::kSkillGroup, n, 9) = ranges[n - 1];
        info.at(side, slot, cell::kSkillGroup, n, 10) = costs[n - 1];
    }
    // Rows 5 and 6 use only columns 1 and 2, each holding a name and its text.
    info.at(side, slot, cell::kSkillGroup, 5, 1) = "順風";
    info.at(side, slot, cell::kSkillGroup, 5, 2) = "移動階段時，移動值 + 1。";
    info.at(side, slot, cell::kSkillGroup, 6, 1) = "巡禮者的直覺";
    info.at(side, slot, cell::kSkillGroup, 6, 2) = "受到傷害時，有機會減少 1 點。";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keepCNumbers();
    GameFonts::installSubstitutions(QFontDatabase::families());
    app.setFont(GameFonts::font(GameFonts::kJhengHei, 9));
    const char* scene = argc > 1 ? argv[1] : "intro";
    const AppFolder folder = AppFolder::ofExecutable();
    Scheduler scheduler;
    RealTimeDriver driver(scheduler);
    MainWindow window;
    window.move(0, 0);

    if (std::strcmp(scene, "intro") == 0) {
        for (int slot = 1; slot <= 3; ++slot) {
            for (int side = 1; side <= 2; ++side) {
                // Side 1 takes its card from introCardUs and side 2 from introCardCom, indexed
                // directly by slot 1 to 3.
                SlotCardView& card = side == 1 ? *window.introCardUs[slot] : *window.introCardCom[slot];
                const char* who = kFolders[(side - 1) * 3 + slot - 1];
                card.loadFile(QString::fromStdString((folder.root() / "gif" / who / "card.png").string()));
                // The first figure reads 13, 14 or 15 for slots 1, 2 and 3, and the other two
                // figures are the same on every card.
                card.figure(1).setText(QString::number(12 + slot));
                card.figure(2).setText("3");
                card.figure(3).setText("2");
                card.placeFigures({300, 960, 1820}, 3220);
            }
        }
        // Static so the intro outlives this block while the event loop drives it.
        static VersusIntro intro(window, scheduler, folder);
        const char* names[] = {"青嵐", "霜月", "赤焰", "白棘", "墨羽", "金鈴"};
        for (int i = 0; i < 6; ++i) {
            // i / 3 + 1 gives the side and i % 3 + 1 the slot, e.g. i = 4 gives side 2, slot 2.
            intro.nameLabel(i / 3 + 1, i % 3 + 1).setText(QString::fromUtf8(names[i]));
            intro.titleLabel(i / 3 + 1, i % 3 + 1).setText(QStringLiteral("風之巡禮者"));
        }
        // Only the first two hooks are set: one returns the spoken line and one switches the
        // window to the Attacking page. The last two are left empty.
        intro.setHooks({[] { return std::string("霜月，你的箭追得上風嗎？"); },
                        [&] { window.showPage(MainWindow::Page::Attacking); }, {}, {}});
        window.showPage(MainWindow::Page::AttackingStart);
        // The two pictures come from the slot-1 folders of side 1 and side 2.
        intro.start({picture("azurestorm", "big.png"), picture("whitethorn", "big.png"), false, false, false});
    } else if (std::strcmp(scene, "cutin") == 0) {
        window.showPage(MainWindow::Page::Attacking);
        // Two cut-in windows, numbered 1 and 2, each get their own picture. Both are static so
        // they outlast the branch.
        static CutInWindow us(1, window, scheduler, folder, CutInWindow::placementForPlatform());
        static CutInWindow com(2, window, scheduler, folder, CutInWindow::placementForPlatform());
        us.prepare(picture("azurestorm", "cutin.png"));
        com.prepare(picture("frostmoon", "cutin.png"));
    } else if (std::strcmp(scene, "back") == 0 || std::strcmp(scene, "change") == 0) {
        // Static because the change scene's Match keeps using it after this block ends.
        static PersonInfo info;
        for (int slot = 1; slot <= 3; ++slot) {
            info.at(1, slot, cell::cardjpg) = picture(kFolders[slot - 1], "card.png");
            info.at(1, slot, cell::cardInfisNewType) = "1";
            sampleSkills(info, 1, slot);
        }
        window.showPage(MainWindow::Page::Attacking);
        if (std::strcmp(scene, "back") == 0) {
            // Three cards: the face, the active page with a row chosen, the passive page.
            for (int i = 0; i < 3; ++i) {
                // Parented to the Attacking page, so the page owns each card and nothing here
                // deletes it.
                auto* card = new CharacterCardPanel(folder, &window.page(MainWindow::Page::Attacking));
                // In twips, the cards sit at x = 600, 4000 and 7400, all at y = 1500.
                card->move(twipsToPixels(600 + i * 3400), twipsToPixels(1500));
                card->resetStatusIcons();
                card->resetCardBack();
                card->setPortrait(info.at(1, 1, cell::cardjpg));
                card->setHp(9);
                card->setHpMax(13);
                card->setAtk(3);
                card->setDef(2);
                card->setNewStyle(true);
                // All three cards show slot 1's portrait and skills.
                card->writeCardBack(battle::personSkillText(info, 1, 1));
                card->setStatusIcon(1, "gif\\system\\status\\atkup.png", 2, 3, true);
                card->setStatusIcon(2, "gif\\system\\status\\poison.png", 0, 1, true);
                card->show();
                // Card 0 keeps its face. Card 1 opens the active page on row 2, and card 2 opens
                // and then switches to the passive page on row 1.
                if (i >= 1) card->openBackPage();
                if (i == 1) {
                    card->activePage().hoverRow(2);
                    card->activePage().selectRow(2);
                }
                if (i == 2) {
                    card->switchBackPage();
                    card->passivePage().hoverRow(1);
                    card->passivePage().selectRow(1);
                }
            }
        } else {
            // A fixed seed of 7 makes every run of the scene repeat the same rolls.
            static Random random(7);
            static battle::HeadlessView view(scheduler);
            static RecordingDialogs dialogs;
            static PersonSkillFiles files;
            static Match match({scheduler, random, view}, {}, {folder, dialogs, info, files});
            match.start({{{"青嵐", 13, 3, 2, 3}, {"霜月", 12, 4, 1, 3}, {"赤焰", 14, 3, 3, 3}},
                         {{"白棘", 13, 3, 2, 3}, {"墨羽", 12, 3, 2, 3}, {"金鈴", 11, 2, 2, 3}}});
            battle::Battle& fight = match.battle;
            static ChangePersonDialog dialog(window, folder);
            fight.setChangeDialog(&dialog);
            // A fight has just left the player's front character fallen: no operation sets that.
            battle::BattleState& s = battle::internals(fight).state();
            s.hp[1][1] = 0;
            s.hp[1][3] = 0;
            s.changeRequests.asked[battle::kPlayer] = true;
            battle::internals(fight).addAction(battle::Action::ChangeAfterFight);
        }
    } else {
        std::fprintf(stderr, "usage: quorvel-widgetshow intro|cutin|back|change\n");
        return 2;
    }
    // The window is shown only after every scene has finished its setup, and the event loop's exit
    // code becomes the program's exit code.
    window.show();
    return app.exec();
}
