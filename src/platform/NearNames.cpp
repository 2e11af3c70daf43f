#include "platform/NearNames.h"

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

// A name's characters, its UTF-8 code points; with `anyCase` ASCII letters in lower case.
std::u32string characters(std::string_view text, bool anyCase) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (anyCase && c >= 'A' && c <= 'Z') c += 'a' - 'A';
        out.push_back(c);
        i += length;
    }
    return out;
}

// How many characters must be put in, taken out, changed or swapped with their neighbour to make
// one name the other: two letters typed the wrong way round ("persondfe") are one slip.
std::size_t distance(const std::u32string& a, const std::u32string& b) {
    // Three rows of the table: two rows up (for a swap), the last and the one being made.
    std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[b.size()];
}

}  // namespace

std::vector<std::string> nearNames(std::string_view wanted, const std::vector<std::string>& names, bool anyCase,
                                   std::size_t most) {
    const std::u32string w = characters(wanted, anyCase);
    std::size_t best = std::numeric_limits<std::size_t>::max();
    std::vector<std::string> found;
    for (const std::string& name : names) {
        const std::u32string n = characters(name, anyCase);
        // The difference in length is as far as they can be at least: a name far longer than any
        // (a hostile script's, megabytes long) is passed over without the whole count.
        const std::size_t apart = w.size() > n.size() ? w.size() - n.size() : n.size() - w.size();
        if (apart * 3 > std::max(w.size(), n.size()) || apart > best) continue;
        const std::size_t d = distance(w, n);
        if (d * 3 > std::max(w.size(), n.size()) || d > best) continue;
        if (d < best) {
            best = d;
            found.clear();
        }
        if (found.size() < most && std::find(found.begin(), found.end(), name) == found.end()) found.push_back(name);
    }
    return found;
}

std::string quotedChoices(const std::vector<std::string>& names, std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " " + std::string(last) + " " : ", ";
        out += "\"" + names[i] + "\"";
    }
    return out;
}

}  // namespace quorvel
