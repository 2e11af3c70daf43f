// The walk of the character folder against a plain walk that asks the file system about every
// entry and reads every file the plain way, on generated trees full of what makes walks differ:
// links inside and outside the game, links back up the tree and to files, dangling links, names
// that differ only in case, hidden entries, refused, empty and unreadable files (pipes among
// them), and a chain past the depth bound.
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "TestCharacters.h"
#include "characters/CharacterFile.h"
#include "characters/CharacterScan.h"
#include "platform/TextFile.h"

using namespace quorvel;
namespace fs = std::filesystem;

namespace {

// A file read and checked as it reads when the file system is asked first and the file is read
// through a stream, and its header read whole for the menu name.
void plainRegister(const fs::path& path, CharacterScan& scan) {
    CharacterFile file;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        file.error = "not a readable file";
    } else if (fs::file_size(path, ec) > kMaxTextFileBytes) {
        file.error = "file too large";
    } else if (std::ifstream in{path, std::ios::binary}; !in) {
        file.error = "cannot open the file";
    } else {
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        TextFileResult text = decodeText(bytes);
        if (text.ok) file = parseCharacterText(std::move(text.text));
        else file.error = text.error;
    }
    if (file.status == CharacterFile::Status::Empty) return;
    if (const auto problem = characterFileProblem(file)) {
        scan.badFiles.push_back(path);
        scan.badFileReasons.push_back(*problem);
        return;
    }
    scan.filePaths.push_back(path);
    scan.menuNames.push_back(readCharacterHeader(file).menuNames.front());
}

// The walk as it reads when every entry is a directory_entry and every folder a path.
CharacterScan plainWalk(const AppFolder& folder) {
    CharacterScan scan;
    const auto root = folder.resolve("character");
    if (!root) {
        scan.badFiles.push_back(folder.root() / "character");
        scan.badFileReasons.push_back("a link that leads outside the game's folder");
        return scan;
    }
    struct Pending {
        fs::path path, real;
        int depth;
    };
    std::deque<Pending> pending{{*root, realPath(*root), 0}};
    std::set<fs::path> seen{pending.front().real};
    while (!pending.empty()) {
        const Pending at = pending.front();
        pending.pop_front();
        std::vector<fs::directory_entry> entries;
        std::error_code ec;
        for (fs::directory_iterator it(at.path, ec), end; !ec && it != end; it.increment(ec))
            if (!it->path().filename().string().starts_with('.')) entries.push_back(*it);
        std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
            const std::string x = a.path().filename().string(), y = b.path().filename().string();
            return asciiLower(x) != asciiLower(y) ? asciiLower(x) < asciiLower(y) : x < y;
        });
        for (const fs::directory_entry& entry : entries) {
            const bool isFolder = entry.is_directory(ec);
            const std::string name = entry.path().filename().string();
            const bool isFile =
                !isFolder &&
                (name.rfind('.') == std::string::npos ? name : name.substr(name.rfind('.') + 1)) == "qveci";
            if (!isFolder && !isFile) continue;
            if (entry.is_symlink(ec) && !folder.contains(entry.path())) {
                scan.badFiles.push_back(entry.path());
                scan.badFileReasons.push_back("a link that leads outside the game's folder");
            } else if (isFolder) {
                const fs::path real = realPathIn(at.real, entry);
                if (seen.contains(real)) continue;
                if (at.depth >= kMaxDataFolderDepth) {
                    scan.badFiles.push_back(entry.path());
                    scan.badFileReasons.push_back("a folder more than " + std::to_string(kMaxDataFolderDepth) +
                                                  " levels below \"character\"; not read");
                    continue;
                }
                seen.insert(real);
                pending.push_back({entry.path(), real, at.depth + 1});
            } else {
                plainRegister(entry.path(), scan);
            }
        }
    }
    return scan;
}

