#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvel {

// Walking a character file's text without copying it: lines end at CR LF, a lone CR or a lone LF;
// a line is split at every "=" into its key and values. The readers take at most three values of a
// line, so a line with millions of "=" costs no memory beyond its text.

// Calls fn(line, number) for every line that is not empty (numbers from 1, empty lines counted);
// fn returns false to stop the walk.
template <typename Fn>
void forEachCharacterLine(std::string_view text, Fn fn) {
    std::size_t start = 0, number = 0;
    const std::size_t size = text.size();
    while (start < size) {
        std::size_t end = start;
        // Every line of every file of a collection passes here: one test a character for the
        // most of them, which lie above the two line ends.
        while (end < size && (static_cast<unsigned char>(text[end]) > '\r' || (text[end] != '\r' && text[end] != '\n')))
            ++end;
        ++number;
        if (end > start && !fn(text.substr(start, end - start), number)) return;
        start = end;
        if (start < size) start += (text[start] == '\r' && start + 1 < size && text[start + 1] == '\n') ? 2 : 1;
    }
}

// The key and the first three values of a line; `fields` counts the fields present (key
// included), at most kMaxFields, so "fields >= 3" asks whether the line has two values.
struct CharacterLineFields {
    static constexpr std::size_t kMaxFields = 4;
    std::string_view key;
    std::array<std::string_view, 3> values;
    std::size_t fields = 1;
    std::string_view value(std::size_t n) const { return n >= 1 && n < fields ? values[n - 1] : std::string_view(); }
};

inline CharacterLineFields splitCharacterLine(std::string_view line) {
    CharacterLineFields out;
    std::size_t eq = line.find('=');
    out.key = line.substr(0, eq);
    while (eq != std::string_view::npos && out.fields < CharacterLineFields::kMaxFields) {
        const std::size_t start = eq + 1;
        eq = line.find('=', start);
        out.values[out.fields - 1] = line.substr(start, eq == std::string_view::npos ? eq : eq - start);
        ++out.fields;
    }
    return out;
}

// Calls fn(value) for every value 1..n of the line, in order.
template <typename Fn>
void forEachLineValue(std::string_view line, Fn fn) {
    std::size_t eq = line.find('=');
    while (eq != std::string_view::npos) {
        const std::size_t start = eq + 1;
        eq = line.find('=', start);
        fn(line.substr(start, eq == std::string_view::npos ? eq : eq - start));
    }
}

}  // namespace quorvel
