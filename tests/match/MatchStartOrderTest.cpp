#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "battle/HeadlessView.h"
#include "characters/CharacterRecords.h"
#include "characters/PersonInfo.h"
#include "match/Match.h"
#include "platform/Dialogs.h"
#include "support/BattleInternals.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(QUORVEL_SOURCE_DIR) / "data";

// Keeps every card back the battle shows.
struct CardBackView : battle::HeadlessView {
    using HeadlessView::HeadlessView;
    void showCardBack(int side, int slot, const battle::CardBackRows& rows) override {
        backs.emplace_back(side, slot, rows);
    }
    std::vector<std::tuple<int, int, battle::CardBackRows>> backs;
};

// The sample characters of `names` read into the records and seated.
battle::TeamSetup seat(CharacterRecords& records, const std::vector<std::string>& us,
                       const std::vector<std::string>& com) {
    battle::TeamSetup teams;
    for (int side = 1; side <= 2; ++side) {
        const auto& names = side == 1 ? us : com;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int slot = static_cast<int>(i) + 1;
            records.PersonLevelList(side, names[i], slot);
            EXPECT_TRUE(
                records.PersonInfoRead(names[i], records.lists().levels(side, slot).entries.back(), slot, side));
            (side == 1 ? teams.us : teams.com).push_back({names[i], 10, 2, 2, 1});
        }
    }
    return teams;
}

// The scripts start before the battle values are set: every character's card back shows the
// skill names and texts its scripts answered, not the empty cells of a record not yet asked.
TEST(MatchStartOrder, TheCardBacksShowWhatTheScriptsAnswered) {
    Random random(3);
    RecordingDialogs dialogs;
    CharacterRecords records(AppFolder(kData), dialogs, random);
    records.PersonFilesScan();
    const battle::TeamSetup teams = seat(records, {"赤焰", "金鈴", "霜月"}, {"金鈴", "白棘"});
    Scheduler scheduler;
    CardBackView view(scheduler);
    Match match({scheduler, random, view}, {}, {AppFolder(kData), dialogs, records.personInfo(), records.skillFiles()});
    match.start(teams);
    ASSERT_FALSE(dialogs.ended);
    ASSERT_EQ(view.backs.size(), 5u);
    for (const auto& [side, slot, rows] : view.backs) {
        SCOPED_TRACE(std::to_string(side) + "/" + std::to_string(slot));
        const std::string name = records.personInfo().at(side, slot, cell::kSkillGroup, 1, 1);
        EXPECT_FALSE(name.empty()) << "the script named its first skill";
        EXPECT_EQ(rows[0][battle::kActiveName], name + "#1");
        EXPECT_NE(rows[0][battle::kActiveDescription], "#1") << "and described it";
    }
}

// A skill script that cannot start stops the match start there: neither the stage is chosen nor
// the event decks built nor the battle values shown.
TEST(MatchStartOrder, AScriptThatCannotStartStopsTheStartBeforeTheStage) {
    const fs::path root = fs::path(::testing::TempDir()) / ("quorvel_match_order_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(kData / "character", root / "character", fs::copy_options::recursive);
    // The first skill of 赤焰 names a file that is not there.
    ASSERT_TRUE(fs::remove(root / "character" / "crimsonflare" / "crimsonflare_a1.qvevs"));
    Random random(3);
    RecordingDialogs dialogs;
    CharacterRecords records{AppFolder(root), dialogs, random};
    records.PersonFilesScan();
    const battle::TeamSetup teams = seat(records, {"赤焰"}, {"金鈴"});
    Scheduler scheduler;
    CardBackView view(scheduler);
    Match match({scheduler, random, view}, {}, {AppFolder(root), dialogs, records.personInfo(), records.skillFiles()});
    bool stageChosen = false;
    EXPECT_THROW(match.start(teams,
                             [&] {
                                 stageChosen = true;
                                 return 0;
                             }),
                 scripting::ScriptFatal);
    EXPECT_TRUE(dialogs.ended);
    EXPECT_FALSE(stageChosen);
    EXPECT_TRUE(view.backs.empty());
    EXPECT_EQ(internals(match.battle).state().cardRows.last, 0) << "no card rows";
    fs::remove_all(root);
}

}  // namespace
}  // namespace quorvel
