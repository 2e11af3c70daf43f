/*
 * Tests the character file reader from raw text to its checked result. parseCharacterText turns
 * text into a CharacterFile with a status. readPersonKeys, readTalkKeys and readCharacterHeader
 * then take cells, skills, talk lines and levels from it for a given menu name, level and side.
 * characterFileProblem runs the full format check and returns a message for a refused file, which
 * the tests match by substring. The path tests build every short name from a few characters and
 * check the reader's refusals against AppFolder's own path rules.
 */
#include "characters/CharacterFile.h"
#include "characters/PersonInfo.h"
#include "platform/AppFolder.h"

#include <gtest/gtest.h>

#include <map>

using namespace quorvel;

namespace {

// The cells a person read stores, the last write of each.
std::map<std::tuple<int, int, int>, std::string> personCells(const std::string& text, const std::string& level,
                                                             int side = 1, const std::string& menu = "甲") {
    // The text is parsed again on each call, so every lookup starts from a fresh file; the default
    // menu name is the one kHead declares.
    const CharacterFile file = parseCharacterText(text);
    std::map<std::tuple<int, int, int>, std::string> cells;
    // Writes come in file order, so assigning into the map keeps the last write to each (group,
    // item, layer), the value the reader leaves in that cell.
    for (const PersonWrite& w : readPersonKeys(file, menu, level, side).cells)
        cells[{w.group, w.item, w.layer}] = w.value;
    return cells;
}

// Returns "<unset>" for a cell no write reached, which keeps it apart from a cell written with the
// empty string, as the empty-picture case needs.
std::string get(const std::map<std::tuple<int, int, int>, std::string>& cells, PersonCell c) {
    const auto it = cells.find({c.group, c.item, c.layer});
    return it == cells.end() ? "<unset>" : it->second;
}

const std::string kHead = "Q4VX435S\nMenuName=甲\nMenuList=LV1=LV2\nEndFirst\n";

}  // namespace

TEST(CharacterFile, SignatureMustBeTheExactFirstLine) {
    // Status reflects only the first line: a file with no MenuList is still Ok here, and its other
    // faults are left to characterFileProblem.
    EXPECT_EQ(parseCharacterText("Q4VX435S\nMenuName=a").status, CharacterFile::Status::Ok);
    // Only zero-length text is Empty; text whose first line is blank, such as "\r\n\r\n", is
    // BadSignature and its message shows the word empty.
    EXPECT_EQ(parseCharacterText("").status, CharacterFile::Status::Empty);
    // The refusal quotes the line as it is, with what would not show made visible: a blank as a
    // picture, a control character escaped as every message shows one.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Q4VX435S \nMenuName=a", "\"Q4VX435S␠\""},
        {"\tQ4VX435S\r\nMenuName=a", "\"\\tQ4VX435S\""},
        {"Q4VX435S\x7f\x01", "\"Q4VX435S\\x7F\\x01\""},
        {"Q4VX435S\u3000", "\"Q4VX435S<U+3000>\""},
        {"\u00a0Q4VX435S\u200b\ufeff", "\"<U+00A0>Q4VX435S<U+200B>\\uFEFF\""},
        {"q4vx435s", "\"q4vx435s\""},
        {"\nQ4VX435S\nMenuName=a", "empty"},
        {"\r\n\r\n", "empty"},
        // Cut after 40 characters, not inside one.
        {std::string(39, 'x') + "甲乙丙", "\"" + std::string(39, 'x') + "甲…\""},
        {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
    };
    // The last two cases show the 40-character cut: 39 x's then 甲乙丙 keep 甲 as the fortieth
    // character and end in "…", while exactly 40 x's are shown whole.
    for (const auto& [text, shown] : refused) {
        const CharacterFile file = parseCharacterText(text);
        EXPECT_EQ(file.status, CharacterFile::Status::BadSignature) << text;
        // The frame of the message is fixed, so each case pins exactly how its first line is
        // rendered.
        EXPECT_EQ(file.error, "the first line is " + shown + ", not \"Q4VX435S\"");
    }
}

