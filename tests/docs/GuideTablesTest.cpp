#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GuideTables.h"
#include "match/HeadlessMatch.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::guide {
namespace {

TEST(GuideTables, NotesCoverEveryEventAndCommandOfTheCode) {
    std::string all;
    for (const std::string& problem : notesProblems()) all += problem + "\n";
    EXPECT_TRUE(all.empty()) << all;
}

// The run modes the guide gives are the ones the battle raises its events with, and the events
// the guide says are asked of the player first are raised for the player.
TEST(GuideTables, RunModesAreTheOnesTheBattleRaisesWith) {
    std::map<int, int> seen;
    for (int members : {1, 3}) {
        for (std::uint64_t seed : {1, 2, 3, 4}) {
            battle::GameOptions options;
            options.autoPlay = true;
            battle::RecordingPhaseEvents events;
            HeadlessMatch match(options, seed, events);
            battle::TeamSetup teams;
            for (int i = 0; i < members; ++i) {
                teams.us.push_back({"us" + std::to_string(i), 5 + i, 2 + i, 1, 1});
                teams.com.push_back({"com" + std::to_string(i), 6, 3, 1 + i % 2, 1});
            }
            match.start(teams);
            ASSERT_TRUE(match.runToEnd(4LL * 60 * 60 * 1000)) << "seed " << seed;
            for (const auto& raised : events.raised) {
                const EventNote* note = eventNote(raised.code);
                ASSERT_NE(note, nullptr) << "event " << raised.code;
                EXPECT_EQ(raised.mode, note->mode) << "event " << raised.code;
                if (note->asked == Asked::Player) {
                    EXPECT_EQ(raised.side, 1) << "event " << raised.code;
                }
                ++seen[raised.code];
            }
        }
    }
    // Every event the battle raises by itself came up, so every mode above was held against it;
    // the rest come from commands (49, 76, 77), one script alone or the computer's question.
    for (const EventNote& note : eventNotes()) {
        if (note.mode == 0 || note.code == 49 || note.code == 76 || note.code == 77) continue;
        EXPECT_GT(seen[note.code], 0) << "event " << note.code << " never came";
    }
}

TEST(GuideTables, RegenerateReplacesOnlyTheMarkedParts) {
    const std::string guide =
        "# Guide\nbefore\n<!-- quorvel-tables: events -->\n| stale |\n<!-- quorvel-tables: end -->\nbetween\n"
        "<!-- quorvel-tables: commands -->\n<!-- quorvel-tables: end -->\nafter\n";
    std::string error;
    const auto fresh = regenerate(guide, error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_EQ(*fresh, "# Guide\nbefore\n<!-- quorvel-tables: events -->\n" + eventsTable() +
                          "<!-- quorvel-tables: end -->\nbetween\n<!-- quorvel-tables: commands -->\n" +
                          commandsTable() + "<!-- quorvel-tables: end -->\nafter\n");
    // Regenerating what was just generated changes nothing: the check compares exactly this.
    EXPECT_EQ(regenerate(*fresh, error), fresh);

    for (const std::string& broken : {std::string("<!-- quorvel-tables: events -->\nno end\n"),
                                      std::string("<!-- quorvel-tables: nosuch -->\n<!-- quorvel-tables: end -->\n"),
                                      std::string("text\n<!-- quorvel-tables: end -->\n")}) {
        error.clear();
        EXPECT_FALSE(regenerate(broken, error)) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

}  // namespace
}  // namespace quorvel::guide
