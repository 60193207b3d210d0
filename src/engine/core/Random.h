// Random: a small, fast generator of pseudo-random numbers (PCG32) with a seed that fixes the
// whole sequence, so fixed-step runs repeat exactly. The engine's own generator is
// Time::random(); code that needs randomness draws from it.
#pragma once

#include <cstdint>

namespace kelp {

class Random {
public:
    static constexpr uint64_t kFixedSeed = 0x6b656c70u; // used in fixed-step mode

    explicit Random(uint64_t seed = kFixedSeed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t seed() const noexcept { return m_seed; }

    // Uniform over all 32-bit values.
    uint32_t NextUInt();
    // Uniform in [0, 1).
    float value();
    // Uniform in [min, max) for floats (min when max <= min).
    float Range(float min, float max);
    // Uniform in [min, max) for integers (min when max <= min).
    int Range(int min, int max);

private:
    uint64_t m_seed = 0;
    uint64_t m_state = 0;
};

} // namespace kelp
