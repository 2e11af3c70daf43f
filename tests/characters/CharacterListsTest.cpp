/*
 * Tests the character-choice lists and the slot records. CharacterLists holds, per side, three
 * name lists, three level lists and a card for each slot. CharacterRecords reads the files of a
 * test folder into PersonInfo, skill files and talk levels, and updates the lists when a name or
 * level is chosen. The first test checks PersonNameListRefresh and PersonNameListSet against the
 * plain namespace, a step-by-step model of them, over thousands of random starting states. The
 * rest pin single behaviours: distinct choices, emptied lists, card layout, colours, slot
 * clearing, placeholders, and the return to the random entry when a file breaks after the scan.
 */
#include "TestCharacters.h"

#include <random>

using namespace quorvel;
using quorvel::test::CharacterFolder;
using quorvel::test::TestRecords;
using V = std::vector<std::string>;

namespace {

// The random entry heads every filled list. It is the one name the refresh lets stand in several
// slots at once.
const std::string R = kRandomCharacterEntry;

// Selects, in each slot of the side, the last entry equal to the given text; whatever lastIndexOf
// returns for a missing text goes to select unchanged.
void show(CharacterLists& lists, int side, const std::array<std::string, 3>& texts) {
    for (int slot = 1; slot <= 3; ++slot) {
        ChoiceList& l = lists.names(side, slot);
        l.select(l.lastIndexOf(texts[static_cast<std::size_t>(slot - 1)]));
    }
}

// The side's lists as the plain steps leave them: every list refilled with every name, each list's
// noted entry selected, entries removed one at a time walking from the top, a list left with one
// entry emptied, the noted entries selected again.
namespace plain {

void fill(SideLists& s, const V& names) {
    // Each list gets the random entry followed by the names in order, duplicates included.
    for (ChoiceList& list : s.names) {
        list.clear();
        list.add(R);
        for (const std::string& name : names) list.add(name);
    }
}

// An empty noted text selects kNone; otherwise the last matching entry is chosen, so with repeated
// names the later copy wins.
void select(SideLists& s, const std::array<std::string, 3>& texts) {
    for (std::size_t i = 0; i < 3; ++i)
        s.names[i].select(texts[i].empty() ? ChoiceList::kNone : s.names[i].lastIndexOf(texts[i]));
}

template <typename Drop>
void removeWhere(ChoiceList& list, Drop drop) {
    // j advances only when the entry stays, because removeAt moves the later entries down into
    // position j.
    for (int j = 0; j < list.count();) {
        if (drop(list.entries[static_cast<std::size_t>(j)])) list.removeAt(j);
        else ++j;
    }
}

// A list with a single entry is emptied, whatever that entry is. In set the random entry itself
// can be removed, so the lone entry may be a name.
void emptyLonely(SideLists& s) {
    for (ChoiceList& list : s.names)
        if (list.count() == 1) list.clear();
}

// The removal compares against each list's text after the first select, so it uses what select
// left there rather than the notes themselves. The second select then restores the notes into the
// shortened lists.
void refresh(SideLists& s, const V& names) {
    const std::array<std::string, 3> noted{s.names[0].text, s.names[1].text, s.names[2].text};
    fill(s, names);
    select(s, noted);
    // Each row holds the two other slots of list i; the order within a row does not matter, since
    // both are tested.
    constexpr std::size_t others[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    for (std::size_t i = 0; i < 3; ++i)
        removeWhere(s.names[i], [&](const std::string& e) {
            return e != R && (e == s.names[others[i][0]].text || e == s.names[others[i][1]].text);
        });
    emptyLonely(s);
    select(s, noted);
    s.ready = true;
}

// Unlike refresh, the names removed come from held rather than from the shown texts, the random
// entry is not spared, and ready ends false.
void set(SideLists& s, const V& names, const std::array<std::string, 3>& held) {
    const std::array<std::string, 3> noted{s.names[0].text, s.names[1].text, s.names[2].text};
    fill(s, names);
    s.ready = false;
    select(s, noted);
    constexpr std::size_t others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (std::size_t i = 0; i < 3; ++i)
        removeWhere(s.names[i],
                    [&](const std::string& e) { return e == held[others[i][0]] || e == held[others[i][1]]; });
    emptyLonely(s);
    select(s, noted);
}

}  // namespace plain

// Compares every list's entries, selected index and text, and the side's ready flag; the message
// names the round, the operation and the list.
void expectSameSide(const SideLists& got, const SideLists& want, const std::string& what) {
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(got.names[i].entries, want.names[i].entries) << what << ", list " << i + 1;
        EXPECT_EQ(got.names[i].selected, want.names[i].selected) << what << ", list " << i + 1;
        EXPECT_EQ(got.names[i].text, want.names[i].text) << what << ", list " << i + 1;
    }
    EXPECT_EQ(got.ready, want.ready) << what;
}

}  // namespace

