#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The folder of the executable and the one way data paths become real paths. Data files name
// paths Windows-style ("gif\system\atk1.gif", "\mp3\qvse01.mp3", "character\"); they are data
// from strangers, so a path that would leave the folder is refused, never followed.
class AppFolder {
public:
    explicit AppFolder(std::filesystem::path root);

    // The folder of the running executable.
    static AppFolder ofExecutable();

    const std::filesystem::path& root() const { return root_; }

    // The real path of a data-relative path: "\" and "/" both separate, a leading separator is
    // dropped, "." steps are dropped and each ".." takes back the name before it, each name is
    // matched case-insensitively against what is on disk (kept as written where nothing matches,
    // so a missing file stays missing). nullopt when the path names a drive or a share, climbs
    // above the folder with "..", leads outside it through a link, or cannot be looked up (a name
    // too long); `why` then says which, in words that follow the path ("leaves the game's folder:
    // …").
    std::optional<std::filesystem::path> resolve(std::string_view relative, std::string* why = nullptr) const;

    // Whether a real path, its links followed, lies inside the folder.
    bool contains(const std::filesystem::path& path) const;

    // The same path in the form the data files write, AppFolder-relative and "\"-separated, for
    // the texts the game keeps and hands to scripts; empty when resolve() would refuse it.
    static std::string normalise(std::string_view relative);

    // Whether a name, taken as written, is a path of its own rather than a name inside a folder: on
    // a drive ("C:") or a share ("\\server", "//server"). A single leading "\" or "/" is the data
    // files' way of writing a folder-relative path ("/x.qvevs" is "\x.qvevs") and does not count.
    static bool namesDriveOrShare(std::string_view path);

private:
    std::filesystem::path root_;
};

// Sub-folder levels the data walks go below their top folder ("character", "Buff",
// "CharacterActualStatus"). Collections nest a few levels; a deeper tree is broken or hostile, and
// each level makes every path of the walk longer. Folders past it are named, not listed.
inline constexpr int kMaxDataFolderDepth = 32;

// Where an entry of a folder really is, given where the folder really is: only a link needs
// resolving, so a walk down a tree resolves each folder once, not its whole path at every entry.
std::filesystem::path realPathIn(const std::filesystem::path& realFolder,
                                 const std::filesystem::directory_entry& entry);

// The path with its links resolved, as far as it exists; the path itself when that fails.
std::filesystem::path realPath(const std::filesystem::path& path);

// ASCII case folding; the names the game compares carry Chinese, which has no case.
std::string asciiLower(std::string_view text);

}  // namespace quorvel
