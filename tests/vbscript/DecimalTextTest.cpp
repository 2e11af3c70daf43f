#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "vbscript/DecimalText.h"

using namespace quorvel::vbs;

namespace {

// The engine writes numbers without the C library's locale-bound printf. In the C locale (the
// test's own) it must write what printf writes, digit for digit: printf's text is the reference
// for a script's numbers.
TEST(DecimalText, WritesWhatPrintfWritesInTheCLocale) {
    std::mt19937_64 gen(7);
    std::vector<double> values = {
        0.5,  2.675, 0.1,  1.0 / 3, 1e15, 1e16, 123456789012345678.0, 5e-324, 1.7976931348623157e308,
        -0.0, -2.5,  1e-5, 99999.95};
    for (int i = 0; i < 5000; ++i) {
        values.push_back(std::bit_cast<double>(gen()));  // every magnitude
        // Short decimals, the numbers scripts compute with.
        values.push_back(static_cast<double>(static_cast<std::int64_t>(gen() % 2000001) - 1000000) /
                         std::pow(10.0, static_cast<double>(gen() % 7)));
    }
    char buf[800];
    for (const double d : values) {
        if (!std::isfinite(d)) continue;
        for (const int digits : {7, 15}) {
            std::snprintf(buf, sizeof buf, "%.*G", digits, d);
            ASSERT_EQ(significantText(d, digits), buf) << digits;
        }
        for (const int decimals : {0, 2, 13}) {
            std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
            ASSERT_EQ(fixedText(d, decimals), buf) << decimals;
        }
    }
}

}  // namespace
