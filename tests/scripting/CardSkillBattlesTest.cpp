#include <gtest/gtest.h>

#include <filesystem>

#include "battle/NumberText.h"
#include "characters/CharacterRecords.h"
#include "match/HeadlessMatch.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptSystem.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {
namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(QUORVEL_SOURCE_DIR) / "data";

// Every action card lies in exactly one place, the deck count agrees with the rows in the deck,
// and each side's hand and field labels count its rows.
void expectCardsConserved(const battle::BattleState& s) {
    int inDeck = 0;
    std::array<int, 2> hands{}, fields{};
    for (int row = 1; row <= s.deckSize(); ++row) {
        const int place = s.cards[row].place;
        EXPECT_TRUE(place >= battle::kInHand && place <= battle::kInDeck) << "row " << row << " place " << place;
        if (place == battle::kInDeck) ++inDeck;
    }
    for (int row = 1; row <= s.cardRows.last; ++row) {
        const int owner = s.cards[row].owner;
        if (owner != 1 && owner != 2) continue;
        const int place = s.cards[row].place;
        if (place == battle::kInHand) ++hands[static_cast<std::size_t>(owner - 1)];
        if (place == battle::kOnField) ++fields[static_cast<std::size_t>(owner - 1)];
    }
    EXPECT_EQ(inDeck, s.deckCardsLeft);
    EXPECT_EQ(s.deckTally.dealt, s.deckSize() - s.deckCardsLeft);
    EXPECT_EQ(hands, s.handCount.values);
    EXPECT_EQ(fields, s.fieldCount.values);
}

// Battles of the characters whose skills seize, destroy, give and take back cards, draw, insert
// event cards, show cut-ins and roll their own dice: each ends, without a stall or a report, with
// every card accounted for, and over the seeds every one of those commands is carried out.
TEST(CardSkillBattles, EndWithCardsConservedOverManySeeds) {
    const std::vector<std::vector<std::string>> teams = {
        {"金鈴", "霜月", "白棘"}, {"赤焰", "金鈴", "霜月"}, {"白棘", "赤焰", "金鈴"}, {"霜月", "白棘", "赤焰"}};
    std::string trace;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        RecordingDialogs dialogs;
        CharacterRecords records(AppFolder(kData), dialogs, random);
        records.PersonFilesScan();
        battle::TeamSetup seated;
        for (int side = 1; side <= 2; ++side) {
            const auto& names = teams[(seed + static_cast<std::uint64_t>(side)) % teams.size()];
            for (int slot = 1; slot <= 3; ++slot) {
                records.PersonLevelList(side, names[static_cast<std::size_t>(slot - 1)], slot);
                ASSERT_TRUE(records.PersonInfoRead(names[static_cast<std::size_t>(slot - 1)],
                                                   records.lists().levels(side, slot).entries.back(), slot, side));
                const PersonInfo& info = records.personInfo();
                (side == 1 ? seated.us : seated.com)
                    .push_back({names[static_cast<std::size_t>(slot - 1)], battle::textToInt(info.at(side, slot, cell::personhp)),
                                battle::textToInt(info.at(side, slot, cell::personatk)),
                                battle::textToInt(info.at(side, slot, cell::persondef)), 1});
            }
        }
        battle::GameOptions options;
        options.autoPlay = true;
        HeadlessMatch match(options, random, {AppFolder(kData), dialogs, records.personInfo(), records.skillFiles()});
        match.scripts()->setTrace([&](const std::string& line) { trace += line + "\n"; });
        match.start(seated);
        EXPECT_TRUE(match.runToEnd(24LL * 60 * 60 * 1000));
        EXPECT_FALSE(dialogs.ended);
        expectCardsConserved(internals(match.battle).state());
    }
    for (const char* done : {"done AtkingStartPlay", "done AtkingSeizeEnemyCards(2,",
                             "done AtkingDestroyCards", "done AtkingGiveCards", "done AtkingGetUsedCards",
                             "done AtkingOneSelfCardControl", "done BattleDeckShuffle", "done AtkingDrawCards",
                             "done BattleInsertEventCard", "done BattleStartDice"})
        EXPECT_NE(trace.find(done), std::string::npos) << done;
}

}  // namespace
}  // namespace quorvel::scripting::testing
