// Picks on the mode-select page, timed: loads a game folder into the page as the loading step
// does, then makes a fixed round of picks with the keyboard on the shown page (a name one down,
// another one down, a level one up, back to "《隨機》" with Home) and prints, for the loading step
// and for the picks, the wall time and the window thread's CPU time each took, key press to the
// repaint done.
//
//   bench_picks FOLDER    (under a display, or QT_QPA_PLATFORM=offscreen)
//
// bench/setup/many-characters.py makes a folder of any number of characters.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "characters/CharacterRecords.h"
#include "characters/CharacterScan.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "presentation/MainWindow.h"
#include "setup/ModeSelectPage.h"

using namespace quorvel;

namespace {

double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

template <typename Step>
Cost timed(Step step) {
    QElapsedTimer wall;
    const double cpu = threadCpuMs();
    wall.start();
    step();
    QCoreApplication::processEvents();  // the repaint the change asked for
    return {static_cast<double>(wall.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
}

void press(QComboBox& box, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &down);
    QApplication::sendEvent(&box, &up);
}

void report(const char* what, std::vector<Cost> costs) {
    const auto line = [&](const char* measure, auto get) {
        std::vector<double> v;
        for (const Cost& c : costs) v.push_back(get(c));
        std::sort(v.begin(), v.end());
        std::printf("%-8s %-4s median %7.2f ms  max %7.2f ms  (%zu)\n", what, measure, v[v.size() / 2], v.back(),
                    v.size());
    };
    line("wall", [](const Cost& c) { return c.wallMs; });
    line("cpu", [](const Cost& c) { return c.cpuMs; });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench_picks GAME_FOLDER\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const AppFolder folder{argv[1]};
    RecordingDialogs dialogs;
    Random random(1);
    MainWindow window;
    CharacterRecords records(folder, dialogs, random);
    ModeSelectPage page(window.page(MainWindow::Page::FreeModeSetting), records, folder);
    window.showPage(MainWindow::Page::FreeModeSetting);
    window.show();
    QCoreApplication::processEvents();

    CharacterScan scan = scanCharacterFolder(folder);
    report("loading", {timed([&] { page.personListReload(std::move(scan)); })});

    std::vector<Cost> picks;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home})
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) {
                QComboBox& box = key == Qt::Key_Up ? page.levelList(side, slot) : page.nameList(side, slot);
                picks.push_back(timed([&] { press(box, key); }));
            }
    report("picks", picks);
    return 0;
}
