#include "platform/AppFolder.h"

#include <algorithm>
#include <climits>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quorvel {

namespace fs = std::filesystem;

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

bool onDriveOrShare(std::string_view path) {
    return (path.size() >= 2 && path[1] == ':') ||              // "C:\..."
           path.starts_with("\\\\") || path.starts_with("//");  // UNC
}

// The names of a data path, its "." steps dropped and each ".." taking back the name before it, as
// the data files' own platform reads a path; nullopt (and why) when the path may not be followed:
// on a drive or a share, with a NUL, or climbing above the folder it starts in.
std::optional<std::vector<std::string>> splitRelative(std::string_view relative, std::string* why = nullptr) {
    const auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (onDriveOrShare(relative)) return refuse("names a drive or a share");
    std::vector<std::string> names;
    std::string current;
    auto flush = [&]() -> bool {
        if (current == "..") {
            if (names.empty()) return false;
            names.pop_back();
        } else if (!current.empty() && current != ".") {
            names.push_back(current);
        }
        current.clear();
        return true;
    };
    for (char c : relative) {
        if (c == '\\' || c == '/') {
            if (!flush()) return refuse("leaves the game's folder: its \"..\" steps climb above it");
        } else if (c == '\0') {
            return refuse("holds a NUL character");
        } else {
            current.push_back(c);
        }
    }
    if (!flush()) return refuse("leaves the game's folder: its \"..\" steps climb above it");
    return names;
}

// Where a real path lies against the folder; the reason when its place cannot be found out (a name
// longer than the system takes, a folder that cannot be searched).
enum class Place { Inside, Outside, Unknown };

std::string tooLong(std::size_t longest) {
    return "is too long: a name in it has " + std::to_string(longest) + " bytes, more than the " +
           std::to_string(NAME_MAX) + " a name may have";
}

Place placeOf(const fs::path& root, const fs::path& candidate, std::string* why) {
    const auto unknown = [&](const fs::path& path, const std::error_code& ec) {
        if (why) {
            if (ec == std::errc::filename_too_long) {
                std::size_t longest = 0;
                for (const fs::path& name : path) longest = std::max(longest, name.native().size());
                *why = tooLong(longest);
            } else {
                *why = "cannot be looked up: " + ec.message();
            }
        }
        return Place::Unknown;
    };
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return unknown(root, ec);
    const fs::path real = fs::weakly_canonical(candidate, ec);
    if (ec) return unknown(candidate, ec);
    auto r = realRoot.begin();
    auto c = real.begin();
    for (; r != realRoot.end(); ++r, ++c) {
        if (r->empty()) continue;  // trailing separator of the root
        if (c == real.end() || *r != *c) {
            if (why) *why = "leads out of the game's folder through a link";
            return Place::Outside;
        }
    }
    return Place::Inside;
}

}  // namespace

AppFolder::AppFolder(fs::path root) : root_(std::move(root)) {}

AppFolder AppFolder::ofExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return AppFolder(fs::current_path());
    return AppFolder(exe.parent_path());
}

std::optional<fs::path> AppFolder::resolve(std::string_view relative, std::string* why) const {
    const auto names = splitRelative(relative, why);
    if (!names) return std::nullopt;
    // The system looks up no such name, whether or not the folders before it are there: refused
    // alike wherever it stands.
    std::size_t longest = 0;
    for (const std::string& name : *names) longest = std::max(longest, name.size());
    if (longest > NAME_MAX) {
        if (why) *why = tooLong(longest);
        return std::nullopt;
    }
    fs::path path = root_;
    bool onDisk = true;  // once a name is missing, the rest cannot be matched on disk
    for (const std::string& name : *names) {
        fs::path next = path / name;
        std::error_code ec;
        if (onDisk && !fs::exists(next, ec)) {
            const std::string wanted = asciiLower(name);
            bool found = false;
            for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string entry = it->path().filename().string();
                if (asciiLower(entry) == wanted) {
                    next = path / entry;
                    found = true;
                    break;
                }
            }
            onDisk = found;
        }
        path = std::move(next);
    }
    if (placeOf(root_, path, why) != Place::Inside) return std::nullopt;
    return path;
}

fs::path realPathIn(const fs::path& realFolder, const fs::directory_entry& entry) {
    std::error_code ec;
    if (entry.is_symlink(ec)) return realPath(entry.path());
    return realFolder / entry.path().filename();
}

fs::path realPath(const fs::path& path) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    return ec ? path : real;
}

bool AppFolder::contains(const fs::path& path) const { return placeOf(root_, path, nullptr) == Place::Inside; }

bool AppFolder::namesDriveOrShare(std::string_view path) { return onDriveOrShare(path); }

std::string AppFolder::normalise(std::string_view relative) {
    const auto names = splitRelative(relative);
    if (!names) return {};
    std::string out;
    for (const std::string& name : *names) {
        if (!out.empty()) out += '\\';
        out += name;
    }
    return out;
}

}  // namespace quorvel