// Names repeat, one is written like the random entry, lists hold what earlier refills and removals
// left (or names no longer registered), and the noted texts may be found nowhere.
TEST(CharacterLists, RefreshAndSetLeaveTheListsAsThePlainStepsDo) {
    // The pool holds the random entry's own text and a multibyte name, so names may repeat or
    // match the random entry.
    const V pool{"A", "B", "C", "D", R, "甲"};
    // A fixed seed gives every run the same 3000 rounds.
    std::mt19937 random(11);
    const auto any = [&](const V& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 3000; ++round) {
        V names;
        // From zero to six names, drawn with repeats.
        for (std::size_t n = random() % 7; n > 0; --n) names.push_back(any(pool));
        CharacterLists lists;
        // One round in four starts from lists filled with other names, Z among them, which no
        // refresh list will contain.
        lists.PersonNameListFill(1, random() % 4 == 0 ? V{"A", "Z"} : names);
        SideLists& s = lists.side(1);
        // Each list may lose random entries, gets a selection from -1 to its size, and sometimes
        // has its text set directly, so noted texts may match no entry.
        for (ChoiceList& list : s.names) {
            if (random() % 3 == 0)
                for (int j = 0; j < list.count();) (random() % 3 == 0) ? list.removeAt(j) : void(++j);
            list.select(static_cast<int>(random() % (list.entries.size() + 2)) - 1);
            if (random() % 8 == 0) list.text = any({"A", "Z", R, ""});
        }
        s.ready = random() % 2 == 0;
        // The starting state is kept so that refresh and set each begin from it.
        const SideLists before = s;
        const std::string what = "round " + std::to_string(round);

        SideLists want = before;
        plain::refresh(want, names);
        lists.PersonNameListRefresh(1, names);
        expectSameSide(s, want, what + ", refresh");

        // Half the time the third held choice is empty, as for a slot with nothing chosen.
        const std::array<std::string, 3> held{any(pool), any(pool), random() % 2 ? "" : any(pool)};
        s = before;
        want = before;
        plain::set(want, names, held);
        lists.PersonNameListSet(1, names, held);
        expectSameSide(s, want, what + ", set");
        // Stops at the first failing round, so one fault is not reported thousands of times.
        if (HasFailure()) break;
    }
}

TEST(CharacterLists, RefreshKeepsTheSidesChoicesDistinct) {
    const V registered{"A", "B", "C"};
    CharacterLists lists;
    lists.PersonNameListFill(1, registered);
    show(lists, 1, {"A", R, R});
    lists.PersonNameListRefresh(1, registered);
    // With texts A, R, R, list 1 keeps everything because the random entry is spared. Lists 2 and
    // 3 lose A, shown in list 1.
    EXPECT_EQ(lists.names(1, 1).entries, (V{R, "A", "B", "C"}));
    EXPECT_EQ(lists.names(1, 2).entries, (V{R, "B", "C"}));
    EXPECT_EQ(lists.names(1, 3).entries, (V{R, "B", "C"}));
    EXPECT_EQ(lists.names(1, 1).text, "A");
    EXPECT_EQ(lists.names(1, 2).text, R);  // the random entry may stand in every list at once
    EXPECT_TRUE(lists.side(1).ready);

    show(lists, 1, {"A", "B", R});
    lists.PersonNameListRefresh(1, registered);
    // With texts A, B, R, list 1 loses B, list 2 loses A, and list 3 loses both, leaving R and C.
    EXPECT_EQ(lists.names(1, 1).entries, (V{R, "A", "C"}));
    EXPECT_EQ(lists.names(1, 2).entries, (V{R, "B", "C"}));
    EXPECT_EQ(lists.names(1, 3).entries, (V{R, "C"}));
    EXPECT_EQ(lists.names(1, 2).text, "B");
    EXPECT_EQ(lists.names(2, 1).count(), 0);  // the other side is not touched
}

TEST(CharacterLists, ListsLeftWithTheRandomEntryAloneAreEmptied) {
    CharacterLists lists;
    lists.PersonNameListFill(1, {"A"});
    show(lists, 1, {"A", R, R});
    lists.PersonNameListRefresh(1, {"A"});
    // Lists 2 and 3 lose A and keep only the random entry, so they are emptied and their text
    // becomes empty.
    EXPECT_EQ(lists.names(1, 1).entries, (V{R, "A"}));
    EXPECT_EQ(lists.names(1, 2).count(), 0);
    EXPECT_EQ(lists.names(1, 3).count(), 0);
    EXPECT_EQ(lists.names(1, 3).text, "");

    // Filling with no names leaves the random entry alone in each list; the refresh then empties
    // all three.
    lists.PersonNameListFill(2, {});
    EXPECT_EQ(lists.names(2, 2).entries, V{R});
    lists.PersonNameListRefresh(2, {});
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(lists.names(2, slot).count(), 0);
}

