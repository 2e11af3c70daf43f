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

// A folder's entries in a fixed order (the file system gives none on Linux), hidden ones left out.
std::vector<fs::directory_entry> listFolder(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with('.')) continue;
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        const std::string an = a.path().filename().string(), bn = b.path().filename().string();
        const std::string al = asciiLower(an), bl = asciiLower(bn);
        return al != bl ? al < bl : an < bn;
    });
    return entries;
}

}  // namespace

void CharacterRecords::PersonFilesScan() {
    const auto root = folder_.resolve("character");
    if (!root) return;
    std::deque<fs::path> pending{*root};
    int listed = 0;
    while (!pending.empty() && listed < kMaxCharacterFolders) {
        const fs::path folder = pending.front();
        pending.pop_front();
        ++listed;
        for (const fs::directory_entry& entry : listFolder(folder)) {
            std::error_code ec;
            // Links to folders are not followed: a link back up the tree would never end the walk.
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                pending.push_back(entry.path());
            } else if (GetFileExtension(entry.path().filename().string()) == kCharacterFileExtension) {
                PersonFileRegister(entry.path());
            }
        }
    }
}

}  // namespace quorvel
