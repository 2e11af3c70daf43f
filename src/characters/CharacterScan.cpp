#include "characters/CharacterScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <memory>
#include <system_error>
#include <unordered_set>

#include "characters/CharacterFile.h"
#include "characters/CharacterLines.h"
#include "characters/FileExtension.h"

namespace quorvel {

namespace fs = std::filesystem;

namespace {

// Far more folders than any character collection has; a tree beyond it is listed no further.
constexpr int kMaxCharacterFolders = 32767;

struct ListedEntry {
    std::string folded;  // the name in lower case, the first sort key
    std::string name;
    bool isLink = false;
    bool isFolder = false;  // a link that leads to a folder counts
    bool otherCase = false;  // a file whose extension is a card file's in another letter case
};

// The type of an entry as the walk needs it. The listing types most entries itself; only a link
// (whose target decides) or an entry the file system leaves untyped is looked at on disk.
void typeEntry(int folderFd, const dirent& e, ListedEntry& out) {
    struct stat st {};
    switch (e.d_type) {
        case DT_DIR:
            out.isFolder = true;
            return;
        case DT_LNK:
            out.isLink = true;
            out.isFolder = ::fstatat(folderFd, e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
            return;
        case DT_UNKNOWN:
            if (::fstatat(folderFd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
            out.isLink = S_ISLNK(st.st_mode);
            out.isFolder =
                out.isLink ? ::fstatat(folderFd, e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode) : S_ISDIR(st.st_mode);
            return;
        default:
            return;
    }
}

// A folder's sub-folders and character files from one listing, in a fixed order (the file system
// gives none on Linux), hidden ones left out. The rest of a folder (a character's scripts and
// pictures) is passed over before anything is kept of it. A folder that cannot be listed gives
// nothing and the system's error in `error`; one whose listing breaks off gives what it listed.
std::vector<ListedEntry> listFolder(const fs::path& folder, int& error) {
    std::vector<ListedEntry> listed;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    error = dir ? 0 : errno;
    if (!dir) return listed;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name.starts_with('.')) continue;
        ListedEntry entry;
        typeEntry(::dirfd(dir.get()), *e, entry);
        if (!entry.isFolder) {
            const std::string extension = GetFileExtension(name);
            // One of another letter case is passed over all the same, but named: its author meant
            // it for a card file.
            if (extension != kCharacterFileExtension) {
                if (asciiLower(extension) != kCharacterFileExtension) continue;
                entry.otherCase = true;
            }
        }
        entry.folded = asciiLower(name);
        entry.name = name;
        listed.push_back(std::move(entry));
    }
    // The character folder of a large collection lists tens of thousands of entries: they are
    // sorted by place and moved once.
    std::vector<std::uint32_t> order(listed.size());
    for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        const ListedEntry& a = listed[x];
        const ListedEntry& b = listed[y];
        const int folded = a.folded.compare(b.folded);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    std::vector<ListedEntry> entries;
    entries.reserve(listed.size());
    for (const std::uint32_t k : order) entries.push_back(std::move(listed[k]));
    return entries;
}

// Two real paths name the same folder when their texts match once runs of separators are one:
// that is how paths compare, without taking each path apart at every comparison.
std::string folderKey(std::string_view real) {
    std::string key;
    key.reserve(real.size());
    for (const char c : real)
        if (c != '/' || key.empty() || key.back() != '/') key += c;
    return key;
}

constexpr const char* kLeavesTheGame = "a link that leads outside the game's folder";

std::string unreadable(int error) {
    return "a folder that cannot be read (" + std::error_code(error, std::generic_category()).message() + ")";
}

std::string tooDeep() {
    return "a folder more than " + std::to_string(kMaxDataFolderDepth) + " levels below \"character\"; not read";
}

// The menu name of a file the check passed, which has exactly one: the header read only as far as
// its line.
std::string menuNameOf(const CharacterFile& file) {
    std::string name;
    forEachCharacterLine(file.text, [&](std::string_view line, std::size_t) {
        const CharacterLineFields f = splitCharacterLine(line);
        if (f.key == "EndFirst") return false;
        if (f.key != "MenuName" || f.fields < 2) return true;
        name = f.value(1);
        return false;
    });
    return name;
}

// A folder waiting to be listed, with where it really is and how deep the walk found it.
struct PendingFolder {
    fs::path path;
    std::string real;
    int depth = 0;
};

}  // namespace

bool registerCharacterFile(const fs::path& path, CharacterScan& scan) {
    const CharacterFile file = loadCharacterFile(path);
    if (file.status == CharacterFile::Status::Empty) return false;
    if (const auto problem = characterFileProblem(file)) {
        scan.badFiles.push_back(path);
        scan.badFileReasons.push_back(*problem);
        return false;
    }
    scan.filePaths.push_back(path);
    scan.menuNames.push_back(menuNameOf(file));
    for (const std::string& note : characterHeaderNotes(file))
        scan.notes.push_back("card file " + path.string() + ", " + note);
    return true;
}

CharacterScan scanCharacterFolder(const AppFolder& folder) {
    CharacterScan scan;
    const auto root = folder.resolve("character");
    if (!root) {
        // Only a link can take the character folder out of the game's folder.
        scan.badFiles.push_back(folder.root() / "character");
        scan.badFileReasons.push_back(kLeavesTheGame);
        return scan;
    }
    std::deque<PendingFolder> pending{{*root, realPath(*root).native(), 0}};
    // Links are followed where they stay inside the game's folder; each real folder is listed
    // once, so a link back up the tree does not list it again.
    std::unordered_set<std::string> seen{folderKey(pending.front().real)};
    int listed = 0;
    while (!pending.empty() && listed < kMaxCharacterFolders) {
        const PendingFolder current = std::move(pending.front());
        pending.pop_front();
        ++listed;
        int error = 0;
        const std::vector<ListedEntry> entries = listFolder(current.path, error);
        // A folder that is not there holds no characters; one that is but cannot be read is named.
        if (error != 0 && error != ENOENT) {
            scan.badFiles.push_back(current.path);
            scan.badFileReasons.push_back(unreadable(error));
        }
        for (const ListedEntry& entry : entries) {
            fs::path path = current.path / entry.name;
            if (entry.otherCase) {
                scan.passedOver.push_back(path.string() + ": its extension \"." + GetFileExtension(entry.name) +
                                          "\" is not \"." + std::string(kCharacterFileExtension) +
                                          "\" (extensions are compared exactly, case included)");
            } else if (entry.isLink && !folder.contains(path)) {
                scan.badFiles.push_back(std::move(path));
                scan.badFileReasons.push_back(kLeavesTheGame);
            } else if (entry.isFolder) {
                // Only a link needs resolving: below a real folder, an entry is where its name says.
                std::string real = entry.isLink ? realPath(path).native() : current.real + '/' + entry.name;
                std::string key = folderKey(real);
                if (seen.contains(key)) continue;
                if (current.depth >= kMaxDataFolderDepth) {
                    scan.badFiles.push_back(std::move(path));
                    scan.badFileReasons.push_back(tooDeep());
                    continue;
                }
                seen.insert(std::move(key));
                pending.push_back({std::move(path), std::move(real), current.depth + 1});
            } else {
                registerCharacterFile(path, scan);
            }
        }
    }
    return scan;
}

}  // namespace quorvel