TEST(CharacterFile, PersonKeysFollowTheirBlocks) {
    struct Case {
        const char* name;
        std::string body;
        std::string level;
        PersonCell cell;
        std::string expected;
    } cases[] = {
        {"second value ignored", "personpname=a=b\n", "LV1", cell::personpname, "a"},
        {"blank before = is another key", "personhp =5\n", "LV1", cell::personhp, "<unset>"},
        {"later block line wins", "personhp=10\nStartPerson=LV2=甲\npersonhp=12\nEndPerson\n", "LV2", cell::personhp, "12"},
        {"other level keeps outer value", "personhp=10\nStartPerson=LV2=甲\npersonhp=12\nEndPerson\n", "LV1",
         cell::personhp, "10"},
        {"outer line after the block wins", "StartPerson=LV1=甲\npersonhp=12\nEndPerson\npersonhp=10\n", "LV1",
         cell::personhp, "10"},
        {"block of another menu name skipped", "StartPerson=LV1=乙\npersonhp=99\nEndPerson\n", "LV1", cell::personhp,
         "<unset>"},
        {"start line inside a skipped block is passed over",
         "StartPerson=LV2=甲\nStartPerson=LV1=甲\npersonhp=1\nEndPerson\npersonhp=2\n", "LV1", cell::personhp, "2"},
        {"person key inside a talk block is taken", "StartTalk=乙=LV9\npersonatk=4\nEndTalk\n", "LV1", cell::personatk,
         "4"},
        {"picture path kept inside the folder", "cardjpg=a/b\\c.png\n", "LV1", cell::cardjpg, "gif\\a\\b\\c.png"},
        {"empty picture stays empty", "cardjpg=\n", "LV1", cell::cardjpg, ""},
        {"keys are case-sensitive", "PersonHp=5\n", "LV1", cell::personhp, "<unset>"},
    };
    // Each case reads kHead plus its body on side 1 with menu name 甲. In "later block line wins",
    // the outer personhp=10 is overwritten by the LV2 block's 12 only when LV2 is read, so LV1
    // keeps 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture case shows the rendering: "a/b\c.png" has its slashes turned to backslashes
        // and is placed under "gif\", giving "gif\a\b\c.png".
        EXPECT_EQ(get(personCells(kHead + c.body, c.level), c.cell), c.expected);
    }
}

TEST(CharacterFile, PersonKeysInTheHeaderAreTaken) {
    // A person key between MenuName and EndFirst is taken like an outer line.
    const auto cells = personCells("Q4VX435S\nMenuName=甲\npersonname=頭\nEndFirst\n", "LV1");
    EXPECT_EQ(get(cells, cell::personname), "頭");
}

TEST(CharacterFile, ShadowKeysBelongToTheirSide) {
    // Each shadow cell takes the key with the suffix of the side read: "us" for side 1 and "com"
    // for side 2, so one file gives each side its own values.
    const std::string text = kHead + "smalldownleftus=11\nsmalldownleftcom=22\nsmalldowntopus=3\nsmalldowntopcom=4\n";
    EXPECT_EQ(get(personCells(text, "LV1", 1), cell::smalldownleft), "11");
    EXPECT_EQ(get(personCells(text, "LV1", 1), cell::smalldowntop), "3");
    EXPECT_EQ(get(personCells(text, "LV1", 2), cell::smalldownleft), "22");
    EXPECT_EQ(get(personCells(text, "LV1", 2), cell::smalldowntop), "4");
}

TEST(CharacterFile, SkillLinesFillTheIdentifierCellAndTheScriptFile) {
    // "atkingname(n)=identifier=script" yields one skill entry per line, in file order.
    const CharacterFile file = parseCharacterText(kHead + "atkingname(2)=sword=a.qvevs\natkingname(7)=calm=b.qvevs\n");
    const PersonKeys keys = readPersonKeys(file, "甲", "LV1", 1);
    ASSERT_EQ(keys.skills.size(), 2u);
    EXPECT_EQ(keys.skills[0].skill, 2);
    EXPECT_EQ(keys.skills[0].scriptFile, "a.qvevs");
    EXPECT_EQ(keys.skills[1].identifier, "calm");
    std::map<std::tuple<int, int, int>, std::string> cells;
    for (const auto& w : keys.cells) cells[{w.group, w.item, w.layer}] = w.value;
    // The identifier is also written into group 3, item n, and the layer depends on the skill
    // number.
    EXPECT_EQ(get(cells, {3, 2, 11}), "sword");  // active: layer 11
    EXPECT_EQ(get(cells, {3, 7, 3}), "calm");    // passive: layer 3
}

