#include "platform/TextFile.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace quorvel {

namespace {

bool isValidUtf8(std::string_view s) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // A continuation byte at k within [low, high]: the range of the first one after a lead byte
    // is what keeps out overlong forms, surrogates and code points past U+10FFFF.
    const auto follows = [&](std::size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return k < s.size() && byte(k) >= low && byte(k) <= high;
    };
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned c = byte(i);
        if (c < 0x80) {
            // Keys, numbers and line ends are ASCII: a run of it is passed eight bytes at a time.
            ++i;
            for (std::uint64_t word; i + sizeof word <= s.size(); i += sizeof word) {
                std::memcpy(&word, s.data() + i, sizeof word);
                if (word & 0x8080808080808080u) break;
            }
        } else if (c < 0xC2) {
            return false;  // a continuation byte first, or a two-byte form of ASCII
        } else if (c < 0xE0) {
            if (!follows(i + 1)) return false;
            i += 2;
        } else if (c < 0xF0) {
            if (!follows(i + 1, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF) || !follows(i + 2)) return false;
            i += 3;
        } else if (c < 0xF5) {
            if (!follows(i + 1, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF) || !follows(i + 2) || !follows(i + 3))
                return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

TextFileResult fromUtf16(std::string_view bytes, bool bigEndian) {
    TextFileResult r;
    if (bytes.size() % 2 != 0) {
        r.error = "UTF-16 text of odd length";
        return r;
    }
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 2 >= bytes.size()) { r.error = "broken UTF-16 text"; return r; }
            const std::uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) { r.error = "broken UTF-16 text"; return r; }
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            r.error = "broken UTF-16 text";
            return r;
        }
        if (u == 0) { r.error = "not a text file"; return r; }
        appendUtf8(r.text, u);
    }
    r.ok = true;
    return r;
}

// Text saved as UTF-16 without its mark pairs most Latin letters, digits and line ends with a zero
// byte, always on the same side of the pair; a binary file's zeros fall anywhere.
bool looksLikeUtf16(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.size() % 2 != 0) return false;
    auto plain = [](char c) { return c == '\t' || c == '\n' || c == '\r' || (c >= ' ' && c <= '~'); };
    std::size_t little = 0, big = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        if (bytes[i + 1] == '\0' && plain(bytes[i])) ++little;
        if (bytes[i] == '\0' && plain(bytes[i + 1])) ++big;
    }
    return std::max(little, big) * 4 >= bytes.size() / 2;
}

// A file descriptor, closed when it goes.
struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    const int fd;
};

TextFileResult fromBig5(std::string_view bytes) {
    TextFileResult r;
    iconv_t cd = iconv_open("UTF-8", "CP950");
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-8", "BIG5");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        r.error = "no Big5 decoder on this system";
        return r;
    }
    std::string in(bytes);
    std::string out(bytes.size() * 3 + 16, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) {
        r.error = "text is neither UTF-8, UTF-16 nor Big5";
        return r;
    }
    out.resize(out.size() - outLeft);
    r.text = std::move(out);
    r.ok = true;
    return r;
}

// The decoding of `bytes`; `owned`, when given, holds them and becomes the text of UTF-8 in place.
TextFileResult decoded(std::string_view bytes, std::string* owned) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    else if (bytes.starts_with("\xFF\xFE")) return fromUtf16(bytes.substr(2), false);
    else if (bytes.starts_with("\xFE\xFF")) return fromUtf16(bytes.substr(2), true);

    TextFileResult r;
    if (bytes.find('\0') != std::string_view::npos) {
        r.error = looksLikeUtf16(bytes)
                      ? "UTF-16 text without its byte-order mark (save it as UTF-8, or as UTF-16 with the mark)"
                      : "not a text file";
        return r;
    }
    if (isValidUtf8(bytes)) {
        if (owned) {
            owned->erase(0, owned->size() - bytes.size());
            r.text = std::move(*owned);
        } else {
            r.text.assign(bytes);
        }
        r.ok = true;
        return r;
    }
    return fromBig5(bytes);
}

// Every way decoding fails is a file that is there but is no text.
TextFileResult decodedText(std::string_view bytes, std::string* owned) {
    TextFileResult r = decoded(bytes, owned);
    r.notText = !r.ok;
    return r;
}

}  // namespace

TextFileResult decodeText(std::string_view bytes) { return decodedText(bytes, nullptr); }

TextFileResult readTextFile(const std::filesystem::path& path) {
    TextFileResult r;
    // One open, one look at what was opened, one read: a collection of thousands of character
    // files is read at every start. Opening does not wait on a pipe, and what is not a plain file
    // is closed unread.
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.fd < 0) {
        // Told apart as a look before opening would: a file that is there but will not open.
        struct stat st {};
        const bool isFile = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        r.error = isFile ? "cannot open the file" : "not a readable file";
        return r;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        r.error = std::error_code(errno, std::system_category()).message();
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.error = "not a readable file";
        return r;
    }
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > kMaxTextFileBytes) {
        r.error = "file too large";
        return r;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file shrank, or broke off: what was read is the file
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return decodedText(bytes, &bytes);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace quorvel