TEST(CharacterLists, SetRemovesTheOtherSlotsNamesAndLeavesTheListsInert) {
    const V registered{"A", "B", "C", "D"};
    CharacterLists lists;
    lists.PersonNameListFill(2, registered);
    show(lists, 2, {"A", R, R});
    lists.side(2).ready = true;
    // Each list loses the held names of the other two slots: list 1 loses C, list 2 loses A, list
    // 3 loses A and C. The empty third choice removes nothing.
    lists.PersonNameListSet(2, registered, {"A", "C", ""});
    EXPECT_EQ(lists.names(2, 1).entries, (V{R, "A", "B", "D"}));
    EXPECT_EQ(lists.names(2, 2).entries, (V{R, "B", "C", "D"}));
    EXPECT_EQ(lists.names(2, 3).entries, (V{R, "B", "D"}));
    EXPECT_EQ(lists.names(2, 1).text, "A");
    // Set clears ready even though it was true before.
    EXPECT_FALSE(lists.side(2).ready);
}

TEST(CharacterLists, CardLabelsFollowTheCardLayout) {
    struct Case {
        const char* layout;
        bool isNew;
    } cases[] = {{"1", true}, {"01", true}, {"1.00", true}, {" 1", true},
                 {"1.5", false}, {"new", false}, {"", false}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        PersonInfo info;
        CharacterLists lists;
        for (int side = 1; side <= 2; ++side) {
            info.at(side, 2, cell::cardInfisNewType) = c.layout;
            info.at(side, 2, cell::personhp) = "30";
            info.at(side, 2, cell::personatk) = "4";
            info.at(side, 2, cell::persondef) = "x";
            info.at(side, 2, cell::cardjpg) = "gif\\a\\card.png";
            lists.PersonCardShow(side, 2, info);
        }
        const SlotCard& us = lists.card(1, 2);
        const SlotCard& com = lists.card(2, 2);
        // The three values are shown as written, even the non-number "x".
        EXPECT_EQ(us.values, (std::array<std::string, 3>{"30", "4", "x"}));
        EXPECT_EQ(us.picture, "gif\\a\\card.png");
        if (c.isNew) {
            // Only the first column differs by side: 300 for side 1 and 230 for side 2 in the new
            // layout, 555 and 480 in the old.
            EXPECT_EQ(us.left, (std::array<int, 3>{300, 960, 1820}));
            EXPECT_EQ(com.left, (std::array<int, 3>{230, 960, 1820}));
            EXPECT_EQ(us.top, 3220);
        } else {
            EXPECT_EQ(us.left, (std::array<int, 3>{555, 1200, 1920}));
            EXPECT_EQ(com.left, (std::array<int, 3>{480, 1200, 1920}));
            EXPECT_EQ(com.top, 3240);
        }
    }
}

TEST(CharacterLists, AtkingLineColours) {
    // Each flag value gives its own fixed foreground and background pair.
    EXPECT_EQ(AtkingLineColours(true).fore, 0xFFFF00u);
    EXPECT_EQ(AtkingLineColours(true).back, 0x2F5E5Eu);
    EXPECT_EQ(AtkingLineColours(false).fore, 0xC0C0C0u);
    EXPECT_EQ(AtkingLineColours(false).back, 0x000000u);
}

TEST(CharacterSlots, ClearingOneSlotKeepsTheOtherSlotsTalkLevels) {
    CharacterFolder folder("slots");
    // TalkB1 lands at group 4, item 21, layer 1, the same item TalkB1 maps to in
    // CharacterFileTest.
    folder.add("a.qveci", "A", "LV1", "personhp=10\npersonlevel1=LV1\nStartTalk=A=LV1=LV2\nTalkB1=hi\nEndTalk\n");
    TestRecords t(folder.root());
    CharacterRecords& r = t.records;
    r.PersonFilesScan();
    for (int slot : {1, 2}) {
        r.PersonSlotClear(1, slot);
        ASSERT_TRUE(r.PersonInfoRead("A", "LV1", slot, 1));
        ASSERT_TRUE(r.PersonTalkRead("A", slot, 1));
    }
    // Reading the talk block for two slots appends its two levels to side 1's list twice, once per
    // slot.
    EXPECT_EQ(r.talkLevels(1), (V{"LV1", "LV2", "LV1", "LV2"}));
    r.PersonSlotClear(1, 2);
    // Clearing slot 2 removes only that slot's pair; slot 1 keeps its levels and its talk line.
    EXPECT_EQ(r.talkLevels(1), (V{"LV1", "LV2"}));
    EXPECT_EQ(r.personInfo().at(1, 1, 4, 21, 1), "hi");
    EXPECT_EQ(r.personInfo().at(1, 2, 4, 21, 1), "");
}

