/*
 * Tests the commands that add, dress, remove and end a character's actual status. Each test writes
 * status scripts into a StatusWorld, seats the teams and optionally gives every character its own
 * look, then runs command lists with act. It checks the events in happened(), the per-slot status
 * record in the script state, the engine at statusEngineIndex, and the view's fades and looks. The
 * trace and view records are cleared between lists, so later checks see only the effects of the
 * later list.
 */
#include <gtest/gtest.h>

#include "StatusWorld.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"
#include "vbscript/Engine.h"

namespace quorvel::scripting::testing {
namespace {

using Strings = std::vector<std::string>;

// Stone dresses its character at event 74 and ends itself at event 50; Sleep refuses to be
// removed; Mist does nothing of its own.
constexpr const char* kStoneLook = "\"EventAddActualStatusData#gif\\st\\big.png,gif\\st\\mini.png,gif\\st\\shadow.png,gif\\st\\strip.png,5,-7,9x,-11=\"";

// The second argument of statusScript lists the events a status listens to, separated by '#'.
// IIfText answers one list at one event and an empty text at the others, so Stone dresses only at
// 74 and ends itself only at 50.
void writeStatuses(StatusWorld& w) {
    w.write("CharacterActualStatus/stone.qvevsc",
            statusScript("Stone", "50#74#75", "IIfText(oNs = 74, " + std::string(kStoneLook) + ") & IIfText(oNs = 50, \"ActualStatusEnd#=\")"));
    w.write("CharacterActualStatus/sleep.qvevsc",
            statusScript("Sleep", "74#75", "IIfText(oNs = 75 And st(1) = 1, \"EventRemoveActualStatusActionOff#1=\")"));
    w.write("CharacterActualStatus/mist.qvevsc", statusScript("Mist", "74#75"));
}

// Every picture name ends in side and slot, so side 1 slot 1 gets "own\\mini11.png". A test can
// then tell whose own look came back. The player's left offset is "3" and the computer's is
// "12px", which a later test reads back as 12.
void giveOwnLooks(StatusWorld& w) {
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string me = std::to_string(side) + std::to_string(slot);
            w.info.at(side, slot, cell::personmini) = "own\\mini" + me + ".png";
            w.info.at(side, slot, cell::personsmalldown) = "own\\shadow" + me + ".png";
            w.info.at(side, slot, cell::personf) = "own\\strip" + me + ".png";
            w.info.at(side, slot, cell::personbig) = "own\\big" + me + ".png";
            // The computer's offsets are read by their leading number too.
            w.info.at(side, slot, cell::smalldownleft) = side == 1 ? "3" : "12px";
            w.info.at(side, slot, cell::smalldowntop) = "-480";
        }
}

// This returns a reference into the live script state, so it shows the record as later lists leave
// it.
const ActualStatus& status(StatusWorld& w, int side, int slot) {
    return w.scripts.state().actualStatus[side][slot];
}

// This is true only when the slot's status engine exists and its main answers `name` when asked
// with 1; an emptied slot gives false.
bool engineHolds(StatusWorld& w, int side, int slot, const std::string& name) {
    const int engine = statusEngineIndex(side, slot);
    return w.scripts.catalogue().engine(engine) && w.scripts.catalogue().askMain(engine, 1) == name;
}

// Adding Stone asks it at 74, where it dresses itself, and then announces 76.
TEST(StatusCommands, AddedDressedAndEndedInOrder) {
    StatusWorld w;
    writeStatuses(w);
    w.seat(3);
    giveOwnLooks(w);
    w.act("PersonAddActualStatus#1,1,Stone,2=");
    EXPECT_EQ(w.happened(), (Strings{"74 Stone", "76:Stone"}));
    EXPECT_EQ(status(w, 1, 1).name, "Stone");
    EXPECT_EQ(status(w, 1, 1).text, "text of Stone");
    EXPECT_EQ(status(w, 1, 1).complete, "1");
    EXPECT_EQ(status(w, 1, 1).portrait, "gif\\st\\big.png");
    // The player's pair of offsets: the leading number's value as text.
    EXPECT_EQ(status(w, 1, 1).shadowLeft, "5");
    EXPECT_EQ(status(w, 1, 1).shadowTop, "-7");
    // The front figure faded out, took the look and faded in.
    EXPECT_EQ(w.view.fades, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    ASSERT_EQ(w.view.looks.size(), 1u);
    EXPECT_EQ(w.view.looks[0].second.figure, "gif\\st\\mini.png");
    EXPECT_EQ(w.view.looks[0].second.shadowLeft, 5);
    EXPECT_EQ(internals(w.battle).state().battleImage[1], "gif\\st\\big.png");

    w.trace.clear();
    w.view.looks.clear();
    // Event 50 makes Stone issue ActualStatusEnd, which asks it at 75, announces 77, frees its
    // engine and restores slot 11's own look.
    w.raise(1, 50, 1);
    EXPECT_EQ(w.happened(), (Strings{"50 Stone", "75 Stone", "77:Stone"}));
    EXPECT_TRUE(status(w, 1, 1).name.empty());
    EXPECT_EQ(w.scripts.catalogue().engine(statusEngineIndex(1, 1)), nullptr);
    ASSERT_EQ(w.view.looks.size(), 1u);
    EXPECT_EQ(w.view.looks[0].second.figure, "own\\mini11.png");
    EXPECT_EQ(internals(w.battle).state().battleImage[1], "own\\big11.png");
    // No script call is left open once the status has ended from inside its own run.
    EXPECT_EQ(w.scripts.state().depth(), 0);
}

TEST(StatusCommands, AStatusOverAStatusTakesItsPlaceWithoutEndingIt) {
    StatusWorld w;
    writeStatuses(w);
    // Something of the old script that the new one does not replace.
    w.write("CharacterActualStatus/stone.qvevsc",
            statusScript("Stone", "50#74#75", "IIfText(oNs = 74, " + std::string(kStoneLook) + ")") +
                "Function OnlyStone()\r\n  OnlyStone = 1\r\nEnd Function\r\n");
    w.seat(3);
    giveOwnLooks(w);
    w.act("PersonAddActualStatus#1,1,Stone,1=");
    w.trace.clear();
    w.view.fades.clear();
    w.view.looks.clear();
    w.act("PersonAddActualStatus#1,1,Mist,1=");
    // Stone is neither asked nor announced as ended; the figure keeps Stone's look.
    EXPECT_EQ(w.happened(), (Strings{"74 Mist", "76:Mist"}));
    EXPECT_EQ(status(w, 1, 1).name, "Mist");
    // Mist sends no look pieces, so its record is left incomplete and without a portrait, while
    // the battle image keeps Stone's picture.
    EXPECT_EQ(status(w, 1, 1).complete, "");
    EXPECT_EQ(status(w, 1, 1).portrait, "");
    EXPECT_TRUE(w.view.fades.empty());
    EXPECT_TRUE(w.view.looks.empty());
    EXPECT_EQ(internals(w.battle).state().battleImage[1], "gif\\st\\big.png");
    EXPECT_TRUE(engineHolds(w, 1, 1, "Mist"));
    EXPECT_THROW(w.scripts.catalogue().engine(statusEngineIndex(1, 1))->Run("OnlyStone"), vbs::ScriptError)
        << "the engine was emptied before the new script came";
}

TEST(StatusCommands, RemovalAskedAndRefused) {
    struct Case {
        const char* what;
        std::string status;
        int position;
        // `happened` lists the events of the removal alone, and `fades` counts the front figure's
        // fade steps.
        Strings happened;
        bool stays;
        int fades;
    };
    const std::vector<Case> cases = {
        {"a status that refuses stays", "Sleep", 1, {"75 Sleep"}, true, 0},
        {"the front character's status goes, its own look comes back", "Mist", 1, {"75 Mist", "77:Mist"}, false, 2},
        {"a standby character's status goes without fading", "Mist", 3, {"75 Mist", "77:Mist"}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StatusWorld w;
        writeStatuses(w);
        w.seat(3);
        giveOwnLooks(w);
        const std::string at = "1," + std::to_string(c.position);
        w.act("PersonAddActualStatus#" + at + "," + c.status + ",1=");
        w.trace.clear();
        w.view.fades.clear();
        w.act("PersonRemoveActualStatus#" + at + "=");
        EXPECT_EQ(w.happened(), c.happened);
        // Positions are turned into slots through slotAt before the per-slot record and engine are
        // read.
        const int slot = internals(w.battle).state().slotAt(1, c.position);
        EXPECT_EQ(status(w, 1, slot).name, c.stays ? c.status : "");
        EXPECT_EQ(engineHolds(w, 1, slot, c.status), c.stays);
        EXPECT_EQ(static_cast<int>(w.view.fades.size()), c.fades);
    }
}

TEST(StatusCommands, RefusedWithoutEffect) {
    struct Case {
        const char* what;
        std::string list;
        int members;
        // The `given` list seeds a status before the case's own list runs; `told` is checked only
        // when it is not empty.
        std::string given = "";  // a list given first
        std::string told = "";   // the list's last trace line
    };
    const std::vector<Case> cases = {
        {"a name no status script has", "PersonAddActualStatus#1,1,Nobody,1=", 3, "",
         "skip PersonAddActualStatus(1,1,Nobody,1): no actual-status script is named \"Nobody\""},
        // The status there goes all the same, unasked and unannounced, and nothing takes its place.
        {"a name no status script has, over a status", "PersonAddActualStatus#1,1,Nobody,1=", 3,
         "PersonAddActualStatus#1,1,Mist,1=",
         "done PersonAddActualStatus(1,1,Nobody,1): the actual status \"Mist\" was removed, and no actual-status "
         "script is named \"Nobody\" to take its place"},
        {"a position where the side has nobody", "PersonAddActualStatus#2,3,Mist,1=", 1},
        {"removing where there is no status", "PersonRemoveActualStatus#1,1=", 3},
        {"an end from a skill", "ActualStatusEnd#=", 3},
        {"a keep from a skill", "EventRemoveActualStatusActionOff#1=", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StatusWorld w;
        writeStatuses(w);
        // With one member a side, position 3 of side 2 holds nobody.
        w.seat(c.members);
        if (!c.given.empty()) w.act(c.given);
        w.trace.clear();
        w.act(c.list);
        EXPECT_EQ(w.happened(), Strings{});
        if (!c.told.empty()) {
            ASSERT_FALSE(w.trace.empty());
            EXPECT_EQ(w.trace.back(), c.told);
        }
        // This also holds where Mist was given first, because the add of the unknown name removed
        // Mist.
        EXPECT_FALSE(engineHolds(w, 1, 1, "Mist"));
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(status(w, side, slot).name.empty());
        EXPECT_FALSE(w.dialogs.ended);
    }
}

TEST(StatusCommands, TheLookAndItsPieces) {
    struct Case {
        const char* what;
        int side;
        int position;
        // `pieces` is the argument text of EventAddActualStatusData. `shown` means one look and
        // two fades reached the view.
        std::string pieces;
        std::string complete;
        std::string portrait;
        bool shown;
        bool fatal;
    };
    const std::vector<Case> cases = {
        {"the computer's pair of offsets", 2, 1, "a.png,b.png,c.png,d.png,1,2,3,4", "1", "a.png", true, false},
        {"an empty picture leaves the look incomplete", 1, 1, ",b.png,c.png,d.png,1,2,3,4", "0", "", false, false},
        {"a standby character's look waits for the front", 1, 2, "a.png,b.png,c.png,d.png,1,2,3,4", "1", "a.png", false, false},
        // The screen refuses it, shows nothing and names it.
        {"a picture outside the game's folder is kept as written", 1, 1, "..\\..\\x.png,b.png,c.png,d.png,1,2,3,4", "1",
         "..\\..\\x.png", true, false},
        {"six pieces serve a player character", 1, 1, "a.png,b.png,c.png,d.png,1,2", "1", "a.png", true, false},
        {"six pieces fail a computer character", 2, 1, "a.png,b.png,c.png,d.png,1,2", "", "", false, true},
        {"an offset beyond 16 bits", 1, 1, "a.png,b.png,c.png,d.png,40000,2", "", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StatusWorld w;
        w.write("CharacterActualStatus/dress.qvevsc", statusScript("Dress", "74", "\"EventAddActualStatusData#" + c.pieces + "=\""));
        w.seat(3);
        giveOwnLooks(w);
        const std::string list = "PersonAddActualStatus#" + std::to_string(c.side) + "," + std::to_string(c.position) + ",Dress,1=";
        // A fatal case throws ScriptFatal, and the last dialog names the command. Nothing else is
        // checked for that case.
        if (c.fatal) {
            EXPECT_THROW(w.act(list), ScriptFatal);
            EXPECT_NE(w.dialogs.shown.back().text.find("EventAddActualStatusData"), std::string::npos);
            continue;
        }
        w.act(list);
        const int slot = internals(w.battle).state().slotAt(c.side, c.position);
        EXPECT_EQ(status(w, c.side, slot).complete, c.complete);
        EXPECT_EQ(status(w, c.side, slot).portrait, c.portrait);
        // For the pieces "a.png,b.png,c.png,d.png,1,2,3,4", the player keeps the fifth piece, "1",
        // and the computer keeps the seventh, "3". A six-piece list therefore has no pair for a
        // computer character.
        EXPECT_EQ(status(w, c.side, slot).shadowLeft, c.side == 1 ? "1" : "3");
        EXPECT_EQ(w.view.looks.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(w.view.fades.size(), c.shown ? 2u : 0u);
    }
}

TEST(StatusCommands, InWineModeAStatusLoadedDuringTheBattleRunsThroughItsEntryWrapper) {
    // Sleep is loaded by the add during the battle, so its answer at 75 has to come through the
    // entry wrapper to keep it in place.
    StatusWorld w(ScriptOptions{true, false});
    writeStatuses(w);
    w.seat(1);
    w.act("PersonAddActualStatus#1,1,Sleep,1=");
    w.trace.clear();
    w.act("PersonRemoveActualStatus#1,1=");
    EXPECT_EQ(w.happened(), Strings{"75 Sleep"});
    EXPECT_EQ(status(w, 1, 1).name, "Sleep") << "its answer at 75 came through the wrapper";
}

TEST(StatusCommands, ZeroTurnsEndTheProgram) {
    StatusWorld w;
    writeStatuses(w);
    w.seat(1);
    // A count of zero ends the program before any status is recorded.
    EXPECT_THROW(w.act("PersonAddActualStatus#1,1,Mist,0="), ScriptFatal);
    EXPECT_EQ(w.dialogs.shown.back().text, "執行階段錯誤(04-9-PersonAddActualStatus-1)：\n指令於執行時發生錯誤。\n\n(0):");
    EXPECT_TRUE(status(w, 1, 1).name.empty());
}

TEST(StatusCommands, ANewFrontCharacterShowsItsStatusLookOrItsOwn) {
    StatusWorld w;
    writeStatuses(w);
    w.seat(3);
    giveOwnLooks(w);
    // Position 2 is a standby character, so Stone is recorded there without reaching the view.
    w.act("PersonAddActualStatus#2,2,Stone,1=");
    const int slot = internals(w.battle).state().slotAt(2, 2);
    EXPECT_TRUE(w.view.looks.empty());
    bool done = false;
    internals(w.battle).changeFront(2, 2, [&] { done = true; });
    // changeFront reports completion through its callback, and the scheduler runs until that
    // callback has fired.
    ASSERT_TRUE(w.scheduler.runUntil([&] { return done; }));
    ASSERT_FALSE(w.view.looks.empty());
    EXPECT_EQ(w.view.looks.back().first, 2);
    EXPECT_EQ(w.view.looks.back().second.figure, "gif\\st\\mini.png");
    // The computer's own offsets would have been read by their leading number.
    EXPECT_EQ(internals(w.battle).state().frontSlot(2), slot);
    done = false;
    // The second change brings the former front character, slot 1, forward again, with its own
    // look and its "12px" offset read as 12.
    internals(w.battle).changeFront(2, 2, [&] { done = true; });
    ASSERT_TRUE(w.scheduler.runUntil([&] { return done; }));
    EXPECT_EQ(w.view.looks.back().second.figure, "own\\mini21.png");
    EXPECT_EQ(w.view.looks.back().second.shadowLeft, 12);
}

}  // namespace
}  // namespace quorvel::scripting::testing
