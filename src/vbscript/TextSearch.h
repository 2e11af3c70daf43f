#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::vbs {

// Finds a text in another in time linear in both lengths (Knuth-Morris-Pratt). The library's
// find compares the whole needle at every candidate position, so a long needle of repeated
// letters against a long text of the same letters takes minutes: scripts are data from
// strangers. One search serves a whole Replace or Split.
class TextSearch {
public:
    explicit TextSearch(std::u16string_view needle) : needle_(needle) {
        if (needle_.size() < 2) return;
        fail_.assign(needle_.size(), 0);
        for (std::size_t i = 1, k = 0; i < needle_.size(); ++i) {
            while (k > 0 && needle_[i] != needle_[k]) k = fail_[k - 1];
            if (needle_[i] == needle_[k]) ++k;
            fail_[i] = k;
        }
    }

    // The first position at or after `from` where the needle starts, or npos.
    std::size_t find(std::u16string_view hay, std::size_t from = 0) const {
        if (needle_.size() < 2) return hay.find(needle_, from);
        for (std::size_t i = from, k = 0; i < hay.size(); ++i) {
            while (k > 0 && hay[i] != needle_[k]) k = fail_[k - 1];
            if (hay[i] == needle_[k] && ++k == needle_.size()) return i + 1 - k;
        }
        return std::u16string_view::npos;
    }

private:
    std::u16string needle_;
    std::vector<std::size_t> fail_;
};

}  // namespace quorvel::vbs
