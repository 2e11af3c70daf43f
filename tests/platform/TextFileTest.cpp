#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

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

TEST(TextFile, BrokenTextIsRefusedWithItsFault) {
    const std::string le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"odd-length UTF-16", le + std::string("a\0b", 3), "odd length"},
        {"high surrogate at the end", le + std::string("a\0\x3D\xD8", 4), "broken UTF-16"},
        {"high surrogate before a letter", be + std::string("\xD8\x3D\0a", 4), "broken UTF-16"},
        {"low surrogate alone", le + std::string("\x00\xDC" "a\0", 4), "broken UTF-16"},
        {"NUL inside UTF-16", le + std::string("a\0\0\0b\0", 6), "not a text file"},
        {"NUL inside 8-bit text", std::string("ab\0cd", 5), "not a text file"},
        {"UTF-16 little-endian without its mark", std::string("Q\0" "4\0\r\0\n\0\x91\x98", 10),
         "without its byte-order mark"},
        {"UTF-16 big-endian without its mark", std::string("\0Q\0" "4\0=\x98\x91", 8), "without its byte-order mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = decodeText(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    // A proper surrogate pair is one character.
    const auto pair = decodeText(le + std::string("\x3D\xD8\x00\xDE", 4));
    ASSERT_TRUE(pair.ok) << pair.error;
    EXPECT_EQ(pair.text, "\xF0\x9F\x98\x80");
}

// Bytes that are no Big5 character are read as U+FFFD, as the system code page reads them, and the
// text is read all the same: a lead byte before an ASCII byte (the ASCII byte, a line end or a "="
// among them, is read on its own), a pair Big5 does not have, a byte no character starts with. The
// first line holding one and how many lines do are told.
TEST(TextFile, BytesBig5DoesNotHaveAreReadAsTheReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string text;
        std::size_t line;
        std::size_t lines;
    };
    const Case cases[] = {
        {"Q4VX435S\r\nTalkB1=Caf\xE9 time.\r\n", "Q4VX435S\r\nTalkB1=Caf" + r + " time.\r\n", 2, 1},
        {"name=\xA4", "name=" + r, 1, 1},
        {std::string("name=\xA4\x01", 7), std::string("name=") + r + "\x01", 1, 1},
        {"a=\xE9\r\nb=\xE9\nc=\xE9\rd", "a=" + r + "\r\nb=" + r + "\nc=" + r + "\rd", 1, 3},
        {"key\xE9=value", "key" + r + "=value", 1, 1},
        {"a\n\nx=\xFF\xA3\xFE\xFE\xFE\x81\x40\xA1\x7F\ny=\xA4\x70", "a\n\nx=" + r + r + r + r + "@" + r + "\x7F\ny=\xE5\xB0\x8F", 3, 1},
        {"1\n\xFF\n3\n\xFF\xFF\n", "1\n" + r + "\n3\n" + r + r + "\n", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        const auto read = decodeText(c.bytes);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.strayLine, c.line);
        EXPECT_EQ(read.strayLines, c.lines);
        EXPECT_EQ(read.latinLine, 0u);
    }
    EXPECT_EQ(quorvel::strayBytesSaid(decodeText(cases[0].bytes)),
              "read as Big5, line 2 holds bytes Big5 does not have, each read as \"" + r +
                  "\" (saved as Windows-1252? save it as UTF-8)");
    EXPECT_EQ(quorvel::strayBytesSaid(decodeText(cases[3].bytes)),
              "read as Big5, line 1 holds bytes Big5 does not have, each read as \"" + r +
                  "\" (saved as Windows-1252? save it as UTF-8); 2 more lines hold such bytes");
    // Big5 and UTF-8 text hold none.
    EXPECT_EQ(decodeText("personname=\xA4\x70\xAA\xE1").strayLine, 0u);
    EXPECT_EQ(decodeText("name=\xC3\xA9").strayLine, 0u);
}

