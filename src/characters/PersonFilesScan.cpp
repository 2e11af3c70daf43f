#include "characters/CharacterFile.h"
#include "characters/CharacterRecords.h"
#include "characters/FileExtension.h"

#include <algorithm>
#include <deque>
#include <set>
#include <system_error>

namespace quorvel {

namespace fs = std::filesystem;

namespace {

// Far more folders than any character collection has; a tree beyond it is listed no further.
constexpr int kMaxCharacterFolders = 32767;

struct ListedEntry {
    std::string folded;  // the name in lower case, the first sort key
    std::string name;
    fs::directory_entry entry;
};

// A folder's entries in a fixed order (the file system gives none on Linux), hidden ones left out.
std::vector<ListedEntry> listFolder(const fs::path& folder) {
    std::vector<ListedEntry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.starts_with('.')) continue;
        entries.push_back({asciiLower(name), std::move(name), *it});
    }
    std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
    });
    return entries;
}

constexpr const char* kLeavesTheGame = "a link that leads outside the game's folder";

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

void CharacterRecords::PersonFilesScan() {
    const auto root = folder_.resolve("character");
    if (!root) {
        // Only a link can take the character folder out of the game's folder.
        badFiles_.push_back(folder_.root() / "character");
        badFileReasons_.push_back(kLeavesTheGame);
        return;
    }
    std::deque<PendingFolder> pending{{*root, realPath(*root), 0}};
    // Links are followed where they stay inside the game's folder; each real folder is listed
    // once, so a link back up the tree does not list it again.
    std::set<fs::path> seen{pending.front().real};
    int listed = 0;
    bool registered = false;
    while (!pending.empty() && listed < kMaxCharacterFolders) {
        const PendingFolder folder = std::move(pending.front());
        pending.pop_front();
        ++listed;
        for (const ListedEntry& listedEntry : listFolder(folder.path)) {
            const fs::directory_entry& entry = listedEntry.entry;
            std::error_code ec;
            const bool isFolder = entry.is_directory(ec);
            const bool isCharacterFile = !isFolder && GetFileExtension(listedEntry.name) == kCharacterFileExtension;
            if (!isFolder && !isCharacterFile) continue;
            if (entry.is_symlink(ec) && !folder_.contains(entry.path())) {
                badFiles_.push_back(entry.path());
                badFileReasons_.push_back(kLeavesTheGame);
            } else if (isFolder) {
                fs::path real = realPathIn(folder.real, entry);
                if (seen.contains(real)) continue;
                if (folder.depth >= kMaxDataFolderDepth) {
                    badFiles_.push_back(entry.path());
                    badFileReasons_.push_back(tooDeep());
                    continue;
                }
                seen.insert(real);
                pending.push_back({entry.path(), std::move(real), folder.depth + 1});
            } else {
                registered = registerFile(entry.path()) || registered;
            }
        }
    }
    // The name lists are filled once for the whole scan, not at every file: with thousands of
    // files, refilling them at each one made the scan quadratic.
    if (registered) fillNameLists();
}

}  // namespace quorvel
