/*
 * Tests for AppFolder, which turns Windows-style relative paths into real paths under a game
 * folder. It matches names without regard to case, follows ".." steps that stay inside, and
 * refuses paths that escape and says why. Each test builds a fresh TempFolder, whose tree gives a
 * real file to find and a file just outside the game folder that an escaping path would reach.
 */
#include "platform/AppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using quorvel::AppFolder;

namespace {
struct TempFolder {
    // Puts secret.txt beside "app" rather than in it, so it is a target that only a path leaving
    // the game folder can name.
    TempFolder() {
        // Unique per test and process: other builds on the machine run the same tests at once.
        root = fs::temp_directory_path() / ("quorvel-appfolder-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left at this name by an earlier run that ended before its destructor
        // ran.
        fs::remove_all(root);
        fs::create_directories(root / "app" / "gif" / "System");
        std::ofstream(root / "app" / "gif" / "System" / "Atk1.PNG") << "x";
        std::ofstream(root / "secret.txt") << "x";
    }
    ~TempFolder() { fs::remove_all(root); }
    fs::path root;
};
}  // namespace

TEST(AppFolder, ResolvesWindowsStylePathsCaseInsensitively) {
    TempFolder t;
    AppFolder app(t.root / "app");
    const fs::path expected = t.root / "app" / "gif" / "System" / "Atk1.PNG";
    // Backslashes, a leading separator, other letter case, a "." step and a doubled separator each
    // lead to the one file.
    for (const char* written : {"gif\\system\\atk1.png", "\\GIF\\SYSTEM\\ATK1.png", "gif/System/Atk1.PNG", ".\\gif\\\\system\\atk1.png"}) {
        SCOPED_TRACE(written);
        auto path = app.resolve(written);
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, expected);
    }
}

TEST(AppFolder, AMissingFileResolvesToWhereItWouldBe) {
    TempFolder t;
    AppFolder app(t.root / "app");
    auto path = app.resolve("gif\\system\\missing.png");
    ASSERT_TRUE(path);
    // The folders take their case from the disk ("System"), and the missing last name keeps the
    // case it was written in.
    EXPECT_EQ(*path, t.root / "app" / "gif" / "System" / "missing.png");
}

TEST(AppFolder, RefusesPathsThatLeaveTheFolderAndSaysWhy) {
    TempFolder t;
    // The link "out" points at the root, so "out\\secret.txt" looks inside the folder by its text
    // but leaves through the link.
    fs::create_symlink(t.root, t.root / "app" / "out");
    AppFolder app(t.root / "app");
    const std::string climbs = "leaves the game's folder: its \"..\" steps climb above it";
    const struct {
        std::string path;
        std::string why;
    } bad[] = {
        {"..\\secret.txt", climbs},
        {"gif\\..\\..\\secret.txt", climbs},
        {"gif/../../secret.txt", climbs},
        {"C:\\secret.txt", "names a drive or a share"},
        {"c:secret.txt", "names a drive or a share"},
        {"\\\\server\\share\\x", "names a drive or a share"},
        {"out\\secret.txt", "leads out of the game's folder through a link"},
        {"gif\\..\\out\\secret.txt", "leads out of the game's folder through a link"},
        {"gif\\a" + std::string(1, '\0') + "b", "holds a NUL character"},
        {"gif\\" + std::string(300, 'x') + "\\y.png", "is too long: a name in it has 300 bytes, more than the 255 a name may have"},
        // The last name too, below a folder that is not there.
        {"none\\" + std::string(300, 'x') + ".png", "is too long: a name in it has 304 bytes, more than the 255 a name may have"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_FALSE(app.resolve(c.path, &why));
        EXPECT_EQ(why, c.why);
    }
}

// A ".." step goes back one folder, as the data files' platform reads it: a path that comes back
// into the folder is followed.
TEST(AppFolder, FollowsDotDotStepsThatStayInsideTheFolder) {
    TempFolder t;
    AppFolder app(t.root / "app");
    const fs::path expected = t.root / "app" / "gif" / "System" / "Atk1.PNG";
    // The third path steps back out of a folder that does not exist and still lands on the file.
    for (const char* written : {"gif\\system\\..\\system\\atk1.png", "x/../gif/./System/Atk1.PNG",
                                "gif\\missing\\..\\..\\gif\\system\\atk1.png"}) {
        SCOPED_TRACE(written);
        auto path = app.resolve(written);
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, expected);
    }
}

TEST(AppFolder, NormaliseWritesTheGamesOwnForm) {
    EXPECT_EQ(AppFolder::normalise("\\mp3\\qvse01.mp3"), "mp3\\qvse01.mp3");
    EXPECT_EQ(AppFolder::normalise("gif/system//x.png"), "gif\\system\\x.png");
    EXPECT_EQ(AppFolder::normalise("gif\\a\\..\\x.png"), "gif\\x.png");
    // A path that climbs above the folder normalises to an empty string.
    EXPECT_EQ(AppFolder::normalise("..\\x"), "");
}