// A file of Windows-1252 that Big5 reads all the same is read as Big5, with the first line where it
// reads as Windows-1252 would, and its word both ways. Chinese text saved as Big5 (the sample
// characters' files, whose Chinese names and talk lines are what such files hold) never reads so.
TEST(TextFile, Windows1252TextReadAsBig5IsToldWithItsFirstLine) {
    struct Case {
        std::string bytes;
        std::size_t line;
        const char* read;
        const char* meant;
    };
    const Case cases[] = {
        {"Q4VX435S\nMenuName=Wind\npersonname=\xC9"
         "file\n",
         3, "仜ile", "Éfile"},
        {"Q4VX435S\r\n\r\npersonpname=na\xEFve\r\n", 3, "na鴳e", "naïve"},
        {"a\rb\rname=Z\xF6gern\r", 3, "Z鐷ern", "Zögern"},
        // A Latin letter alone between blanks or signs is no word: nothing to tell by.
        {"name=\xC9t\n", 0, "", ""},
        // Chinese beside it (a second byte past ASCII) makes the file Big5.
        {"name=\xC9"
         "file\npersonname=\xA4\x70\xAA\xE1\n",
         0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const auto r = decodeText(c.bytes);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.latinLine, c.line);
        EXPECT_EQ(r.latinRead, c.read);
        EXPECT_EQ(r.latinMeant, c.meant);
    }
    const auto utf8 = decodeText("name=Éfile\n");
    ASSERT_TRUE(utf8.ok);
    EXPECT_EQ(utf8.latinLine, 0u);

    iconv_t toBig5 = iconv_open("CP950", "UTF-8");
    ASSERT_NE(toBig5, reinterpret_cast<iconv_t>(-1));
    std::size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QUORVEL_SOURCE_DIR) / "data/character")) {
        if (entry.path().extension() != ".qveci") continue;
        // A file of Big5 already is read as it is; one of UTF-8 is made Big5, those of its lines
        // that Big5 can hold.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto asItIs = decodeText(raw);
        ASSERT_TRUE(asItIs.ok) << entry.path() << ": " << asItIs.error;
        std::string big5 = raw;
        if (asItIs.text == raw) {
            big5.clear();
            std::istringstream lines(raw);
            for (std::string line; std::getline(lines, line);) {
                line += '\n';
                std::string out(line.size() * 2, '\0');
                char* from = line.data();
                char* to = out.data();
                std::size_t fromLeft = line.size(), toLeft = out.size();
                if (iconv(toBig5, &from, &fromLeft, &to, &toLeft) != static_cast<std::size_t>(-1))
                    big5 += out.substr(0, out.size() - toLeft);
            }
        }
        const auto r = decodeText(big5);
        ASSERT_TRUE(r.ok) << entry.path() << ": " << r.error;
        EXPECT_NE(r.text, big5) << entry.path() << " holds no Chinese";
        EXPECT_EQ(r.latinLine, 0u) << entry.path() << ": " << r.latinRead;
        ++files;
    }
    iconv_close(toBig5);
    EXPECT_GE(files, 6u);
}

// Only a Latin-1 letter (0xC0 to 0xFF but the signs × and ÷) before an ASCII letter makes a word of
// Windows-1252: a first byte among the Latin-1 signs (0xA0 to 0xBF, "¡" to "¿") or the
// punctuation below them begins the most common Chinese characters in Big5, with ASCII letters for
// second bytes in thousands of them. Every first byte, inside a word, against the rule.
TEST(TextFile, OnlyLatinLettersMakeAWordOfWindows1252) {
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (const char trail : {'A', 'Z', 'a', 'z', 'e'}) {
            const bool letter = lead >= 0xC0 && lead != 0xD7 && lead != 0xF7;
            const std::string word = std::string("ab") + static_cast<char>(lead) + trail + "cd";
            EXPECT_EQ(quorvel::latinLikeText(word).has_value(), letter) << std::hex << lead << " " << trail;
        }
}

TEST(TextFile, AFileOverTheSizeLimitIsNotRead) {
    const auto path = std::filesystem::temp_directory_path() / "quorvel-textfile-limit.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out.seekp(static_cast<std::streamoff>(quorvel::kMaxTextFileBytes));
        out.put('x');  // one byte past the limit, the rest a hole
    }
    const auto r = quorvel::readTextFile(path);
    std::filesystem::remove(path);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
    EXPECT_FALSE(quorvel::readTextFile(path).ok);  // gone: not readable
}

// Text is taken as UTF-8 exactly when every sequence in it is well formed, wherever a broken one
// stands among runs of ASCII: generated texts against a byte-by-byte reading.
TEST(TextFile, Utf8IsRecognisedWhereverABrokenSequenceStands) {
    const auto wellFormed = [](std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            const int extra = c < 0x80             ? 0
                              : (c & 0xE0) == 0xC0 ? 1
                              : (c & 0xF0) == 0xE0 ? 2
                              : (c & 0xF8) == 0xF0 ? 3
                                                   : -1;
            if (extra < 0 || i + extra >= s.size()) return false;
            std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
            for (int k = 1; k <= extra; ++k) {
                const auto d = static_cast<unsigned char>(s[i + k]);
                if ((d & 0xC0) != 0x80) return false;
                cp = cp << 6 | (d & 0x3F);
            }
            const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
            if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
            i += static_cast<std::size_t>(extra) + 1;
        }
        return true;
    };
    const std::vector<std::string> pieces{
        "a",        "key=value", "0123456789abcdef", "\r\n",
        "é",        "霜月",      "\xF0\x9F\x82\xA1",  // well formed
        "\x80",     "\xC0\x80",  "\xED\xA0\x80",     "\xF4\x90\x80\x80",
        "\xE9\x9C", "\xFF",      "\xA4\xD5",  // broken
        // the edges of each length: the least and greatest of each, and the forms just outside
        "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80",
        "\xF4\x8F\xBF\xBF", "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xF5\x80\x80\x80", "\xF8",
    };
    std::mt19937 random(5);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (int count = static_cast<int>(random() % 8); count-- > 0;) text += pieces[random() % pieces.size()];
        const quorvel::TextFileResult r = decodeText(text);
        EXPECT_EQ(r.ok && r.text == text, wellFormed(text)) << ::testing::PrintToString(text);
    }
}