TEST(CharacterFile, HeaderStopsAtEndFirst) {
    // Header lines after EndFirst are ignored, so the second MenuName and the MenuList=X line add
    // nothing.
    const CharacterHeader h = readCharacterHeader(
        parseCharacterText("Q4VX435S\nMenuName=甲\nMenuList=LV1=LV2\nMenuList=N1\nEndFirst\nMenuName=乙\nMenuList=X\n"));
    EXPECT_EQ(h.menuNames, std::vector<std::string>{"甲"});
    // Several MenuList lines before EndFirst join their levels in order.
    EXPECT_EQ(h.levels, (std::vector<std::string>{"LV1", "LV2", "N1"}));
}

TEST(CharacterFile, TalkBlocksApplyByMenuNameAndLevel) {
    const std::string text = kHead +
                             "StartTalk=甲=LV1=LV2\nTalkA1=hi=乙&丙\nEndTalk\n"
                             "StartTalk=乙=LV2\nTalkA2=not mine\nEndTalk\n"
                             "StartPerson=LV7=甲\nTalkA4=in a person block=乙\nEndPerson\n"
                             "TalkA3==乙\nTalkB10=last\n";
    const CharacterFile file = parseCharacterText(text);

    // The first block applies because it names 甲 and lists LV2. Its listed levels, LV1 and LV2,
    // are what is returned; the 乙 block adds none.
    const TalkKeys lv2 = readTalkKeys(file, "甲", "LV2");
    EXPECT_EQ(lv2.levels, (std::vector<std::string>{"LV1", "LV2"}));
    std::map<std::tuple<int, int, int>, std::string> cells;
    for (const auto& w : lv2.cells) cells[{w.group, w.item, w.layer}] = w.value;
    // "TalkA1=text=names" stores the text in layer 1 and the names in layer 2 of group 4, item 1.
    EXPECT_EQ(get(cells, {4, 1, 1}), "hi");
    EXPECT_EQ(get(cells, {4, 1, 2}), "乙&丙");
    EXPECT_EQ(get(cells, {4, 2, 1}), "<unset>");
    EXPECT_EQ(get(cells, {4, 4, 1}), "in a person block");  // the talk reader knows no person blocks
    EXPECT_EQ(get(cells, {4, 3, 1}), "<unset>");            // empty first value: the line is skipped
    // TalkB10 lands on item 30, because the B items follow the twenty A items.
    EXPECT_EQ(get(cells, {4, 30, 1}), "last");

    // At LV3 no block applies, so no levels are listed and the block's line is absent. Outer lines
    // may still be written, so only the value "hi" is ruled out.
    const TalkKeys lv3 = readTalkKeys(file, "甲", "LV3");
    EXPECT_TRUE(lv3.levels.empty());
    for (const auto& w : lv3.cells) EXPECT_NE(w.value, "hi");
}

TEST(CharacterFile, ThirtyTalkLinesAllFindTheirItem) {
    std::string text = kHead;
    // TalkA1 to TalkA20 map to items 1 to 20; TalkA lines carry names after the text.
    for (int n = 1; n <= 20; ++n) text += "TalkA" + std::to_string(n) + "=a" + std::to_string(n) + "=x\n";
    // TalkB1 to TalkB10 map to items 21 to 30 and take only the text.
    for (int n = 1; n <= 10; ++n) text += "TalkB" + std::to_string(n) + "=b" + std::to_string(n) + "\n";
    // TalkA21 and TalkB0 lie outside those ranges; the size check below shows they add no item.
    text += "TalkA21=beyond\nTalkB0=before\n";
    std::map<int, std::string> lines;
    for (const auto& w : readTalkKeys(parseCharacterText(text), "甲", "LV1").cells)
        if (w.layer == 1) lines[w.item] = w.value;
    // Exactly 30 first-layer items means every numbered line found a distinct item and the two
    // outside lines were dropped.
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[20], "a20");
    EXPECT_EQ(lines[21], "b1");
    EXPECT_EQ(lines[30], "b10");
}

