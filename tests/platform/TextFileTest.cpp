#include "platform/TextFile.h"

#include <gtest/gtest.h>

using quorvel::decodeText;
using quorvel::splitLines;

TEST(TextFile, LinesEndAtCrLfLoneCrAndLoneLf) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
    EXPECT_EQ(splitLines("a\n\rb"), (V{"a", "", "b"}));  // LF then a lone CR: two endings
    EXPECT_EQ(splitLines(""), V{});
}

TEST(TextFile, DecodesEveryEncodingToTheSameUtf8) {
    const std::string expected = "personname=\xE5\xB0\x8F\xE8\x8A\xB1";  // 小花
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf-8", expected},
        {"utf-8 with BOM", "\xEF\xBB\xBF" + expected},
        {"big5", std::string("personname=\xA4\x70\xAA\xE1")},
        {"utf-16le", std::string("\xFF\xFE", 2) + std::string("p\0e\0r\0s\0o\0n\0n\0a\0m\0e\0=\0\x0F\x5C\xB1\x82", 26)},
        {"utf-16be", std::string("\xFE\xFF", 2) + std::string("\0p\0e\0r\0s\0o\0n\0n\0a\0m\0e\0=\x5C\x0F\x82\xB1", 26)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = decodeText(c.bytes);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.text, expected);
    }
}

TEST(TextFile, BinaryDataIsNotText) {
    auto r = decodeText(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}
