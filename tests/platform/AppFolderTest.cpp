#include "platform/AppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using quorvel::AppFolder;

namespace {
struct TempFolder {
    TempFolder() {
        // Unique per test and process: other builds on the machine run the same tests at once.
        root = fs::temp_directory_path() / ("quorvel-appfolder-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    EXPECT_EQ(*path, t.root / "app" / "gif" / "System" / "missing.png");
}

TEST(AppFolder, RefusesPathsThatLeaveTheFolder) {
    TempFolder t;
    fs::create_symlink(t.root, t.root / "app" / "out");
    AppFolder app(t.root / "app");
    for (const char* bad : {"..\\secret.txt", "gif\\..\\..\\secret.txt", "C:\\secret.txt", "c:secret.txt",
                            "\\\\server\\share\\x", "out\\secret.txt", "gif/../../secret.txt"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(app.resolve(bad));
    }
}

TEST(AppFolder, NormaliseWritesTheGamesOwnForm) {
    EXPECT_EQ(AppFolder::normalise("\\mp3\\qvse01.mp3"), "mp3\\qvse01.mp3");
    EXPECT_EQ(AppFolder::normalise("gif/system//x.png"), "gif\\system\\x.png");
    EXPECT_EQ(AppFolder::normalise("..\\x"), "");
}
