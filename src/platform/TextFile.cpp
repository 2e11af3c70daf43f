#include "platform/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <system_error>

namespace quorvel {

namespace {

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra;
        std::uint32_t cp;
        if (c < 0x80) {
            // Keys, numbers and line ends are ASCII: a run of it is passed eight bytes at a time.
            ++i;
            for (std::uint64_t word; i + sizeof word <= s.size(); i += sizeof word) {
                std::memcpy(&word, s.data() + i, sizeof word);
                if (word & 0x8080808080808080u) break;
            }
            continue;
        }
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size()) return false;
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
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

}  // namespace

TextFileResult decodeText(std::string_view bytes) {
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
        r.text.assign(bytes);
        r.ok = true;
        return r;
    }
    return fromBig5(bytes);
}

TextFileResult readTextFile(const std::filesystem::path& path) {
    TextFileResult r;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        r.error = "not a readable file";
        return r;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        r.error = ec.message();
        return r;
    }
    if (size > kMaxTextFileBytes) {
        r.error = "file too large";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = "cannot open the file";
        return r;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return decodeText(bytes);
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
