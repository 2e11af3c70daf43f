/*
 * Plays the sample characters under data/ in headless battles and checks that their scripts
 * compile, run, give and take the sample buffs and statuses, and leave the battle's own
 * bookkeeping whole. SampleBattle is the shared harness: play reads each named character's last
 * level, seats the two teams, builds a Match over a scheduler and a headless view, hooks each
 * turn's end and the script trace, and steps the scheduler until the end page shows. Tests then
 * read its trace (script runs and carried-out commands, one line each) and the view's messages.
 * One test checks that the same seed plays the same battle line for line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/NumberText.h"
#include "characters/CharacterRecords.h"
#include "match/Match.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptSystem.h"
#include "support/BattleInternals.h"
#include "vbscript/Engine.h"

namespace quorvel::scripting::testing {
namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(QUORVEL_SOURCE_DIR) / "data";

TEST(SampleScripts, EveryScriptUnderDataCompiles) {
    int scripts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        const auto ext = entry.path().extension().string();
        // Only the three script extensions count; any other file under data is passed over.
        if (ext != ".qvevs" && ext != ".qvevsbf" && ext != ".qvevsc") continue;
        SCOPED_TRACE(entry.path().string());
        // A new engine for each file, so each script compiles on its own, without names left by an
        // earlier file.
        vbs::Engine engine;
        EXPECT_NO_THROW(engine.AddCode(ScriptCatalogue::readScriptText(entry.path())));
        ++scripts;
    }
    // Without this check, a walk that found no script at all would pass.
    EXPECT_GT(scripts, 0);
}

struct SampleBattle {
    // records is built from dialogs and random, and they are declared before it, so both exist by
    // the time it is constructed.
    explicit SampleBattle(std::uint64_t seed) : random(seed), records(AppFolder(kData), dialogs, random) {}

    // Seats the named characters (their last level) and plays the battle to its end.
    void play(const std::vector<std::string>& us, const std::vector<std::string>& com) {
        // play scans the character files itself, even when the caller has already scanned them to
        // read menuNames.
        records.PersonFilesScan();
        battle::TeamSetup teams;
        for (int side = 1; side <= 2; ++side) {
            const auto& names = side == 1 ? us : com;
            for (int slot = 1; slot <= static_cast<int>(names.size()); ++slot) {
                records.PersonLevelList(side, names[slot - 1], slot);
                // entries.back() is the last level listed. ASSERT_TRUE in this void member only
                // returns from play, so a missing character leaves ended false and the caller's
                // own checks report it.
                ASSERT_TRUE(records.PersonInfoRead(names[slot - 1], records.lists().levels(side, slot).entries.back(), slot, side));
                const auto& info = records.personInfo();
                battle::Fighter f{names[slot - 1], battle::textToInt(info.at(side, slot, cell::personhp)),
                                  battle::textToInt(info.at(side, slot, cell::personatk)),
                                  battle::textToInt(info.at(side, slot, cell::persondef)), 1};
                (side == 1 ? teams.us : teams.com).push_back(f);
            }
        }
        // scheduler, view and match are local to play; only trace, messages and ended outlive the
        // call.
        Scheduler scheduler;
        battle::HeadlessView view(scheduler);
        battle::GameOptions options;
        options.autoPlay = true;
        options.turnLimitOn = true;
        options.turnLimit = turnLimit;
        Match match({scheduler, random, view}, options,
                    {AppFolder(kData), dialogs, records.personInfo(), records.skillFiles()});
        battle::Battle& fight = match.battle;
        // A hooks object that hands each turn's end, with the battle's internal state, to
        // onTurnEnd; it lives on play's stack, as the match it is added to does.
        struct TurnEnd : battle::BattleHooks {
            std::function<void()> then;
            void turnEnded() override {
                if (then) then();
            }
        } turnEnd;
        // onTurnEnd is read when the turn ends, not when the hook is made, so a test may set it at
        // any time before play.
        turnEnd.then = [&] {
            if (onTurnEnd) onTurnEnd(internals(fight).state());
        };
        fight.addHooks(turnEnd);
        // trace is appended to, never cleared, so a second play on the same object adds to the
        // first battle's lines.
        match.scripts()->setTrace([this](const std::string& line) { trace.push_back(line); });
        match.start(teams);
        match.startFirstTurn();
        // ended keeps what runUntil returns once it stops stepping the scheduler.
        ended = scheduler.runUntil([&] { return fight.endPageShown(); });
        messages = view.messages;
    }

    // A line matches when it holds "run " and the text anywhere, not only side by side: ran("side
    // 1 passive") matches "run 0 side 1 passive".
    bool ran(const std::string& what) const {
        for (const auto& line : trace)
            if (line.find("run ") != std::string::npos && line.find(what) != std::string::npos) return true;
        return false;
    }

    // Read by play when it sets the options, so a test changes it before calling play.
    int turnLimit = 6;
    std::function<void(const battle::BattleState&)> onTurnEnd;
    RecordingDialogs dialogs;
    Random random;
    CharacterRecords records;
    std::vector<std::string> trace;
    std::vector<std::string> messages;
    bool ended = false;
};

TEST(SampleScripts, HeadlessBattlesRunTheCharactersScripts) {
    SampleBattle b(11);
    b.records.PersonFilesScan();
    const auto names = b.records.menuNames();
    ASSERT_EQ(names.size(), 6u);
    // First three menu names against the last three; the size check above makes the six indexes
    // valid.
    b.play({names[0], names[1], names[2]}, {names[3], names[4], names[5]});
    EXPECT_TRUE(b.ended);
    EXPECT_FALSE(b.dialogs.ended);
    // Every character's first passive lights itself at the first deal step while it stands in
    // front, and the actives are asked while the cards change.
    EXPECT_TRUE(b.ran("run 0 side 1 passive"));
    EXPECT_TRUE(b.ran("run 0 side 2 passive"));
    EXPECT_TRUE(b.ran("run 42 side 1 active"));
    EXPECT_TRUE(b.ran("run 43 side 2 active"));

    // The same seed plays the same battle.
    SampleBattle again(11);
    again.records.PersonFilesScan();
    // A second, separate SampleBattle with the same seed 11, so any difference in trace or
    // messages means the battle depends on something besides the seed.
    again.play({names[0], names[1], names[2]}, {names[3], names[4], names[5]});
    EXPECT_EQ(again.trace, b.trace);
    EXPECT_EQ(again.messages, b.messages);
}

TEST(SampleScripts, TheSampleBuffsAndStatusesTakePart) {
    // The sample skills give and take them; over a few battles each one comes and goes.
    std::string all, said;
    // Odd seeds play one line-up and even seeds another; the traces and messages of all six
    // battles are joined, so each expected line needs to appear in only one of them.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SampleBattle b(seed);
        if (seed % 2) b.play({"白棘", "青嵐", "金鈴"}, {"赤焰", "霜月", "墨羽"});
        else b.play({"霜月", "赤焰", "墨羽"}, {"青嵐", "白棘", "金鈴"});
        EXPECT_FALSE(b.dialogs.ended);
        for (const auto& line : b.trace) all += line + "\n";
        for (const auto& line : b.messages) said += line + "\n";
    }
    for (const char* seen : {"buff BUFFN00301", "done BuffTurnEnd", "done PersonAddBuff(2,1,BUFFN00801",
                             "status ST_STONE", "done EventAddActualStatusData", "done ActualStatusEnd",
                             "done PersonAddActualStatus(1,1,ST_FOCUS"})
        EXPECT_NE(all.find(seen), std::string::npos) << seen;
    // The battle's messages tell of them too.
    for (const char* seen : {"被冰封了", "冰封解除了", "化為石像", "石像解除了"})
        EXPECT_NE(said.find(seen), std::string::npos) << seen;
}

// The battle's own bookkeeping holds whatever the scripts do: cards are neither lost nor made,
// HP stays within 0..maximum, hand sizes, the distance and the turn stay in their ranges.
void checkInvariants(const battle::BattleState& s, int turnLimit) {
    int out = 0, inDeck = 0;
    // Indexed by owner, 1 or 2; index 0 stays unused.
    int hand[3] = {};
    for (int row = 1; row <= s.deckSize(); ++row) {
        const int place = s.cards[row].place;
        // ASSERT in this void helper ends only this turn's checks; later turns are still checked.
        ASSERT_GE(place, battle::kInHand);
        ASSERT_LE(place, battle::kInDeck);
        if (place == battle::kInDeck) ++inDeck;
        else ++out;
    }
    // A hand holds the event cards dealt to it as well as action cards.
    for (int row = 1; row <= s.cardRows.last; ++row) {
        const int owner = s.cards[row].owner;
        if ((owner == 1 || owner == 2) && s.cards[row].place == battle::kInHand) ++hand[owner];
    }
    // Every card row not in the deck counts as dealt, so the dealt tally and the cards left
    // together cover the whole deck.
    EXPECT_EQ(out, s.deckTally.dealt);
    EXPECT_EQ(inDeck, s.deckCardsLeft);
    EXPECT_EQ(hand[1], s.handCount[battle::kPlayer]);
    EXPECT_EQ(hand[2], s.handCount[battle::kComputer]);
    for (int side = 1; side <= 2; ++side) {
        EXPECT_GE(s.handLimit[side], 0);
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_GE(s.hp[side][slot], 0);
            EXPECT_LE(s.hp[side][slot], s.hpMax[side][slot]);
        }
    }
    EXPECT_GE(s.battleDistance, 1);
    EXPECT_LE(s.battleDistance, 3);
    EXPECT_GE(s.turnNumber, 1);
    EXPECT_LE(s.turnNumber, turnLimit);
}

TEST(SampleScripts, ScriptedBattlesKeepTheBattlesInvariants) {
    std::vector<std::string> names;
    {
        SampleBattle scan(1);
        scan.records.PersonFilesScan();
        names = scan.records.menuNames();
    }
    ASSERT_EQ(names.size(), 6u);
    std::map<std::string, int> done;  // how often each command was carried out, over all battles
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        // Each seed seats the six characters in another order, 3 against 3 or 1 against 1.
        std::vector<std::string> order = names;
        // Each seed rotates the six names by seed % 6: seed 3 starts at names[3], and being odd
        // plays 1 against 1, names[3] against names[4].
        std::rotate(order.begin(), order.begin() + static_cast<long>(seed % 6), order.end());
        const bool three = seed % 2 == 0;
        SCOPED_TRACE("seed " + std::to_string(seed));
        SampleBattle b(seed);
        // Set before play, which reads it into the options; the invariants check the turn number
        // against the same limit.
        b.turnLimit = 18;
        int turns = 0;
        b.onTurnEnd = [&](const battle::BattleState& s) {
            ++turns;
            checkInvariants(s, b.turnLimit);
        };
        if (three) b.play({order[0], order[1], order[2]}, {order[3], order[4], order[5]});
        else b.play({order[0]}, {order[1]});
        EXPECT_TRUE(b.ended);
        EXPECT_FALSE(b.dialogs.ended);
        EXPECT_GT(turns, 0);
        for (const auto& line : b.trace) {
            const auto at = line.find("done ");
            // The command is the text between "done " and the next "(": "done
            // PersonBloodControl(1,2)" counts under PersonBloodControl. With no "(" after it, find
            // gives npos and substr takes the rest of the line.
            if (at != std::string::npos) ++done[line.substr(at + 5, line.find('(', at) - at - 5)];
        }
    }
    // The sample characters' scripts put the value, direct and skill-state commands to work.
    for (const char* command : {"AtkingTurnOnOff", "AtkingLineLight", "PersonTotalDiceControl", "PersonBloodControl",
                                "EventBloodActionChange", "EventBloodActionOff", "EventHPLActionChange",
                                "PersonMaxCardsNumControl", "PersonMoveControl", "AtkingTrueDiceControl",
                                "BattleSendMessage", "AtkingInformationRecord"})
        EXPECT_GT(done[command], 0) << command;
}

TEST(SampleScripts, EachCharacterLoadsAndAnswersItsCardBack) {
    SampleBattle b(5);
    b.records.PersonFilesScan();
    const auto names = b.records.menuNames();
    // Pairs names[0]/[1], [2]/[3], [4]/[5]; i + 1 < size keeps an odd last name from reading past
    // the end.
    for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
        SCOPED_TRACE(names[i] + " / " + names[i + 1]);
        // A new battle for each pair, so one pair's trace and records never mix with another's.
        SampleBattle pair(5);
        pair.play({names[i]}, {names[i + 1]});
        EXPECT_TRUE(pair.ended);
        EXPECT_FALSE(pair.dialogs.ended);
        EXPECT_FALSE(pair.records.personInfo().at(1, 1, cell::kSkillGroup, 1, 1).empty());
        EXPECT_FALSE(pair.records.personInfo().at(2, 1, cell::kSkillGroup, 5, 1).empty());
        EXPECT_TRUE(pair.ran("side 1 passive"));
        EXPECT_TRUE(pair.ran("side 2 passive"));
    }
}

}  // namespace
}  // namespace quorvel::scripting::testing
