#include "characters/CharacterScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <memory>
#include <system_error>
#include <unordered_set>

#include "characters/CharacterFile.h"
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

// A folder's entries from one listing, in a fixed order (the file system gives none on Linux),
// hidden ones left out. A folder that cannot be listed gives nothing and the system's error in
// `error`; one whose listing breaks off gives what it listed.
std::vector<ListedEntry> listFolder(const fs::path& folder, int& error) {
    std::vector<ListedEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    error = dir ? 0 : errno;
    if (!dir) return entries;
    while (const dirent* e = ::readdir(dir.get())) {
        std::string name = e->d_name;
        if (name.starts_with('.')) continue;
        ListedEntry& entry = entries.emplace_back();
        entry.folded = asciiLower(name);
        entry.name = std::move(name);
        typeEntry(::dirfd(dir.get()), *e, entry);
    }
    std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        const int folded = a.folded.compare(b.folded);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    return entries;
}

// Two real paths name the same folder when their texts match once runs of separators are one:
// that is how paths compare, without taking each path apart at every comparison.
std::string folderKey(const fs::path& real) {
    std::string key;
    key.reserve(real.native().size());
    for (const char c : real.native())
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

// A folder waiting to be listed, with where it really is and how deep the walk found it.
struct PendingFolder {
    fs::path path;
    fs::path real;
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
    scan.menuNames.push_back(readCharacterHeader(file).menuNames.front());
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
    std::deque<PendingFolder> pending{{*root, realPath(*root), 0}};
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
            const bool isCharacterFile = !entry.isFolder && GetFileExtension(entry.name) == kCharacterFileExtension;
            if (!entry.isFolder && !isCharacterFile) continue;
            fs::path path = current.path / entry.name;
            if (entry.isLink && !folder.contains(path)) {
                scan.badFiles.push_back(std::move(path));
                scan.badFileReasons.push_back(kLeavesTheGame);
            } else if (entry.isFolder) {
                // Only a link needs resolving: below a real folder, an entry is where its name says.
                fs::path real = entry.isLink ? realPath(path) : current.real / entry.name;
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
