// The engine's random generator and Perlin noise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestWorld.h"

#include "engine/core/Noise.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace kelp;

namespace {

// Takes the generator by reference, so each call advances it and a second call continues the
// sequence.
std::vector<uint32_t> draws(Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextUInt());
    return out;
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    const auto sa = draws(a, 16);
    EXPECT_EQ(sa, draws(b, 16));
    EXPECT_NE(sa, draws(c, 16));
    // Seeding again rewinds the generator to the start, although 16 numbers were already drawn.
    a.Seed(42);
    EXPECT_EQ(draws(a, 16), sa);
}

TEST(Random, RangesStayInsideAndCoverTheirSpan) {
    Random r(7);
    int hits[5] = {};
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const int k = r.Range(-2, 3);
        ASSERT_GE(k, -2);
        ASSERT_LT(k, 3);
        ++hits[k + 2];
        const float v = r.value();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        lo = std::min(lo, v), hi = std::max(hi, v);
        const float f = r.Range(0.f, 0.9999f);
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 0.9999f);
    }
    // The upper bound is excluded, leaving the five values -2 to 2. An even spread gives 5000 / 5
    // = 1000 hits each, so 800 leaves room for chance.
    for (int h : hits) EXPECT_GT(h, 800);
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(2.f, 1.f), 2.f);
}

TEST(Random, EngineGeneratorRepeatsInFixedStepRuns) {
    Time::setFixedStepMode(0.02);
    const auto first = draws(Time::random(), 8);
    kelp::test::restartWorld();
    // The restarted world needs fixed-step mode set again before drawing, or the two runs would
    // not be comparable.
    Time::setFixedStepMode(0.02);
    EXPECT_EQ(draws(Time::random(), 8), first);
    EXPECT_EQ(Time::random().seed(), Random::kFixedSeed);
}

TEST(Noise, SmoothInRangeAndHalfOnLatticePoints) {
    EXPECT_FLOAT_EQ(Noise::Perlin(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(Noise::Perlin(3, -7), 0.5f);
    float lo = 1, hi = 0, maxStep = 0;
    float prev = Noise::Perlin(0.37f, 0);
    for (int i = 1; i < 4000; ++i) {
        const float x = 0.37f + i * 0.01f;
        const float v = Noise::Perlin(x, 1.3f + i * 0.003f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v), hi = std::max(hi, v);
        // The first step is skipped because prev was sampled at y = 0 while the loop starts near y
        // = 1.3, so that difference is not between close points.
        if (i > 1) maxStep = std::max(maxStep, std::fabs(v - prev));
        prev = v;
    }
    // It varies widely but never jumps between close points.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_LT(maxStep, 0.05f);
    EXPECT_FLOAT_EQ(Noise::Perlin(12.25f, 4.5f), Noise::Perlin(12.25f, 4.5f));
    EXPECT_NE(Noise::Perlin(0.5f, 0.5f), Noise::Perlin(1.5f, 0.5f));
    // NaN input must give the midpoint, not spread NaN to the caller.
    EXPECT_FLOAT_EQ(Noise::Perlin(NAN, 1), 0.5f);
}

} // namespace