// A tree of folders and files under the game's character folder, links among them.
void grow(const fs::path& game, const fs::path& outside, std::mt19937& random) {
    const fs::path chars = game / "character";
    std::vector<fs::path> folders{chars};
    const auto pick = [&](const auto& from) { return from[random() % from.size()]; };
    const std::vector<std::string> names{"a",     "A",       "b",       "Sub",     "sub",     ".hidden", "qveci",
                                         "x.txt", "c.QVECI", "d.qveci", "e.qveci", "F.qveci", "g.qveci"};
    int serial = 0;
    for (int n = 0; n < 60; ++n) {
        // A number before the extension, or none: "d1.qveci", "qveci" (the whole name its extension).
        std::string name = pick(names);
        if (const auto n = random() % 4; n < 3) {
            const auto dot = name.rfind('.');
            name.insert(dot == std::string::npos || dot == 0 ? name.size() : dot, std::to_string(n));
        }
        const fs::path at = pick(folders) / name;
        if (fs::exists(fs::symlink_status(at))) continue;
        switch (random() % 14) {
            case 0:
            case 1:
            case 2:
                fs::create_directory(at);
                folders.push_back(at);
                break;
            case 3:
                std::ofstream{at};  // empty: neither registered nor refused
                break;
            case 4:
                std::ofstream(at) << "NOT A CARD\n";
                break;
            case 5:
                fs::create_directory_symlink(pick(folders), at);  // often back up the tree
                break;
            case 6:
                fs::create_symlink(random() % 2 ? outside : outside / "gone", at);
                break;
            case 7:
                ::mkfifo(at.c_str(), 0600);  // would hold up a reader that waits for a writer
                break;
            case 8:
                fs::create_symlink(chars / "gone.qveci", at);  // dangling, inside the game
                break;
            case 9:
                std::ofstream(at, std::ios::binary) << std::string("Q4VX435S\nMenu\0Name", 18);  // not text
                break;
            default:
                std::ofstream(at) << "Q4VX435S\nMenuName=c" << serial++ << "\nMenuList=LV1\nEndFirst\npersonhp=5\n";
        }
    }
    // A chain past the depth bound, with a link back up from its end.
    fs::path deep = chars;
    for (int depth = 0; depth < kMaxDataFolderDepth + 2; ++depth) fs::create_directory(deep /= "d");
    std::ofstream(deep / "deep.qveci") << "Q4VX435S\nMenuName=deep\nMenuList=LV1\nEndFirst\npersonhp=5\n";
    fs::create_directory_symlink(chars, deep / "up");
}

}  // namespace

TEST(CharacterScanWalk, FindsWhatAPlainWalkFindsInTheSameOrder) {
    std::size_t registered = 0, unread = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        test::CharacterFolder game("game" + std::to_string(seed));
        test::CharacterFolder outside("outside" + std::to_string(seed));
        std::ofstream(outside.root() / "o.qveci") << "Q4VX435S\nMenuName=o\nMenuList=LV1\nEndFirst\npersonhp=5\n";
        std::mt19937 random(seed);
        grow(game.root(), outside.root(), random);
        const AppFolder folder(game.root());
        const CharacterScan walked = scanCharacterFolder(folder);
        const CharacterScan plain = plainWalk(folder);
        EXPECT_EQ(walked.menuNames, plain.menuNames) << "seed " << seed;
        EXPECT_EQ(walked.filePaths, plain.filePaths) << "seed " << seed;
        EXPECT_EQ(walked.badFiles, plain.badFiles) << "seed " << seed;
        EXPECT_EQ(walked.badFileReasons, plain.badFileReasons) << "seed " << seed;
        EXPECT_FALSE(plain.badFiles.empty()) << "seed " << seed << " grew nothing to refuse";
        registered += plain.filePaths.size();
        for (const std::string& why : plain.badFileReasons)
            unread += why == "not a readable file" || why == "not a text file";
    }
    EXPECT_GE(registered, 10u) << "the trees hold too few character files";
    EXPECT_GE(unread, 5u) << "the trees hold too few files that cannot be read";
}
