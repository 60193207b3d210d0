/*
 * Steps a 64-bit linear congruential state and scrambles its old value into 32 bits. Floats and
 * ranges derive from that step, one draw each, but an empty range returns min without drawing.
 */
#include "engine/core/Random.h"

namespace kelp {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;
} // namespace

void Random::Seed(uint64_t seed) {
    m_seed = seed;
    m_state = 0;
    NextUInt();
    m_state += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = m_state;
    m_state = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// 24 random bits: every value is exact in a float and below 1.
float Random::value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    const float v = min + (max - min) * value();
    // Rounding can lift v to max, which the range excludes.
    return v < max ? v : min;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Takes the high half of the product: a span of 6 and a draw of 0x80000000 give min + 3.
    return static_cast<int>(min + static_cast<int64_t>((uint64_t{NextUInt()} * span) >> 32));
}

} // namespace kelp
