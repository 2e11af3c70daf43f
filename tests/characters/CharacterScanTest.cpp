#include "TestCharacters.h"

#include <filesystem>
#include <fstream>
#include <set>

using namespace quorvel;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(QUORVEL_TEST_DATA) / "fixtures";

using Records = test::TestRecords;

std::vector<std::string> names(const std::vector<fs::path>& paths, const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(fs::relative(p, root).generic_string());
    return out;
}

}  // namespace

TEST(CharacterScan, RegistersBreadthFirstAndReportsExactlyTheBadFiles) {
    Records r(kFixtures / "app");
    r.records.PersonFilesScan();
    const fs::path folder = kFixtures / "app" / "character";

    // A Big5 file cut inside its last character registers: the lone first byte is read as U+FFFD.
    EXPECT_EQ(r.records.menuNames(), (std::vector<std::string>{"甲", "小花", "丙", "無點", "丁", "戊", "己"}));
    EXPECT_EQ(names(r.records.filePaths(), folder),
              (std::vector<std::string>{"a_first.qveci", "b_truncated.qveci", "c_crlines.qveci", "qveci",
                                        "sub1/d.qveci", "sub2/e.qveci", "sub1/deeper/a.qveci"}));
    EXPECT_EQ(names(r.records.badFiles(), folder),
              (std::vector<std::string>{"bad_binary.qveci", "bad_hp.qveci", "bad_leading_blank.qveci",
                                        "bad_missing_values.qveci", "bad_no_menuname.qveci", "bad_signature.qveci"}));
    EXPECT_EQ(r.records.badFileReasons().size(), r.records.badFiles().size());
    EXPECT_TRUE(r.dialogs.shown.empty());  // the scan itself shows nothing

    // Every name registered is offered at once, behind the random entry, on both sides.
    EXPECT_EQ(r.records.lists().names(2, 3).entries.size(), 8u);
    EXPECT_EQ(r.records.lists().names(1, 1).entries.front(), "《隨機》");
}

TEST(CharacterScan, BadFileReportListsEachPathOnItsOwnLineWithWhy) {
    Records r(kFixtures / "app");
    r.records.PersonFilesScan();
    std::vector<std::string> notices;
    r.records.setNoticeWindow([&](const std::string& text) { notices.push_back(text); });
    r.records.PersonFileErrorReport(2);
    EXPECT_TRUE(notices.empty());
    r.records.PersonFileErrorReport(1);
    EXPECT_TRUE(r.dialogs.shown.empty()) << "the report is a notice, not a message box";
    ASSERT_EQ(notices.size(), 1u);
    const std::string& text = notices[0];
    std::string expectedStart = "大小姐您好\n\n在讀取某些卡片人物資訊檔案時發生了錯誤，\n請大小姐對以下檔案進行個別檢查：\n\n";
    // Each with why, on the line below it: the player who starts the game from a desktop sees no
    // standard error.
    for (std::size_t k = 0; k < r.records.badFiles().size(); ++k)
        expectedStart += std::string(k == 0 ? "" : "\n") + r.records.badFiles()[k].string() + "\n\u3000" +
                         r.records.badFileReasons()[k] + "\n";
    expectedStart += "\n\n\n\n\n\n";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n', expectedStart.size()), text.size() - 1);  // one signature line
}

