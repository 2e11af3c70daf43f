#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/RunCharge.h"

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

    // The first position at or after `from` where the needle starts, or npos. A long text is
    // searched a slice at a time, each slice after the first counted towards the running
    // script's time-out (the callers count the first with the texts they copy), so that the
    // clock is read on the way.
    std::size_t find(std::u16string_view hay, std::size_t from = 0) const {
        if (hay.size() > kWorkSlice && hay.size() - kWorkSlice > from) [[unlikely]]
            return findInSlices(hay, from);
        if (needle_.size() < 2) return hay.find(needle_, from);
        std::size_t k = 0;
        return scan(hay, from, k);
    }

private:
    [[gnu::noinline]] std::size_t findInSlices(std::u16string_view hay, std::size_t from) const {
        std::size_t k = 0;  // needle units matched so far, carried from one slice to the next
        for (; hay.size() - from > kWorkSlice; from += kWorkSlice) {
            const std::size_t p = needle_.size() < 2 ? hay.substr(0, from + kWorkSlice).find(needle_, from)
                                                     : scan(hay.substr(0, from + kWorkSlice), from, k);
            if (p != std::u16string_view::npos) return p;
            chargeWork(kWorkSlice);
        }
        return needle_.size() < 2 ? hay.find(needle_, from) : scan(hay, from, k);
    }

    // Knuth-Morris-Pratt from `start` with k needle units matched so far.
    std::size_t scan(std::u16string_view hay, std::size_t start, std::size_t& k) const {
        for (std::size_t i = start; i < hay.size(); ++i) {
            while (k > 0 && hay[i] != needle_[k]) k = fail_[k - 1];
            if (hay[i] == needle_[k] && ++k == needle_.size()) return i + 1 - k;
        }
        return std::u16string_view::npos;
    }

    std::u16string needle_;
    std::vector<std::size_t> fail_;
};

}  // namespace quorvel::vbs
