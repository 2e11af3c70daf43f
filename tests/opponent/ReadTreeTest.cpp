#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "opponent/ReadTree.h"

namespace quorvel::opponent {
namespace {

using vbs::Variant;

// Runs that read one cell, each seeing another value there: every value finds its own run's
// answer, and values a script can tell apart (a subtype, the sign of a zero, a number and its
// text) never find each other's.
TEST(ReadTree, AValueFindsTheAnswerKeptForExactlyThatValue) {
    const std::vector<Variant> values = {
        Variant(),
        Variant::null(),
        Variant::integer(1),
        Variant::longValue(1),
        Variant::boolean(true),
        Variant::doubleValue(1),
        Variant::doubleValue(0.0),
        Variant::doubleValue(-0.0),
        Variant::currencyScaled(10000),
        Variant::fromUtf8("1"),
        Variant::fromUtf8("劍"),
    };
    ReadTree<int> tree;
    const ReadTree<int>::Cell cell{1, 3};
    const std::vector<ReadTree<int>::Cell> read{cell};
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int answer = static_cast<int>(k);
        ASSERT_NE(tree.keep(std::span(read), [&](auto) { return values[k]; }, answer), nullptr) << k;
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        bool deep = true;
        const int* found = tree.find([&](auto) { return values[k]; }, deep);
        ASSERT_NE(found, nullptr) << k;
        EXPECT_EQ(*found, static_cast<int>(k));
        EXPECT_FALSE(deep);
    }
    bool deep = false;
    EXPECT_EQ(tree.find([](auto) { return Variant::integer(2); }, deep), nullptr);
    EXPECT_EQ(tree.find([](auto) { return Variant::fromUtf8("2"); }, deep), nullptr);
}

}  // namespace
}  // namespace quorvel::opponent
