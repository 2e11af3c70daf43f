#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <regex>

#include "../support/CommaLocale.h"
#include "characters/CollectionHasKey.h"
#include "characters/FileExtension.h"
#include "characters/LeadingNumber.h"
#include "platform/AppFolder.h"
#include "platform/DecimalText.h"

using namespace quorvel;

TEST(FileExtension, TakesTheTextAfterTheLastPoint) {
    EXPECT_EQ(GetFileExtension("a.b.txt"), "txt");
    EXPECT_EQ(GetFileExtension("qveci"), "qveci");  // no point: the whole name
    EXPECT_EQ(GetFileExtension("name."), "");
    EXPECT_EQ(GetFileExtension(""), "");
    EXPECT_EQ(GetFileExtension("Card.QVECI"), "QVECI");  // case is kept for the caller's exact test
}

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},    {"  7abc", 7}, {"-3", -3},    {"+4", 4},      {"1.50", 1.5}, {".5", 0.5},
        {"2e2", 200},  {"2e", 2},     {"abc", 0},    {"", 0},        {"-", 0},      {"01", 1},
        {"3=4", 3},    {"1.", 1},     {"1e999", 0},  {"９", 0},  // a full-width digit is not a number
    };
    test::inBothLocales([&] {
        for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
        EXPECT_EQ(leadingWholeNumber("2.5"), 2);  // halves to even
        EXPECT_EQ(leadingWholeNumber("3.5"), 4);
        EXPECT_EQ(leadingWholeNumber("0.6"), 1);
    });
}

// Whole numbers are read at once where they can be: generated texts of digits, signs, blanks,
// points and exponents, the leading number against the number a pattern finds at the start read
// by the C library, and the whole number against the leading number taken to a whole one.
TEST(LeadingNumber, WholeNumbersReadAsTheGeneralReadingReadsThem) {
    const std::regex number(R"(^[ \t]*([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?))");
    const auto plain = [&](const std::string& text) {
        std::smatch m;
        if (!std::regex_search(text, m, number)) return 0.0;
        const double value = decimalValue(m[1].str());
        return std::isfinite(value) ? value : 0.0;
    };
    const auto general = [](std::string_view text) {
        const double value = std::nearbyint(leadingNumber(text));
        if (value > 9e15) return 9'000'000'000'000'000LL;
        if (value < -9e15) return -9'000'000'000'000'000LL;
        return static_cast<long long>(value);
    };
    const auto check = [&](const std::string& text) {
        // Bit for bit: "-0" is -0, which a division tells apart from 0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(leadingNumber(text)), std::bit_cast<std::uint64_t>(plain(text)))
            << '"' << text << '"';
        EXPECT_EQ(leadingWholeNumber(text), general(text)) << '"' << text << '"';
    };
    const std::string pieces[] = {"0", "7", "9", "12", "-", "+", " ", "\t", ".", "e", "E", "x", "=", "99999"};
    std::mt19937 random(5);
    for (int round = 0; round < 20000 && !HasFailure(); ++round) {
        std::string text;
        for (std::size_t n = random() % 8; n > 0; --n) text += pieces[random() % std::size(pieces)];
        check(text);
    }
    // The edges of the quick reading: 15 digits and 16 (2^53 + 1 is no double), leading zeros
    // past 15 digits, a sign or blanks before, a point, an exponent or a full-width digit after,
    // and numbers out of range.
    for (const char* text : {"999999999999999", "9999999999999999", "9007199254740993", "-123456789012345678",
                             "000000000000000000000042", "-0", "+0", " \t-000000000000000", "123456789012345.5",
                             "123456789012345e1", "123456789012345９", "+-5", "32767", "-32768 hp", "1e308", "-1e309",
                             "99999999999999999999999999999999999999999999999999e300"})
        check(text);
}

TEST(CollectionHasKey, AsksTheCollectionWithItsOwnKeyRule) {
    struct IgnoreCase {
        bool operator()(const std::string& a, const std::string& b) const { return asciiLower(a) < asciiLower(b); }
    };
    std::map<std::string, int, IgnoreCase> statuses;
    EXPECT_FALSE(CollectionHasKey(statuses, std::string("Poison")));
    statuses["Poison"] = 1;
    EXPECT_TRUE(CollectionHasKey(statuses, std::string("POISON")));
    EXPECT_FALSE(CollectionHasKey(statuses, std::string("Sleep")));
    EXPECT_EQ(statuses.size(), 1u);
}
