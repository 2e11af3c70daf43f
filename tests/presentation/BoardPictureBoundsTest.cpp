#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../pictures/PictureFiles.h"
#include "../support/PicturelessGame.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace files = quorvel::test::pictureFiles;

// The board run as a user runs it, its standard error kept, with the most memory it held at once
// (its peak resident size, as the system counts it for a process and what it waited for). A board
// that hangs is stopped, and the test fails.
struct MeasuredRun {
    int status = -1;
    std::string err;
    long peakKilobytes = 0;
};

MeasuredRun runMeasured(const std::vector<std::string>& args) {
    const fs::path errFile = fs::path(testing::TempDir()) / ("quorvel-board-peak-" + std::to_string(getpid()) + ".err");
    std::vector<std::string> command = {"env", "QT_QPA_PLATFORM=offscreen", "timeout", "600", QUORVEL_BOARD};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    MeasuredRun run;
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "env", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int raw = 0;
    struct rusage usage {};
    if (wait4(pid, &raw, 0, &usage) != pid) return run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    std::ifstream err(errFile, std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    fs::remove(errFile);
    return run;
}

// The board's window shown a character whose every picture lies about its size, each made here:
// progressive and baseline JPEGs (of 16 × 16, their frames saying 20000², 25000² and 65500²), a
// valid 16-bit interlaced PNG of 8000 × 8000, a 32-bit BMP of 11000 × 11000 holding no row, a GIF
// whose header gives one pixel on a screen of 5700 × 5700, and the size lines of an XBM, an XPM and
// a PPM. Each is refused before it is decoded and named once for what it is, with what named it,
// and the board takes no more memory at its peak than it does when none of the pictures is there.
TEST(BoardPictureBounds, PicturesWhoseHeadersLieAreRefusedBeforeTheyAreDecoded) {
    const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-lies-" + std::to_string(getpid()));
    fs::remove_all(root);
    const std::vector<std::string> missing = quorvel::test::writePicturelessGame(root);
    const std::vector<std::string> args = {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--data",
                                           root.string(), "--show-at", "end"};
    const MeasuredRun plain = runMeasured(args);
    ASSERT_EQ(plain.status, 3) << plain.err;
    ASSERT_EQ(quorvel::test::pictureLines(plain.err), missing);

    struct Lie {
        const char* file;     // under gif/
        QByteArray bytes;
        std::string why;      // what follows the path in its line
    };
    const auto cutShort = [](const QByteArray& bytes, const char* size) {
        return std::string("its header gives ") + size + " pixels, more than its " + std::to_string(bytes.size()) +
               " bytes can hold";
    };
    const QByteArray card = files::jpeg({16, 16}, 3, 2, 2, false, files::Scans::Interleaved, {65500, 65500});
    const QByteArray big = files::jpeg({16, 16}, 3, 2, 2, true, files::Scans::Interleaved, {20000, 20000});
    const QByteArray mist = files::jpeg({16, 16}, 1, 1, 1, true, files::Scans::Interleaved, {25000, 25000});
    const QByteArray shadow = files::bmp(11000, 11000, 32, 0);
    const QByteArray cutin = files::xbm(16384, 16384, 0), cutin2 = files::xpm(30000, 30000, 2, 0);
    const QByteArray guard = files::pnm(6, 30000, 30000, 255, 0);
    const Lie lies[] = {
        {"a/card.png", card, cutShort(card, "65500 × 65500")},
        {"a/mini.png", files::png(8000, 8000, 16, 6, true), "reading its 8000 × 8000 pixels would take more than 384 MB"},
        {"a/shadow.png", shadow, cutShort(shadow, "11000 × 11000")},
        {"a/strip.png", files::gif({5700, 5700}, {1, 1}), "reading its 1 × 1 pixels would take more than 1 MB"},
        {"a/big.png", big, cutShort(big, "20000 × 20000")},
        {"a/cutin.png", cutin, cutShort(cutin, "16384 × 16384")},
        {"a/cutin2.png", cutin2, cutShort(cutin2, "30000 × 30000")},
        {"buff/guard.png", guard, cutShort(guard, "30000 × 30000")},
        {"mist/mini.png", mist, cutShort(mist, "25000 × 25000")},
    };
    std::vector<std::string> named = missing;
    for (const Lie& lie : lies) {
        const fs::path path = root / "gif" / lie.file;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(files::write(QString::fromStdString(path.string()), lie.bytes)) << lie.file;
        std::string dataPath = "gif\\" + std::string(lie.file);
        std::replace(dataPath.begin(), dataPath.end(), '/', '\\');
        // Its line where the missing picture's was: what named it stays.
        const std::string was = "picture not found: \"" + dataPath + "\" (" + path.string() + ")";
        const auto it = std::find_if(named.begin(), named.end(), [&](const std::string& l) { return l.starts_with(was); });
        ASSERT_NE(it, named.end()) << was;
        *it = "picture not shown: \"" + dataPath + "\" (" + path.string() + "): " + lie.why + it->substr(was.size());
    }
    const MeasuredRun lying = runMeasured(args);
    fs::remove_all(root);
    EXPECT_EQ(lying.status, 3) << lying.err;
    std::vector<std::string> said = quorvel::test::pictureLines(lying.err);
    std::sort(said.begin(), said.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(said, named) << lying.err;
    EXPECT_EQ(lying.err.find("libpng"), std::string::npos) << "no word of a decoder's: nothing was decoded";
    EXPECT_EQ(lying.err.find("JPEG"), std::string::npos) << lying.err;
    EXPECT_EQ(lying.err.find("qt.gui.imageio"), std::string::npos) << lying.err;
    // Refused before they are decoded, they take nothing: the smallest of them, the XBM, would take
    // 32 MB decoded.
    EXPECT_LE(lying.peakKilobytes, plain.peakKilobytes + 24 * 1024)
        << "without the pictures " << plain.peakKilobytes << " kB, with them " << lying.peakKilobytes << " kB";
    EXPECT_LE(lying.peakKilobytes, 1024 * 1024);
}

}  // namespace
