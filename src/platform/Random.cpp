/*
 * Provides the game's draws from a four-word xoshiro256** state that splitmix64 fills from a
 * single seed. choose() maps each draw to 1..n.
 */
#include "platform/Random.h"

#include <chrono>

namespace quorvel {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // The seed is advanced once per word, so the four state words come from four successive
    // splitmix64 outputs of that one seed.
    for (auto& word : s_) word = splitmix64(seed);
}

double Random::next() {
    // xoshiro256**
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    // The top 53 bits times 2^-53 give a double in [0, 1) that never reaches 1.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

int Random::choose(int n) {
    // n below 1 yields 1.
    if (n < 1) return 1;
    // For example, a draw of 0.999 with n = 6 gives int(5.994) + 1 = 6.
    return static_cast<int>(next() * n) + 1;
}

std::uint64_t Random::clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace quorvel
