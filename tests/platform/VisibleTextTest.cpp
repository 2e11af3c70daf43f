#include "platform/VisibleText.h"

#include <gtest/gtest.h>

// What would not show in a message, a note or a trace line shows escaped: control characters, and
// the byte-order mark an editor may leave inside a text, where it shows as nothing.
TEST(VisibleText, WhatWouldNotShowIsEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain 甲", "plain 甲"},
        {"a\tb\r\nc", "a\\tb\\r\\nc"},
        {std::string("\x01\x7F", 2), "\\x01\\x7F"},
        {"\xEF\xBB\xBFMenuName", "\\uFEFFMenuName"},
        {"key\xEF\xBB\xBF=\xEF\xBB\xBF", "key\\uFEFF=\\uFEFF"},
        // Other characters of three bytes stay as they are, U+FFFD and the zero-width space too.
        {"\xEF\xBF\xBD\xE2\x80\x8B\xEF\xBB", "\xEF\xBF\xBD\xE2\x80\x8B\xEF\xBB"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(quorvel::visibleText(text), shown) << text;
}
