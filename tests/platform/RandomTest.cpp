/*
 * Tests that two Randoms with the same seed give the same draws, that next() stays in [0, 1), and
 * that choose(n) stays in 1..n.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>

using quorvel::Random;

TEST(Random, SameSeedSameDrawsAndDrawsStayInRange) {
    Random a(42), b(42);
    std::array<int, 6> faces{};
    for (int i = 0; i < 6000; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        const int face = a.choose(6);
        b.choose(6);
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        ++faces[face - 1];
    }
    // 6000 rolls of six faces give about 1000 each, and 800 leaves room for chance.
    for (int n : faces) EXPECT_GT(n, 800);  // each face near 1000
}

TEST(Random, ChoiceOfOneOrNoneIsOne) {
    Random r(7);
    EXPECT_EQ(r.choose(1), 1);
    // choose(0) gives 1, the same as choose(1).
    EXPECT_EQ(r.choose(0), 1);
}
