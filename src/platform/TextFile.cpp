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

// The line (from 1) that the byte at `offset` stands on, lines ending as splitLines ends them.
std::size_t lineAt(std::string_view bytes, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    return line;
}

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One converter from Big5 for a whole text, closed when it goes.
struct Big5Converter {
    Big5Converter() {
        cd = iconv_open("UTF-8", "CP950");
        if (cd == kNone) cd = iconv_open("UTF-8", "BIG5");
    }
    Big5Converter(const Big5Converter&) = delete;
    Big5Converter& operator=(const Big5Converter&) = delete;
    ~Big5Converter() {
        if (cd != kNone) iconv_close(cd);
    }
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    iconv_t cd;
};

bool isBig5Lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Big5 bytes decoded, each byte that is no Big5 character read as U+FFFD: a lead byte before an
// ASCII byte (which is read on its own, so that a line end or a "=" stays), a pair Big5 does not
// have, any other byte Big5 has no character for. Each one's offset goes to `stray`, in order.
template <typename Stray>
std::optional<std::string> big5ToUtf8(std::string_view bytes, std::string& error, Stray stray) {
    Big5Converter converter;
    if (converter.cd == Big5Converter::kNone) {
        error = "no Big5 decoder on this system";
        return std::nullopt;
    }
    std::string in(bytes);
    // Every byte at most three of UTF-8, U+FFFD's three for one stray byte too.
    std::string out(bytes.size() * 3 + 16, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(converter.cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
        if (errno != EILSEQ && errno != EINVAL) {
            error = "the Big5 decoder failed";
            return std::nullopt;
        }
        const std::size_t at = static_cast<std::size_t>(inPtr - in.data());
        stray(at);
        const auto lead = static_cast<unsigned char>(in[at]);
        const bool pair = isBig5Lead(lead) && inLeft > 1 && static_cast<unsigned char>(in[at + 1]) >= 0x80;
        const std::size_t skipped = pair ? 2 : 1;
        inPtr += skipped;
        inLeft -= skipped;
        std::memcpy(outPtr, kReplacementCharacter.data(), kReplacementCharacter.size());
        outPtr += kReplacementCharacter.size();
        outLeft -= kReplacementCharacter.size();
        iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(out.size() - outLeft);
    return out;
}

TextFileResult fromBig5(std::string_view bytes) {
    TextFileResult r;
    // The lines of the stray bytes are counted as the decoder comes to them, in one walk over the
    // text however many it holds.
    std::size_t walked = 0, line = 1, lastStrayLine = 0;
    const auto stray = [&](std::size_t at) {
        for (; walked < at; ++walked)
            if (bytes[walked] == '\n' || (bytes[walked] == '\r' && bytes[walked + 1] != '\n')) ++line;
        if (r.strayLine == 0) r.strayLine = line;
        if (line != lastStrayLine) ++r.strayLines;
        lastStrayLine = line;
    };
    std::optional<std::string> text = big5ToUtf8(bytes, r.error, stray);
    if (!text) return r;
    const auto latin = r.strayLine == 0 ? latinLikeText(bytes) : std::nullopt;
    if (latin) {
        // The word around it, ASCII letters and the double-byte characters inside it, as far as
        // a note shows of it.
        constexpr std::size_t kShownBytes = 20;
        std::size_t from = *latin, to = *latin + 2;
        while (from > 0 && *latin - from < kShownBytes && isAsciiLetter(static_cast<unsigned char>(bytes[from - 1])))
            --from;
        while (to < bytes.size() && to - *latin < kShownBytes &&
               (isAsciiLetter(static_cast<unsigned char>(bytes[to])) ||
                (static_cast<unsigned char>(bytes[to]) >= 0xC0 && to + 1 < bytes.size())))
            to += static_cast<unsigned char>(bytes[to]) >= 0x80 ? 2 : 1;
        to = std::min(to, bytes.size());
        const std::string_view word = bytes.substr(from, to - from);
        std::string unused;
        r.latinRead = big5ToUtf8(word, unused, [](std::size_t) {}).value_or(std::string());
        for (const char c : word) appendUtf8(r.latinMeant, static_cast<unsigned char>(c));
        r.latinLine = lineAt(bytes, *latin);
    }
    r.text = std::move(*text);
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

std::optional<std::size_t> latinLikeText(std::string_view bytes) {
    std::optional<std::size_t> first;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x81 || lead == 0xFF || i + 1 == bytes.size()) {
            ++i;
            continue;
        }
        const unsigned char trail = byte(i + 1);
        if (trail >= 0x80) return std::nullopt;  // a character as Chinese text has them
        const bool latinLetter = lead >= 0xC0 && lead != 0xD7 && lead != 0xF7;
        const bool inWord =
            (i > 0 && isAsciiLetter(byte(i - 1))) || (i + 2 < bytes.size() && isAsciiLetter(byte(i + 2)));
        if (!first && latinLetter && isAsciiLetter(trail) && inWord) first = i;
        i += 2;
    }
    return first;
}

TextFileResult decodeText(std::string_view bytes) { return decodedText(bytes, nullptr); }

std::string strayBytesSaid(const TextFileResult& text) {
    std::string said = "read as Big5, line " + std::to_string(text.strayLine) +
                       " holds bytes Big5 does not have, each read as \"" + std::string(kReplacementCharacter) +
                       "\" (saved as Windows-1252? save it as UTF-8)";
    if (text.strayLines > 1)
        said += "; " + std::to_string(text.strayLines - 1) + (text.strayLines == 2 ? " more line holds" : " more lines hold") +
                " such bytes";
    return said;
}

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