TEST(CharacterScan, ReadsACharacterAtALevelWithItsTalk) {
    Records r(kFixtures / "app");
    r.records.PersonFilesScan();
    CharacterRecords& c = r.records;
    c.PersonLevelList(1, "甲", 2);
    EXPECT_EQ(c.lists().levels(1, 2).entries, (std::vector<std::string>{"LV1", "LV2"}));

    ASSERT_TRUE(c.PersonInfoRead("甲", "LV2", 2, 1));
    ASSERT_TRUE(c.PersonTalkRead("甲", 2, 1));
    const PersonInfo& info = c.personInfo();
    EXPECT_EQ(info.at(1, 2, cell::personname), "甲");
    EXPECT_EQ(info.at(1, 2, cell::personpname), "header title");
    EXPECT_EQ(info.at(1, 2, cell::personhp), "12");
    EXPECT_EQ(info.at(1, 2, cell::personatk), "4");
    EXPECT_EQ(info.at(1, 2, cell::persondef), "");
    EXPECT_EQ(info.at(1, 2, cell::personlevel1), "LV2");
    EXPECT_EQ(info.at(1, 2, cell::personmini), "gif\\alpha\\mini.png");
    EXPECT_EQ(info.at(1, 2, cell::smalldownleft), "11");
    EXPECT_EQ(info.at(1, 2, cell::kSkillGroup, 1, 11), "a1");
    EXPECT_EQ(c.skillFiles().at(1, 2, 5, 2), "alpha_p5.qvevs");
    EXPECT_EQ(info.at(1, 2, 4, 1, 1), "你好乙");
    EXPECT_EQ(info.at(1, 2, 4, 30, 1), "最後一句");
    EXPECT_EQ(c.talkLevels(1), (std::vector<std::string>{"LV1", "LV2"}));
    EXPECT_TRUE(r.dialogs.shown.empty());

    // Read for the computer: the computer's shadow key, the same file otherwise.
    ASSERT_TRUE(c.PersonInfoRead("甲", "LV1", 1, 2));
    EXPECT_EQ(info.at(2, 1, cell::smalldownleft), "22");
    EXPECT_EQ(info.at(2, 1, cell::personhp), "10");
}

TEST(CharacterScan, LoneCarriageReturnsEndLines) {
    Records r(kFixtures / "app");
    r.records.PersonFilesScan();
    ASSERT_TRUE(r.records.PersonInfoRead("丙", "LV3", 1, 1));
    EXPECT_EQ(r.records.personInfo().at(1, 1, cell::personhp), "7");
}

TEST(CharacterScan, Big5AndUtf8FilesGiveTheSameRecords) {
    Records utf8(kFixtures / "encoding" / "utf8");
    Records big5(kFixtures / "encoding" / "big5");
    for (Records* r : {&utf8, &big5}) {
        r->records.PersonFilesScan();
        ASSERT_EQ(r->records.menuNames(), std::vector<std::string>{"甲"});
        ASSERT_TRUE(r->records.PersonInfoRead("甲", "LV2", 1, 1));
        ASSERT_TRUE(r->records.PersonTalkRead("甲", 1, 1));
    }
    EXPECT_EQ(utf8.records.personInfo().cells(), big5.records.personInfo().cells());
    EXPECT_EQ(utf8.records.personInfo().at(1, 1, 4, 1, 1), "你好乙");
}

TEST(CharacterScan, AFileBrokenAfterTheScanIsRefusedWithAMessageAndLeavesTheSlot) {
    test::CharacterFolder folder("changed");
    const fs::path root = folder.root();
    const fs::path file = root / "character" / "x.qveci";
    std::ofstream(file) << "Q4VX435S\nMenuName=X\nMenuList=LV1\nEndFirst\npersonhp=5\n";
    Records r(root);
    r.records.PersonFilesScan();
    ASSERT_EQ(r.records.menuNames().size(), 1u);
    ASSERT_TRUE(r.records.PersonInfoRead("X", "LV1", 1, 1));

    struct Case {
        const char* name;
        const char* text;
    } broken[] = {
        {"signature", "Q4VX43\nMenuName=X\nMenuList=LV1\nEndFirst\npersonhp=9\n"},
        {"HP below one", "Q4VX435S\nMenuName=X\nMenuList=LV1\nEndFirst\npersonhp=0\n"},
        {"half a skill line", "Q4VX435S\nMenuName=X\nMenuList=LV1\nEndFirst\npersonhp=9\natkingname(1)=a\n"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::trunc) << c.text;
        r.dialogs.shown.clear();
        EXPECT_FALSE(r.records.PersonInfoRead("X", "LV1", 1, 1));
        ASSERT_EQ(r.dialogs.shown.size(), 1u);
        EXPECT_EQ(r.dialogs.shown[0].text, "讀入檔案時發生錯誤!");
        EXPECT_EQ(r.dialogs.shown[0].buttons, DialogButtons::Ok);
        EXPECT_EQ(r.records.personInfo().at(1, 1, cell::personhp), "5");  // nothing of the broken file
        EXPECT_TRUE(r.records.skillFiles().at(1, 1, 1, 1).empty());
    }

    // The level list of a broken file stays empty; a vanished file or an unknown name is told too.
    r.dialogs.shown.clear();
    r.records.PersonLevelList(1, "X", 1);
    r.records.PersonLevelList(1, "nobody", 2);
    fs::remove(file);
    EXPECT_FALSE(r.records.PersonTalkRead("X", 1, 1));
    EXPECT_EQ(r.dialogs.shown.size(), 3u);
    EXPECT_EQ(r.records.lists().levels(1, 1).count(), 0);
}