TEST(CharacterSlots, PlaceholderCardLeavesSkillFilesAndTalkLevels) {
    CharacterFolder folder("placeholder");
    folder.add("a.qveci", "A", "LV1",
               "personhp=10\npersonlevel1=LV1\ncardInfisNewType=1\npersonengname=a\natkingname(1)=s=s.qvevs\nStartTalk=A=LV1\nEndTalk\n");
    TestRecords t(folder.root());
    CharacterRecords& r = t.records;
    r.PersonFilesScan();
    ASSERT_TRUE(r.PersonInfoRead("A", "LV1", 3, 1));
    ASSERT_TRUE(r.PersonTalkRead("A", 3, 1));
    // The placeholder overwrites the slot's shown cells with "?" and fixed values and empties the
    // skill's cell. It keeps the skill script file and the talk levels.
    r.PersonSlotUnknown(1, 3);
    const PersonInfo& info = r.personInfo();
    EXPECT_EQ(info.at(1, 3, cell::cardjpg), "gif\\system\\personunknown.jpg");
    for (PersonCell c : {cell::personname, cell::personengname, cell::personpname, cell::personhp, cell::personatk,
                         cell::persondef, cell::personlevel1, cell::personlevel2})
        EXPECT_EQ(info.at(1, 3, c), "?");
    EXPECT_EQ(info.at(1, 3, cell::cardid), "??????");
    EXPECT_EQ(info.at(1, 3, cell::persontg), "000000");
    EXPECT_EQ(info.at(1, 3, cell::atkingfontck), "1");
    EXPECT_EQ(info.at(1, 3, cell::cardInfisNewType), "");
    EXPECT_EQ(info.at(1, 3, cell::kSkillGroup, 1, 11), "");
    EXPECT_EQ(r.skillFiles().at(1, 3, 1, 2), "s.qvevs");
    EXPECT_EQ(r.talkLevels(1), V{"LV1"});
    // Only clearing the slot removes the skill file and the talk levels the placeholder left.
    r.PersonSlotClear(1, 3);
    EXPECT_EQ(r.skillFiles().at(1, 3, 1, 2), "");
    EXPECT_TRUE(r.talkLevels(1).empty());
}