// "=L1=L2..." for levels from..to.
std::string levelList(int from, int to) {
    // From 2 to 4 this gives "=L2=L3=L4"; when from exceeds to, it gives the empty string.
    std::string out;
    for (int n = from; n <= to; ++n) out += "=L" + std::to_string(n);
    return out;
}

TEST(CharacterFile, FilesOutsideTheFormatAreNamedWithTheirFault) {
    const std::string hp = "personhp=5\n";
    // The levels bound counts every MenuList line, and every StartTalk line whoever it names.
    const int half = static_cast<int>(kMaxCharacterLevels) / 2;
    // The two MenuList lines together offer kMaxCharacterLevels + 1 levels, so the bound is only
    // reached by counting across lines.
    const std::string manyLevels = "Q4VX435S\nMenuName=甲\nMenuList" + levelList(1, half) + "\nMenuList" +
                                   levelList(half + 1, static_cast<int>(kMaxCharacterLevels) + 1) + "\nEndFirst\n" + hp;
    // The blocks name half and half + 1 levels, one past the even bound the message quotes. The
    // second block names 乙, so levels of blocks that never apply still count.
    const std::string manyTalkLevels = kHead + hp + "StartTalk=甲" + levelList(1, half) + "\nEndTalk\nStartTalk=乙" +
                                       levelList(1, half + 1) + "\nEndTalk\n";
    struct Case {
        const char* name;
        std::string text;
        const char* fault;  // a part of the message that names this fault
    } bad[] = {
        {"no menu name", "Q4VX435S\nMenuList=LV1\nEndFirst\n" + hp, "exactly one MenuName line"},
        {"two menu names", "Q4VX435S\nMenuName=a\nMenuName=b\nEndFirst\n" + hp, "exactly one MenuName line"},
        {"empty menu name", "Q4VX435S\nMenuName=\nEndFirst\n" + hp, "MenuName line names no character"},
        {"no level offered", "Q4VX435S\nMenuName=a\nEndFirst\n" + hp, "offers no level"},
        {"too many levels offered", manyLevels, "the header offers more than 1000 levels (MenuList)"},
        {"too many talk levels", manyTalkLevels, "line 8 (StartTalk): the talk blocks name more than 1000 levels"},
        {"person key without =", kHead + hp + "personatk\n", "(personatk): the line lacks its values"},
        {"skill without script", kHead + hp + "atkingname(1)=id\n", "(atkingname(1)): the line lacks its values"},
        {"addressed talk without names", kHead + hp + "TalkA1=hello\n", "(TalkA1): the line lacks its values"},
        {"talk key without =", kHead + hp + "TalkB1\n", "(TalkB1): the line lacks its values"},
        {"StartPerson without menu name", kHead + hp + "StartPerson=LV1\nEndPerson\n", "(StartPerson): the line lacks its values"},
        {"StartTalk without values", kHead + hp + "StartTalk\nEndTalk\n", "(StartTalk): the line lacks its values"},
        {"picture leaving the folder", kHead + hp + "cardjpg=..\\..\\etc\\passwd\n", "(cardjpg): the picture path leaves"},
        {"script leaving the folder", kHead + hp + "personengname=x\natkingname(1)=id=..\\..\\..\\x.vbs\n",
         "level LV1, line 7 (atkingname(1)): the script path \"..\\..\\..\\x.vbs\" leaves the game's folder: its \"..\" steps climb above it"},
        {"script without a folder leaving the folder", kHead + hp + "atkingname(3)=id=..\\..\\x.qvevs\n",
         "(atkingname(3)): the script path \"..\\..\\x.qvevs\" leaves"},
        {"script leaving the folder at one level only",
         kHead + hp + "personengname=x\natkingname(1)=id=..\\..\\x.vbs\nStartPerson=LV1=甲\npersonengname=\nEndPerson\n",
         "(atkingname(1)): the script path \"..\\..\\x.vbs\" leaves"},
        {"folder leaving the folder", kHead + hp + "personengname=..\\..\n", "(personengname): the folder name leaves"},
        {"script on a share", kHead + hp + "personengname=x\natkingname(1)=id=//server/x.qvevs\n",
         "(atkingname(1)): the script path leaves"},
        {"script on a drive", kHead + hp + "personengname=x\natkingname(6)=id=C:\\x.qvevs\n", "(atkingname(6)): the script path leaves"},
        {"script up from a leading /", kHead + hp + "personengname=x\natkingname(2)=id=/../../../x.qvevs\n",
         "(atkingname(2)): the script path \"/../../../x.qvevs\" leaves"},
        {"folder on a drive", kHead + hp + "personengname=D:x\n", "(personengname): the folder name leaves"},
        {"no HP", kHead, "LV1: no personhp line gives its maximum HP, and the file has no StartPerson=LV1=甲 block"},
        {"no HP in the level's block", kHead + "StartPerson=LV1=甲\npersonatk=2\nEndPerson\n",
         "LV1: no personhp line gives its maximum HP, neither in its StartPerson block nor outside the blocks"},
        {"no HP at the level without a block", kHead + "StartPerson=LV1=甲\npersonhp=5\nEndPerson\n",
         "LV2: no personhp line gives its maximum HP, and the file has no StartPerson=LV2=甲 block"},
        {"an empty HP", kHead + "personhp=\n", "LV1: the maximum HP \"\" of line 5 is not"},
        {"HP zero", kHead + "personhp=0\n", "LV1: the maximum HP \"0\""},
        {"HP not a number", kHead + "personhp=many\n", "maximum HP \"many\""},
        {"a long value is cut before a character, not inside it", kHead + "personhp=" + std::string(39, '9') + "甲乙\n",
         "maximum HP \"999999999999999999999999999999999999999…\""},
        {"HP below one at one level", kHead + hp + "StartPerson=LV2=甲\npersonhp=-3\nEndPerson\n", "LV2: the maximum HP \"-3\""},
        {"HP beyond the battle's range", kHead + "personhp=40000\n", "maximum HP \"40000\""},
        {"ATK below the battle's range", kHead + hp + "personatk=-2147483648\n", "the ATK \"-2147483648\""},
        {"DEF beyond the battle's range at one level",
         kHead + hp + "persondef=3\nStartPerson=LV2=甲\npersondef=2147483647\nEndPerson\n", "LV2: the DEF \"2147483647\""},
        {"ATK out of range in a block the next start line cuts short",
         kHead + hp + "StartPerson=LV1=甲\nStartPerson=LV1=甲\npersonatk=99999\nEndPerson\n", "LV1: the ATK \"99999\""},
    };
    // Each file must be refused, and its message must contain the fault part. The full message is
    // printed when it does not.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        const auto problem = characterFileProblem(parseCharacterText(c.text));
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.fault), std::string::npos) << *problem;
    }
    // A talk line with an empty first value is skipped whole, so it needs no names; HP "7 points"
    // reads as 7.
    EXPECT_EQ(characterFileProblem(parseCharacterText(kHead + "personhp=7 points\nTalkA1=\n")), std::nullopt);
    // The 16-bit limits themselves are accepted; a value in a block for another level or menu name,
    // or one that a later outer line replaces, is not read at any level offered.
    // A leading "/" starts a name inside the folder, as a leading "\" does; ".." steps that stay
    // inside the game's folder are followed (characters share scripts so), and skills without a
    // folder of their own lie in the character folder itself.
    for (const std::string body : {"personatk=-32768\npersondef=32767\n",
                                   "personengname=/x\natkingname(5)=id=/x.qvevs\ncardjpg=/x/card.png\n",
                                   "personengname=x\natkingname(1)=id=..\\y\\a.qvevs\natkingname(2)=id=sub/../a.qvevs\n",
                                   "personengname=x\natkingname(1)=id=..\\..\\Buff\\a.qvevs\ncardjpg=..\\card\\a.png\n",
                                   "personengname=..\natkingname(1)=id=a.qvevs\n",
                                   "atkingname(3)=id=x.qvevs\n",
                                   "StartPerson=LV9=甲\npersonatk=99999\nEndPerson\n",
                                   "StartPerson=LV1=乙\npersonatk=99999\nEndPerson\n",
                                   "StartPerson=LV1=甲\npersonatk=99999\nEndPerson\npersonatk=1\n",
                                   "StartPerson=LV1=甲\nStartPerson=LV2=甲\npersonatk=99999\nEndPerson\n"}) {
        // In the last body, the LV2 start line cuts the LV1 block short. Reading LV1 skips the new
        // LV2 block. Reading LV2 skips the LV1 block and passes over the start line inside it. So
        // 99999 is read at neither level.
        SCOPED_TRACE(body);
        EXPECT_EQ(characterFileProblem(parseCharacterText(kHead + hp + body)), std::nullopt);
    }
    // Exactly kMaxCharacterLevels levels over two lines is accepted.
    const std::string mostLevels = "Q4VX435S\nMenuName=甲\nMenuList" + levelList(1, half) + "\nMenuList" +
                                   levelList(half + 1, static_cast<int>(kMaxCharacterLevels)) + "\nEndFirst\n" + hp;
    EXPECT_EQ(characterFileProblem(parseCharacterText(mostLevels)), std::nullopt);
    // The count takes repeated names, L1 to L(half) twice, and reaches the bound exactly. The
    // second block has no EndTalk, yet the file is accepted.
    const std::string mostTalkLevels =
        kHead + hp + "StartTalk=甲" + levelList(1, half) + "\nEndTalk\nStartTalk=甲" + levelList(1, half) + "\n";
    EXPECT_EQ(characterFileProblem(parseCharacterText(mostTalkLevels)), std::nullopt);
    // The header keeps every offered level up to the bound.
    EXPECT_EQ(readCharacterHeader(parseCharacterText(mostLevels)).levels.size(), kMaxCharacterLevels);
}

