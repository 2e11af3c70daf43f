/*
 * Tests a recording screen and a value digest. RecordingView wraps a BattleView: for each call it
 * writes a line through the function it was built with, then hands the call on to the screen given
 * to forwardTo. It also wraps each completion callback, so that when the screen behind calls back,
 * a report line is written as well. ProbeView stands in as that screen and keeps the callbacks so
 * the test can fire them later. A further test checks that variantDigest gives equal results for
 * copies and different results for values that differ in subtype, array bounds, element order or
 * shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeepTrace.h"

namespace quorvel::sim {
namespace {

using battle::CardPosition;
using battle::FigureMove;
using battle::MoveDirection;

// The screen behind: notes each call by name and keeps what it was asked to call back.
struct ProbeView : battle::BattleView {
    // One entry per call, in call order; the test compares the first word of each entry with the
    // first word of the matching written line.
    std::vector<std::string> calls;
    // Completion callbacks in the order they were handed on. The test fires them in that order and
    // expects the reports slid, aligned, faded, directionShown, rolled.
    std::vector<Done> dones;
    // The int-taking callbacks of moveFigures and showCutIn are kept apart from dones, and the
    // test fires them with its own arguments.
    std::function<void(int)> arrived, step;
    // Arguments kept so the test can see they reached the screen unchanged, for example slideRow 9
    // and total 17.
    int slideRow = 0, alignTicks = 0, total = 0;

    void showMessage(const std::string& text) override { calls.push_back("showMessage " + text); }
    void showDeckCount(int) override { calls.push_back("showDeckCount"); }
    void showHandCount(int, int) override { calls.push_back("showHandCount"); }
    void showFieldCount(int, int) override { calls.push_back("showFieldCount"); }
    void showTurn(int) override { calls.push_back("showTurn"); }
    void showDistance(int) override { calls.push_back("showDistance"); }
    void showCard(int, battle::CardLook, int) override { calls.push_back("showCard"); }
    void placeCard(int, CardPosition) override { calls.push_back("placeCard"); }
    void slideCard(int row, CardPosition, CardPosition, int, Done done) override {
        calls.push_back("slideCard");
        slideRow = row;
        dones.push_back(std::move(done));
    }
    void alignCards(const std::vector<battle::CardSlide>&, int ticks, Done done) override {
        calls.push_back("alignCards");
        alignTicks = ticks;
        dones.push_back(std::move(done));
    }
    void showHp(int, int, int, int) override { calls.push_back("showHp"); }
    void showFrontHp(int, int, int) override { calls.push_back("showFrontHp"); }
    void showTotal(int, int value) override {
        calls.push_back("showTotal");
        total = value;
    }
    void showSkillLamp(int, battle::SkillKind, int, bool) override { calls.push_back("showSkillLamp"); }
    void showCardBack(int, int, const battle::CardBackRows&) override { calls.push_back("showCardBack"); }
    void showStatuses(int, int, const std::vector<battle::StatusIcon>&) override { calls.push_back("showStatuses"); }
    void showFigureLook(int, const battle::FigureLook&) override { calls.push_back("showFigureLook"); }
    void showTimeBar(const battle::TimeBar&, bool) override { calls.push_back("showTimeBar"); }
    void showStripFigures(int) override { calls.push_back("showStripFigures"); }
    void moveFigures(FigureMove, FigureMove, std::function<void(int)> then) override {
        calls.push_back("moveFigures");
        arrived = std::move(then);
    }
    void fadeFigure(int, bool, Done done) override {
        calls.push_back("fadeFigure");
        dones.push_back(std::move(done));
    }
    void showMoveDirection(MoveDirection, int, MoveDirection, int, Done done) override {
        calls.push_back("showMoveDirection");
        dones.push_back(std::move(done));
    }
    void rollDice(int, const std::string&, const std::string&, Done done) override {
        calls.push_back("rollDice");
        dones.push_back(std::move(done));
    }
    void showCutIn(int, const std::string&, const std::string&, const std::string&, std::function<void(int)> then) override {
        calls.push_back("showCutIn");
        step = std::move(then);
    }
    void showInitiative(int) override { calls.push_back("showInitiative"); }
    void showPhase(battle::BattlePhaseCode) override { calls.push_back("showPhase"); }
    void showNextTurn() override { calls.push_back("showNextTurn"); }
    void showTurnStart() override { calls.push_back("showTurnStart"); }
    void showOkButton(bool, bool) override { calls.push_back("showOkButton"); }
    void playSound(battle::Sound) override { calls.push_back("playSound"); }
    void setEffectsMuted(bool) override { calls.push_back("setEffectsMuted"); }
    void stopMusic() override { calls.push_back("stopMusic"); }
    void playEndSound() override { calls.push_back("playEndSound"); }
    void showEndPage(int, bool) override { calls.push_back("showEndPage"); }
};

// A method the recording screen left to the interface's default would never reach the screen
// behind, and the battle would run differently under the recording.
TEST(RecordingView, HandsEveryCallOnAndWritesItFirst) {
    std::vector<std::string> written;
    ProbeView probe;
    // Turned off before the callbacks fire, because report lines have no matching probe entry and
    // the size check would no longer line up.
    bool calling = true;
    RecordingView view([&](const std::string& line) {
        written.push_back(line);
        if (calling) {
            // A line is written before the call is handed on, so at that moment the probe holds
            // one entry fewer. For the first call, written is 1 and probe.calls is 0.
            EXPECT_EQ(written.size(), probe.calls.size() + 1) << "written before it is handed on: " << line;
        }
    });
    // Must come before the first call; otherwise there is no screen to hand calls on to.
    view.forwardTo(probe);
    int ended = 0;
    // Counts every callback that comes back: five Done callbacks plus the two int callbacks make
    // the 7 checked later.
    const auto done = [&] { ++ended; };
    // A quote and a newline check escaping: the probe receives the raw text, while the written
    // line quotes it with \" and \x0a.
    view.showMessage("a \"b\"\n");
    view.showDeckCount(1);
    view.showHandCount(1, 2);
    view.showFieldCount(2, 3);
    view.showTurn(4);
    view.showDistance(2);
    view.showCard(7, battle::CardLook::FaceUp, 180);
    view.placeCard(7, {10, 20});
    view.slideCard(9, {1, 2}, {3, 4}, 5, done);
    // Written as the ticks, then each slide's row and both coordinates: "alignCards 12 3 5 6 4 7
    // 8".
    view.alignCards({{3, {5, 6}}, {4, {7, 8}}}, 12, done);
    view.showHp(1, 2, 3, 4);
    view.showFrontHp(2, 5, 6);
    view.showTotal(1, 17);
    view.showSkillLamp(1, battle::SkillKind::Passive, 2, true);
    view.showCardBack(1, 1, {});
    view.showStatuses(2, 1, {{"Buff\\x.png", 1, 2, true}});
    view.showFigureLook(1, {"f", "s", "t", "p", 1, -2});
    view.showTimeBar({2, 11308, true}, true);
    view.showStripFigures(3);
    view.moveFigures(FigureMove::In, FigureMove::Stay, [&](int) { ++ended; });
    view.fadeFigure(2, true, done);
    view.showMoveDirection(MoveDirection::In, 2, MoveDirection::Out, 1, done);
    view.rollDice(1, "10", "0", done);
    view.showCutIn(2, "gif\\c.png", "0", {}, [&](int) { ++ended; });
    view.showInitiative(2);
    view.showPhase(battle::kPhaseMove);
    view.showNextTurn();
    view.showTurnStart();
    view.showOkButton(true, false);
    view.playSound(battle::Sound::CutIn);
    view.setEffectsMuted(true);
    view.stopMusic();
    view.playEndSound();
    view.showEndPage(1, true);

    // Thirty-four calls above, one probe entry each, so nothing fell back to an interface default
    // that skips the screen behind.
    ASSERT_EQ(probe.calls.size(), 34u);
    ASSERT_EQ(written.size(), probe.calls.size());
    for (std::size_t k = 0; k < written.size(); ++k) {
        // For a name with no blank, find returns npos and substr keeps the whole string.
        const std::string name = probe.calls[k].substr(0, probe.calls[k].find(' '));
        EXPECT_EQ(written[k].substr(0, written[k].find(' ')), name);
    }
    EXPECT_EQ(probe.calls[0], "showMessage a \"b\"\n");
    EXPECT_EQ(written[0], "showMessage \"a \\\"b\\\"\\x0a\"");
    EXPECT_EQ(written[9], "alignCards 12 3 5 6 4 7 8");
    EXPECT_EQ(written[22], "rollDice 1 \"10\" \"0\"");
    EXPECT_EQ(probe.slideRow, 9);
    EXPECT_EQ(probe.alignTicks, 12);
    EXPECT_EQ(probe.total, 17);

    // The screen's reports come back through the recording, which notes each one.
    written.clear();
    calling = false;
    // Firing the wrapped callbacks runs the recording's report first, then the test's lambda.
    for (auto& d : probe.dones) d();
    probe.arrived(1);
    probe.step(0);
    // Five Done callbacks from dones plus arrived and step make 7.
    EXPECT_EQ(ended, 7);
    EXPECT_EQ(written, (std::vector<std::string>{"slid 9", "aligned 3", "faded 2 1", "directionShown", "rolled",
                                                 "arrived 1", "cutInStep 2 0"}));
}

// A null callback must reach the screen still null, not wrapped in a function that only writes a
// report.
TEST(RecordingView, AnAbsentCallbackStaysAbsent) {
    ProbeView probe;
    RecordingView view([](const std::string&) {});
    view.forwardTo(probe);
    view.slideCard(1, {}, {}, 1, nullptr);
    view.fadeFigure(1, false, nullptr);
    view.moveFigures(FigureMove::Out, FigureMove::Out, nullptr);
    // The slideCard and fadeFigure callbacks are the only entries in dones, and both must test
    // false.
    for (const auto& d : probe.dones) EXPECT_FALSE(d);
    EXPECT_FALSE(probe.arrived);
}

TEST(VariantDigest, TellsSubtypesBoundsAndValuesApart) {
    using vbs::Variant;
    // Builds an array with the given bounds and fills its items in flat order. The 2x1 case reuses
    // the same two items with a second dimension, so only the shape differs.
    auto array = [](std::vector<std::pair<int, int>> bounds, std::vector<Variant> items) {
        Variant a = Variant::newArray(bounds);
        for (std::size_t k = 0; k < items.size(); ++k) a.mutableArray()->items[k] = items[k];
        return a;
    };
    // The scripts see a number's subtype (VarType, integer division, text joins): an Integer 1 and
    // a Double 1 are different inputs.
    const std::vector<std::pair<const char*, Variant>> values{
        {"Empty", Variant()},
        {"Null", Variant::null()},
        {"Integer 1", Variant::integer(1)},
        {"Long 1", Variant::longValue(1)},
        {"Double 1", Variant::doubleValue(1)},
        {"Boolean true", Variant::boolean(true)},
        {"Integer -1", Variant::integer(-1)},
        {"String 1", Variant::fromUtf8("1")},
        {"String empty", Variant::fromUtf8("")},
        {"Double 0.5", Variant::doubleValue(0.5)},
        {"array 0..1", array({{0, 1}}, {Variant::integer(1), Variant::integer(2)})},
        {"array 1..2", array({{1, 2}}, {Variant::integer(1), Variant::integer(2)})},
        {"array 0..1 swapped", array({{0, 1}}, {Variant::integer(2), Variant::integer(1)})},
        {"array 2x1", array({{0, 1}, {0, 0}}, {Variant::integer(1), Variant::integer(2)})},
        {"array of Double", array({{0, 1}}, {Variant::doubleValue(1), Variant::integer(2)})},
    };
    for (std::size_t a = 0; a < values.size(); ++a) {
        // A copy must digest the same as the value it was copied from.
        EXPECT_EQ(variantDigest(values[a].second), variantDigest(Variant(values[a].second))) << values[a].first;
        // Each of the 105 pairs among the 15 values must differ. This includes Integer, Long and
        // Double 1, and arrays that differ only in bounds or in element order.
        for (std::size_t b = a + 1; b < values.size(); ++b)
            EXPECT_NE(variantDigest(values[a].second), variantDigest(values[b].second))
                << values[a].first << " vs " << values[b].first;
    }
}

}  // namespace
}  // namespace quorvel::sim