TEST(ModeSelectChoices, ReloadPutsThePlaceholderIntoEverySlot) {
    CharacterFolder folder("reload");
    folder.add("a.qveci", "A", "LV1=LV2");
    folder.add("b.qveci", "B", "LV1");
    TestRecords t(folder.root());
    CharacterRecords& r = t.records;
    // Reload lists A and B after the random entry in all six slots, shows the placeholder card
    // with empty level lists, marks both sides ready and opens no dialog.
    r.PersonListReload();
    for (int side = 1; side <= 2; ++side) {
        EXPECT_TRUE(r.nameListReady(side));
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(r.lists().names(side, slot).text, R);
            EXPECT_EQ(r.lists().names(side, slot).entries, (V{R, "A", "B"}));
            EXPECT_EQ(r.lists().card(side, slot).values, (std::array<std::string, 3>{"?", "?", "?"}));
            EXPECT_EQ(r.lists().card(side, slot).picture, "gif\\system\\personunknown.jpg");
            EXPECT_EQ(r.lists().levels(side, slot).count(), 0);
        }
    }
    EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST(ModeSelectChoices, ChoosingANameLoadsItsLastLevelAndShowsTheCard) {
    CharacterFolder folder("choose");
    folder.add("a.qveci", "A", "LV1=LV2",
               "personname=Ann\npersonhp=10\npersonlevel1=LV1\nStartPerson=LV2=A\npersonhp=15\npersonlevel1=LV2\n"
               "EndPerson\nStartTalk=A=LV2\nTalkB1=ready\nEndTalk\n");
    folder.add("b.qveci", "B", "LV1", "personname=Bo\npersonhp=8\npersondef=3\n");
    TestRecords t(folder.root());
    CharacterRecords& r = t.records;
    r.PersonListReload();

    // Choosing A loads its last level, LV2: HP 15 comes from the LV2 block, side 1 reads the LV2
    // talk block, and list 2 no longer offers A.
    r.selectName(1, 1, 1);  // "A"
    EXPECT_EQ(r.lists().levels(1, 1).entries, (V{"LV1", "LV2"}));
    EXPECT_EQ(r.lists().levels(1, 1).text, "LV2");
    EXPECT_EQ(r.personInfo().at(1, 1, cell::personhp), "15");
    EXPECT_EQ(r.personInfo().at(1, 1, 4, 21, 1), "ready");  // the player's talk is read
    EXPECT_EQ(r.lists().card(1, 1).values[0], "15");
    EXPECT_EQ(r.lists().names(1, 2).entries, (V{R, "B"}));

    // Index 0 is LV1, where only the outer HP 10 applies and the talk block does not.
    r.selectLevel(1, 1, 0);
    EXPECT_EQ(r.personInfo().at(1, 1, cell::personhp), "10");
    EXPECT_EQ(r.personInfo().at(1, 1, 4, 21, 1), "");  // the LV2 talk block does not apply
    EXPECT_EQ(r.lists().card(1, 1).values[0], "10");

    // The computer's choice reads no talk.
    r.selectName(2, 2, 1);
    EXPECT_EQ(r.personInfo().at(2, 2, cell::personhp), "15");
    EXPECT_EQ(r.personInfo().at(2, 2, 4, 21, 1), "");

    // Back to the random entry: the placeholder card and an empty level list.
    r.selectName(1, 1, 0);
    EXPECT_EQ(r.lists().levels(1, 1).count(), 0);
    EXPECT_EQ(r.personInfo().at(1, 1, cell::personhp), "?");
    EXPECT_EQ(r.lists().names(1, 2).entries, (V{R, "A", "B"}));
    EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST(ModeSelectChoices, NameChoicesAreIgnoredWhileTheListIsNotReady) {
    CharacterFolder folder("inert");
    folder.add("a.qveci", "A", "LV1");
    TestRecords t(folder.root());
    CharacterRecords& r = t.records;
    r.PersonListReload();
    // While the side is not ready, a choice changes only the list's text; no file is read and the
    // placeholder stays.
    r.setNameListReady(1, false);
    r.selectName(1, 1, 1);
    EXPECT_EQ(r.lists().names(1, 1).text, "A");  // the list shows the choice...
    EXPECT_EQ(r.lists().levels(1, 1).count(), 0);  // ...but nothing is loaded
    EXPECT_EQ(r.personInfo().at(1, 1, cell::personhp), "?");
    r.setNameListReady(1, true);
    r.selectName(1, 1, 1);
    EXPECT_EQ(r.personInfo().at(1, 1, cell::personhp), "10");
}

TEST(ModeSelectChoices, ACharacterBrokenAfterTheScanSendsTheSlotBackToRandom) {
    CharacterFolder folder("fallback");
    folder.add("a.qveci", "A", "LV1");
    folder.add("b.qveci", "B", "LV1=LV2", "personhp=10\nStartPerson=LV1=B\npersonhp=4\nEndPerson\n");
    TestRecords t(folder.root());
    CharacterRecords& r = t.records;
    r.PersonListReload();
    // A broken choice opens one dialog, returns the slot to the random entry with no levels and
    // the placeholder, offers the name again and leaves the side ready.
    auto expectRandomSlot = [&](int slot) {
        EXPECT_EQ(t.dialogs.shown.size(), 1u);
        EXPECT_EQ(r.lists().names(1, slot).text, R);
        EXPECT_EQ(r.lists().levels(1, slot).count(), 0);
        EXPECT_EQ(r.personInfo().at(1, slot, cell::personhp), "?");
        EXPECT_EQ(r.lists().names(1, 1).entries, (V{R, "A", "B"}));  // B is offered again
        EXPECT_TRUE(r.nameListReady(1));
        t.dialogs.shown.clear();
    };

    // Broken before the name is chosen: its levels cannot be listed.
    folder.add("a.qveci", "A", "LV1", "personhp=0\n");
    r.selectName(1, 2, 1);
    expectRandomSlot(2);

    // Broken between the name and the level choice.
    r.selectName(1, 3, 2);  // "B", loaded at LV2
    ASSERT_EQ(r.personInfo().at(1, 3, cell::personhp), "10");
    ASSERT_TRUE(t.dialogs.shown.empty());
    // The rewrite gives atkingname(1) no script, so the level choice finds the file refused.
    folder.add("b.qveci", "B", "LV1=LV2", "personhp=10\natkingname(1)=half\n");
    r.selectLevel(1, 3, 0);
    expectRandomSlot(3);
}