// Picture, folder and script names are refused exactly where the game's path rules would not
// follow them below their folder: every short name over the characters that matter.
TEST(CharacterFile, NamesAreRefusedExactlyWhereTheirPathWouldLeaveTheFolder) {
    // The pieces are dot, both separators, a plain letter, NUL and colon, each one character long.
    const std::vector<std::string> pieces{".", "\\", "/", "a", std::string(1, '\0'), ":"};
    std::vector<std::string> names{""};
    // Breadth-first: each name shorter than four characters is extended by every piece. Names
    // therefore holds the empty string and every string of up to four pieces, 1 + 6 + 36 + 216 +
    // 1296 in all.
    for (std::size_t from = 0; names[from].size() < 4; ++from)
        for (const std::string& piece : pieces) names.push_back(names[from] + piece);
    // What the game's path rules make of the name below `folder`: refused when they refuse it, or
    // when it climbs above the game's folder (a path that comes back to the folder's top is the
    // top, inside).
    const auto leaves = [](const std::string& folder, const std::string& name, bool asWritten) {
        // An empty name is never refused.
        if (name.empty()) return false;
        // Only names written as folders or scripts are checked for naming a drive or share on
        // their own; the picture name is always joined below gif\.
        if (asWritten && AppFolder::namesDriveOrShare(name)) return true;
        // Otherwise the name is joined below the folder and followed by a further component k. An
        // empty result from normalise counts as leaving.
        return AppFolder::normalise(folder + name + "\\k").empty();
    };
    for (const std::string& name : names) {
        const struct {
            std::string lines;
            bool refused;
        } cases[] = {
            {"personmini=" + name + "\n", leaves("gif\\", name, false)},
            {"personengname=" + name + "\n", leaves("character\\", name, true)},
            {"personengname=x\natkingname(1)=X=" + name + "\n", leaves("character\\x\\", name, true)},
        };
        for (const auto& c : cases) {
            const CharacterFile file =
                parseCharacterText("Q4VX435S\nMenuName=M\nMenuList=LV1\nEndFirst\npersonhp=5\n" + c.lines);
            const auto problem = characterFileProblem(file);
            // Only the leaving message counts as a refusal here; any other problem is read as not
            // refused and shows in the failure output.
            const bool refused = problem && problem->find("leaves the game's folder") != std::string::npos;
            EXPECT_EQ(refused, c.refused) << c.lines << (problem ? *problem : "");
        }
    }
}
