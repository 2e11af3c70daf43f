#pragma once

#include <cstdint>

namespace quorvel {

// The game's one source of chance. Seeded once per run: re-seeding from the clock before each draw
// would make all dice of one roll alike. Its own generator, so a seed gives the same battle on
// every machine and library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    // Uniform in [0, 1), 53 bits.
    double next();
    // A choice among n: integer part of (random × n) + 1, in 1..n. Every draw of the game is made
    // this way, so a seed's battles rest on it.
    int choose(int n);
    // A seed from the clock, for a real run.
    static std::uint64_t clockSeed();

private:
    std::uint64_t s_[4] = {};
};

}  // namespace quorvel
