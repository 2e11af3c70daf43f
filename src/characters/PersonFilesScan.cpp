#include "characters/CharacterFile.h"
#include "characters/CharacterRecords.h"
#include "characters/FileExtension.h"

#include <algorithm>
#include <deque>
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

}  // namespace

void CharacterRecords::PersonFilesScan() {
    const auto root = folder_.resolve("character");
    if (!root) return;
    std::deque<fs::path> pending{*root};
    int listed = 0;
    bool registered = false;
    while (!pending.empty() && listed < kMaxCharacterFolders) {
        const fs::path folder = pending.front();
        pending.pop_front();
        ++listed;
        for (const ListedEntry& listedEntry : listFolder(folder)) {
            const fs::directory_entry& entry = listedEntry.entry;
            std::error_code ec;
            // Links to folders are not followed: a link back up the tree would never end the walk.
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                pending.push_back(entry.path());
            } else if (GetFileExtension(listedEntry.name) == kCharacterFileExtension) {
                registered = registerFile(entry.path()) || registered;
            }
        }
    }
    // The name lists are filled once for the whole scan, not at every file: with thousands of
    // files, refilling them at each one made the scan quadratic.
    if (registered) fillNameLists();
}

}  // namespace quorvel
