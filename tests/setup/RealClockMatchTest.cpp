#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "../presentation/PlayerMouse.h"
#include "FirstDifference.h"
#include "WindowMatchGame.h"
#include "battle/Battle.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::test {
namespace {

constexpr std::int64_t kBattleLimitMs = 4LL * 60 * 60 * 1000;
// Past this much real time a match in the window fails the test rather than hang it.
constexpr int kPatienceMs = 10 * 60 * 1000;
// What each run of the slow skill costs the clock: more than a card step's whole time (26 s).
constexpr std::int64_t kRunMs = 30 * 1000;

// The game as main.cpp wires it, the computer playing both sides, with a player's character whose
// passive skill listens in the timed card steps (42 to 46, and 50) besides its own events; a fresh
// game for each match, so that every timer and the random source start alike.
class SlowSkillGame : public WindowMatchGame {
public:
    SlowSkillGame() {
        std::filesystem::path p1 = root / "character" / "goldbell" / "goldbell_p1.qvevs";
        std::stringstream script;
        script << std::ifstream(p1, std::ios::binary).rdbuf();
        std::string text = script.str();
        const std::string events = "Case 2: main = \"0#53\"";
        text.replace(text.find(events), events.size(), "Case 2: main = \"0#42#43#44#45#46#50#53\"");
        std::ofstream(p1, std::ios::binary) << text;
        settings->chkusenewaipersonauto->setChecked(true);
        settings->ckendturn->setChecked(true);
        settings->ckendturnnum->setText(QStringLiteral("1"));
        settings->ok();
        window.show();
    }
    void TestBody() override {}

    // One whole 1-on-1 match on the virtual clock, the slow skill's character on the player's
    // side: every script run and command and the messages, in order, and how the match ended.
    std::string onTheVirtualClock() { return playMatch(false, nullptr); }
    // The same on the driver's real clock, which jumps by kRunMs at each of the skill's runs in
    // the timed steps; `jumped` says by how much in all.
    std::string onTheRealClock(std::int64_t& jumped) {
        real_.start();
        game->runInRealTime([this] { return real_.elapsed() + jumps_.load(); });
        std::string out = playMatch(true, &jumps_);
        jumped = jumps_;
        return out;
    }

private:
    QElapsedTimer real_;
    std::atomic<std::int64_t> jumps_{0};

    std::string playMatch(bool realTime, std::atomic<std::int64_t>* clock) {
        if (!goldbellOneAgainstOne()) return "no match";
        std::string trace;
        const std::regex timed("^ *run (42|43|44|45|46|50) side 1 passive GB_P1$");
        match->scripts()->setTrace([&](const std::string& line) {
            trace += line + "\n";
            if (clock && std::regex_match(line, timed)) *clock += kRunMs;
        });
        const auto ended = [&] {
            return pageVisible(MainWindow::Page::AttackingEnding) &&
                   window.bnreturn->isVisibleTo(&window.page(MainWindow::Page::AttackingEnding));
        };
        const bool done = realTime ? QTest::qWaitFor(ended, kPatienceMs) : scheduler.runUntil(ended, kBattleLimitMs);
        match->scripts()->setTrace({});
        const battle::BattleState& s = match->battle()->state();
        std::string out = trace;
        for (const QString& m : match->screen().messages()) out += "message " + m.toStdString() + "\n";
        out += "ended " + std::to_string(done) + " winner " + std::to_string(s.battleWinner) + " turns " +
               std::to_string(s.turnNumber) + " hp " + std::to_string(s.hp[1][1]) + "/" + std::to_string(s.hp[2][1]) +
               " time-ups " + std::to_string(timeUps(out)) + "\n";
        return out;
    }

    static int timeUps(const std::string& trace) {
        int n = 0;
        for (std::size_t at = trace.find("時間到"); at != std::string::npos; at = trace.find("時間到", at + 1)) ++n;
        return n;
    }
};

// The battle's clock stands still while a script runs on the window's thread, as it does headless:
// on the real clock, where each of the skill's runs in the timed card steps takes longer than a
// step's whole time, the match plays as on the virtual clock, where a run takes none.
TEST(RealClockMatch, SlowRunsInTheTimedStepsTakeNoneOfTheBattlesTime) {
    std::string virtualClock, realClock;
    std::int64_t jumped = 0;
    {
        SlowSkillGame game;
        virtualClock = game.onTheVirtualClock();
    }
    {
        SlowSkillGame game;
        realClock = game.onTheRealClock(jumped);
    }
    EXPECT_GT(jumped, 3 * kRunMs) << "the skill ran in the timed steps";
    EXPECT_NE(virtualClock.find("ended 1"), std::string::npos) << virtualClock.substr(virtualClock.size() - 300);
    EXPECT_EQ(firstDifference(virtualClock, realClock), "") << "the match played the same";
}

}  // namespace
}  // namespace quorvel::test