// The notice of the scan's bad files names each of `paths`.
void expectNamed(const Records& r, const std::vector<fs::path>& paths) {
    const std::string notice = r.records.badFileReportText();
    for (const fs::path& p : paths) EXPECT_NE(notice.find("\n" + p.string() + "\n"), std::string::npos) << p;
}

std::string character(const std::string& name) {
    return "Q4VX435S\nMenuName=" + name + "\nMenuList=LV1\nEndFirst\npersonhp=5\n";
}

// Links that stay inside the game's folder are followed, each real folder listed once; those
// that lead out of it are not, and the notice names them.
TEST(CharacterScan, LinksInsideTheGameAreFollowedAndThoseLeavingItAreNamed) {
    test::CharacterFolder folder("links");
    test::CharacterFolder outside("outside");
    const fs::path root = folder.root();
    const fs::path chars = root / "character";
    fs::create_directories(chars / "a");
    fs::create_directories(root / "shared");
    std::ofstream(chars / "a" / "x.qveci") << character("X");
    std::ofstream(root / "shared" / "y.qveci") << character("Y");
    std::ofstream(outside.root() / "z.qveci") << character("Z");
    fs::create_directory_symlink(root / "shared", chars / "s");   // a character's folder, elsewhere in the game
    fs::create_directory_symlink(chars, chars / "a" / "up");      // back up the tree: listed once
    fs::create_directory_symlink(outside.root(), chars / "out");  // out of the game
    fs::create_symlink(outside.root() / "z.qveci", chars / "f.qveci");
    Records r(root);
    r.records.PersonFilesScan();
    EXPECT_EQ(r.records.menuNames(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(r.records.badFiles(), (std::vector<fs::path>{chars / "f.qveci", chars / "out"}));
    expectNamed(r, {chars / "f.qveci", chars / "out"});
    ASSERT_TRUE(r.records.PersonInfoRead("Y", "LV1", 1, 1));
}

TEST(CharacterScan, ACharacterFolderThatIsALinkIsListedWhenItStaysInTheGame) {
    test::CharacterFolder folder("inside");
    const fs::path root = folder.root();
    fs::remove_all(root / "character");
    fs::create_directories(root / "data" / "characters");
    std::ofstream(root / "data" / "characters" / "x.qveci") << character("X");
    fs::create_directory_symlink(root / "data" / "characters", root / "character");
    Records inside(root);
    inside.records.PersonFilesScan();
    EXPECT_EQ(inside.records.menuNames(), std::vector<std::string>{"X"});
    EXPECT_TRUE(inside.records.badFiles().empty());

    test::CharacterFolder game("game");
    fs::remove_all(game.root() / "character");
    fs::create_directory_symlink(root / "data" / "characters", game.root() / "character");
    Records leaving(game.root());
    leaving.records.PersonFilesScan();
    EXPECT_TRUE(leaving.records.menuNames().empty());
    EXPECT_EQ(leaving.records.badFiles(), std::vector<fs::path>{game.root() / "character"});
    expectNamed(leaving, {game.root() / "character"});
}

// A script or its folder named on a drive or a share, or a script whose ".." steps climb above the
// game's folder, are refused at the scan, and the notice names the file; names inside the folder are
// taken, with a leading "\" or "/" alike, and so are skills without a folder of their own.
TEST(CharacterScan, ScriptPathsAreTakenAsWrittenAndRefusedWhenTheyNameAPlaceOfTheirOwn) {
    test::CharacterFolder folder("scripts");
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"drive.qveci", "personengname=x\natkingname(5)=X=C:\\x.qvevs\n"},
        {"share.qveci", "personengname=x\natkingname(2)=X=\\\\server\\x.qvevs\n"},
        {"drivefolder.qveci", "personengname=C:\\tmp\natkingname(1)=X=x.qvevs\n"},
        {"up.qveci", "personengname=x\natkingname(1)=X=..\\..\\..\\x.qvevs\n"},
        {"lv2.qveci", "personengname=x\natkingname(1)=X=..\\..\\x.qvevs\nStartPerson=LV2=lv2.qveci\npersonengname=\nEndPerson\n"},
    };
    const std::vector<std::pair<std::string, std::string>> good = {
        {"plain.qveci", "personengname=x\natkingname(1)=X=x.qvevs\n"},
        {"leading.qveci", "personengname=\\x\natkingname(1)=X=\\sub\\x.qvevs\n"},  // a habit of older data files
        {"rooted.qveci", "personengname=/x\natkingname(1)=X=/sub/x.qvevs\n"},  // read as "\x" and "\sub\x.qvevs"
        {"noskill.qveci", "personengname=\natkingname(1)==x.qvevs\n"},
        {"nofolder.qveci", "atkingname(1)=X=x.qvevs\n"},  // in the character folder itself
        {"emptyfolder.qveci", "personengname=\natkingname(8)=X=x.qvevs\n"},
        {"shared.qveci", "personengname=x\natkingname(1)=X=..\\y\\x.qvevs\n"},  // another character's script
    };
    auto add = [&](const std::pair<std::string, std::string>& file) {
        std::ofstream(folder.root() / "character" / file.first)
            << "Q4VX435S\nMenuName=" << file.first << "\nMenuList=LV1=LV2\nEndFirst\npersonhp=5\n" << file.second;
    };
    for (const auto& file : bad) add(file);
    for (const auto& file : good) add(file);
    Records r(folder.root());
    r.records.PersonFilesScan();
    std::set<std::string> registered(r.records.menuNames().begin(), r.records.menuNames().end());
    EXPECT_EQ(registered, (std::set<std::string>{"plain.qveci", "leading.qveci", "rooted.qveci", "noskill.qveci", "nofolder.qveci",
                                                 "emptyfolder.qveci", "shared.qveci"}));
    std::vector<fs::path> named;
    for (const auto& file : bad) named.push_back(folder.root() / "character" / file.first);
    EXPECT_EQ(r.records.badFiles().size(), bad.size());
    expectNamed(r, named);
}

