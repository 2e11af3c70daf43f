#include <QLabel>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "../presentation/PlayerMouse.h"
#include "FirstDifference.h"
#include "WindowMatchGame.h"
#include "battle/Battle.h"
#include "match/Match.h"
#include "opponent/CardPlan.h"
#include "opponent/SkillScoring.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kBattleLimitMs = 4LL * 60 * 60 * 1000;
// A decision never waits longer than this for the window; past it the test fails, not hangs.
constexpr auto kPatience = 20s;

// Counts the paints of the thinking line while it is up (on the window's thread).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    std::atomic<int> paints{0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible()) ++paints;
        return false;
    }
};

// The match's own skill scoring, made slow on purpose: with the gate on, each decision first asks
// the window to paint its thinking line and cannot go on until it has, so it cannot end before
// the window's event loop ran. What the planner asks of it is answered by the match's scoring.
class PaintGate : public opponent::SkillScoring {
public:
    PaintGate(opponent::SkillScoring& scoring, QLabel& line, PaintCounter& counter)
        : scoring_(scoring), line_(line), counter_(counter) {}

    bool gated = false;
    int passed = 0;
    int timedOut = 0;

    void startDecision() override {
        if (gated) {
            const int before = counter_.paints;
            QMetaObject::invokeMethod(&line_, [l = &line_] { l->update(); }, Qt::QueuedConnection);
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            while (counter_.paints == before && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            ++(counter_.paints > before ? passed : timedOut);
        }
        scoring_.startDecision();
    }
    void endDecision() override { scoring_.endDecision(); }
    bool asks(const opponent::PlanRequest& request) const override { return scoring_.asks(request); }
    void score(opponent::CardPlan& plan, const opponent::PlanRequest& request) override { scoring_.score(plan, request); }
    bool tally(opponent::CardPlan& plan, const opponent::PlanRequest& request, opponent::PlanTally& tally) override {
        return scoring_.tally(plan, request, tally);
    }

private:
    opponent::SkillScoring& scoring_;
    QLabel& line_;
    PaintCounter& counter_;
};

// The game as main.cpp wires it, on the sample characters, with the computer playing both sides;
// a fresh one for each match, so that every timer starts alike.
class ThinkingGame : public WindowMatchGame {
public:
    ThinkingGame() {
        settings->chkusenewaipersonauto->setChecked(true);
        counter = std::make_unique<PaintCounter>(thinkingLine());
        window.show();
    }
    void TestBody() override {}

    QLabel& thinkingLine() { return *match->board().panel->thinking; }
    bool gameEnded() const { return dialogs.ended; }

    // One whole 3-on-3 match, the computer's decisions made off the window's thread (`aside`) or
    // in place: what happened in it, at its virtual times.
    std::string playMatch(bool aside) {
        if (!mouse::click(modeSelect->option(2)) || !mouse::click(modeSelect->startButton()) || !match->battle())
            return "no match";
        const std::int64_t t0 = scheduler.now();
        std::string trace;
        match->scripts()->setTrace([&](const std::string& line) {
            trace += std::to_string(scheduler.now() - t0) + " " + line + "\n";
        });
        Match& running = *match->runningMatch();
        gate = std::make_unique<PaintGate>(*running.skillScoring(), thinkingLine(), *counter);
        gate->gated = aside;
        running.planner.setSkillScoring(gate.get());
        match->thinking().setQuietMs(0);
        if (!aside) running.planner.decideWith = nullptr;

        const battle::BattleState& s = match->battle()->state();
        const bool ended = scheduler.runUntil(
            [&] {
                return pageVisible(MainWindow::Page::AttackingEnding) &&
                       window.bnreturn->isVisibleTo(&window.page(MainWindow::Page::AttackingEnding));
            },
            kBattleLimitMs);
        match->scripts()->setTrace({});
        std::string out = trace;
        for (const QString& m : match->screen().messages()) out += "message " + m.toStdString() + "\n";
        out += "ended " + std::to_string(ended) + " winner " + std::to_string(s.battleWinner) + " turns " +
               std::to_string(s.turnNumber) + " at " + std::to_string(scheduler.now() - t0) + " next draw " +
               std::to_string(random.next()) + "\n";
        return out;
    }

    std::unique_ptr<PaintCounter> counter;
    std::unique_ptr<PaintGate> gate;  // the running match's
};

// Every decision of a whole match is made off the window's thread and cannot end before the
// window has painted its thinking line; the match comes out byte for byte as the same match whose
// decisions are made in place.
TEST(ThinkingMatch, TheWindowPaintsWhileTheComputerThinksAndTheBattleIsTheSame) {
    std::string aside, inPlace;
    {
        ThinkingGame game;
        aside = game.playMatch(true);
        ASSERT_NE(game.gate, nullptr);
        EXPECT_GT(game.gate->passed, 10) << "decisions were made while the window painted";
        EXPECT_EQ(game.gate->timedOut, 0) << "no decision waited for a paint in vain";
        EXPECT_FALSE(game.thinkingLine().isVisible());
        EXPECT_FALSE(game.gameEnded()) << "no script error ended the game";
    }
    {
        ThinkingGame game;
        inPlace = game.playMatch(false);
        EXPECT_EQ(game.counter->paints, 0) << "waited for in place, nothing showed the thinking line";
        EXPECT_EQ(game.gate->passed, 0);
    }
    EXPECT_GT(inPlace.size(), 1000u);
    EXPECT_EQ(aside.size(), inPlace.size());
    EXPECT_EQ(firstDifference(aside, inPlace), "") << "the match played the same";
}

}  // namespace
}  // namespace quorvel::test
