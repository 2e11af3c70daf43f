#include "platform/AppFolder.h"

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

// The names of a data path, or nullopt when the path may not be followed.
std::optional<std::vector<std::string>> splitRelative(std::string_view relative) {
    if (onDriveOrShare(relative)) return std::nullopt;
    std::vector<std::string> names;
    std::string current;
    auto flush = [&]() -> bool {
        if (current == "..") return false;
        if (!current.empty() && current != ".") names.push_back(current);
        current.clear();
        return true;
    };
    for (char c : relative) {
        if (c == '\\' || c == '/') {
            if (!flush()) return std::nullopt;
        } else if (c == '\0') {
            return std::nullopt;
        } else {
            current.push_back(c);
        }
    }
    if (!flush()) return std::nullopt;
    return names;
}

bool isInside(const fs::path& root, const fs::path& candidate) {
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path real = fs::weakly_canonical(candidate, ec);
    if (ec) return false;
    auto r = realRoot.begin();
    auto c = real.begin();
    for (; r != realRoot.end(); ++r, ++c) {
        if (r->empty()) continue;  // trailing separator of the root
        if (c == real.end() || *r != *c) return false;
    }
    return true;
}

}  // namespace

AppFolder::AppFolder(fs::path root) : root_(std::move(root)) {}

AppFolder AppFolder::ofExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return AppFolder(fs::current_path());
    return AppFolder(exe.parent_path());
}

std::optional<fs::path> AppFolder::resolve(std::string_view relative) const {
    const auto names = splitRelative(relative);
    if (!names) return std::nullopt;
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
    if (!isInside(root_, path)) return std::nullopt;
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

bool AppFolder::contains(const fs::path& path) const { return isInside(root_, path); }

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