// A tree deeper than the walk goes: what lies within the bound registers, the first folder past
// it is named in the notice and nothing below it is read; a link back up from the deep end lists
// nothing again.
TEST(CharacterScan, FoldersPastTheDepthBoundAreNamedNotRead) {
    test::CharacterFolder folder("deep");
    fs::path at = folder.root() / "character";
    fs::path past;
    for (int depth = 1; depth <= kMaxDataFolderDepth + 3; ++depth) {
        at /= "d";
        fs::create_directory(at);
        if (depth == kMaxDataFolderDepth) std::ofstream(at / "in.qveci") << character("In");
        if (depth == kMaxDataFolderDepth + 1) past = at;
        if (depth > kMaxDataFolderDepth) std::ofstream(at / "past.qveci") << character("Past");
    }
    fs::create_directory_symlink(folder.root() / "character", past.parent_path() / "up");
    Records r(folder.root());
    r.records.PersonFilesScan();
    EXPECT_EQ(r.records.menuNames(), std::vector<std::string>{"In"});
    EXPECT_EQ(r.records.badFiles(), std::vector<fs::path>{past});
    ASSERT_EQ(r.records.badFileReasons().size(), 1u);
    EXPECT_NE(r.records.badFileReasons()[0].find("more than 32 levels"), std::string::npos);
    expectNamed(r, {past});
}
