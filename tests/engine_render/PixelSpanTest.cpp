/*
 * Compares the span kernels pixel by pixel with their span::scalar counterparts on random rows,
 * then checks span::blend against floating-point maths. In each round both versions start from
 * copies of one destination row and read the same sources, so a difference can only come from the
 * kernel. The random values come from a single generator with a fixed seed, so a failing round can
 * be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/Pixel.h"
#include "engine/render/PixelSpan.h"

using namespace kelp;

namespace {

// Random pixels whose alpha is often exactly 0 or 255, so runs of four hit the shortcut paths.
struct Pixels {
    // All draws share this state: an extra draw anywhere changes every value after it.
    std::mt19937 rng{77};
    // Mode 1 forces alpha to 255, mode 2 to 0, and any other mode leaves it random.
    Color32 next(int alphaMode) {
        const auto b = [&] { return static_cast<uint8_t>(rng()); };
        Color32 c{b(), b(), b(), b()};
        if (alphaMode == 1) c.a = 255;
        if (alphaMode == 2) c.a = 0;
        return c;
    }
    std::vector<Color32> row(int n) {
        std::vector<Color32> out(static_cast<size_t>(n));
        // Modes 0 to 2 hold for the whole row; mode 3 picks one anew for each pixel, mixing the
        // cases within a run.
        const int mode = static_cast<int>(rng() % 4);
        for (Color32& c : out) c = next(mode == 3 ? static_cast<int>(rng() % 3) : mode);
        return out;
    }
};

} // namespace

// Every SIMD kernel gives the scalar kernel's bytes, on every length (tails included).
TEST(PixelSpan, KernelsMatchScalarExactly) {
    Pixels p;
    for (int round = 0; round < 400; ++round) {
        // Lengths 0 to 36, the empty run included, each at least ten times in 400 rounds.
        const int n = round % 37;
        // The eight extra source pixels are needed: lerpRows takes its second row from src + 8,
        // and the column and tap indices go up to n + 7.
        const std::vector<Color32> src = p.row(n + 8), dst = p.row(n);
        std::vector<span::Column> cols(static_cast<size_t>(n));
        // Neighbour pairs (the usual case) and any two texels.
        for (span::Column& c : cols) {
            const int x0 = static_cast<int>(p.rng() % (n + 7));
            // x0 is at most n + 6, so its neighbour x0 + 1 stays within the n + 8 source pixels.
            c.set(x0, round % 2 ? x0 + 1 : static_cast<int>(p.rng() % (n + 8)), p.rng() % 256);
        }
        std::vector<span::Tap> taps(static_cast<size_t>(n));
        for (span::Tap& t : taps) {
            const auto at = [&] { return static_cast<uint32_t>(p.rng() % (n + 8)); };
            // set() is used here for the weights; the indices are replaced by random ones on the
            // next line. Every third round has a zero second fraction.
            t.set(0, 0, 0, 0, p.rng() % 256, round % 3 ? p.rng() % 256 : 0);
            t.i00 = at(), t.i01 = at(), t.i10 = at(), t.i11 = at();
        }
        // A walk over a 16x16 grid, up to an eighth of a texel a step each way, always inside.
        const std::vector<Color32> grid = p.row(256);
        // 16.16 fixed point: the start lies from 5 to just below 9. At most 35 steps of 1/8 move
        // it 4.375, so it stays between 0.625 and 13.375, and the next texel is inside the grid as
        // well.
        const auto start = [&] { return static_cast<uint32_t>((5 << 16) + p.rng() % (4 << 16)); };
        // A negative step becomes a large unsigned number, and adding it wraps round to the right
        // position.
        const auto step = [&] { return static_cast<uint32_t>(static_cast<int32_t>(p.rng() % 16385) - 8192); };
        const span::TexelWalk walk{grid.data(), 16, start(), start(), step(), step()};
        const Color32 solid = p.next(round % 3);
        const uint32_t w = round % 5 == 0 ? 0 : p.rng() % 256;

        auto expectSame = [&](const char* name, auto simd, auto scalar) {
            // Both copies start from dst because the blends read the destination as well as write
            // it.
            std::vector<Color32> a = dst, b = dst;
            simd(a.data());
            scalar(b.data());
            for (int i = 0; i < n; ++i) ASSERT_EQ(a[i], b[i]) << name << " round " << round << " pixel " << i;
        };
        expectSame("blend", [&](Color32* d) { span::blend(d, src.data(), n); },
                   [&](Color32* d) { span::scalar::blend(d, src.data(), n); });
        expectSame("blendSolid", [&](Color32* d) { span::blendSolid(d, solid, n); },
                   [&](Color32* d) { span::scalar::blendSolid(d, solid, n); });
        expectSame("blendGathered", [&](Color32* d) { span::blendGathered(d, src.data(), cols.data(), n); },
                   [&](Color32* d) { span::scalar::blendGathered(d, src.data(), cols.data(), n); });
        expectSame("blendMixed", [&](Color32* d) { span::blendMixed(d, src.data(), cols.data(), n); },
                   [&](Color32* d) { span::scalar::blendMixed(d, src.data(), cols.data(), n); });
        expectSame("lerpRows", [&](Color32* d) { span::lerpRows(d, src.data(), src.data() + 8, n, w); },
                   [&](Color32* d) { span::scalar::lerpRows(d, src.data(), src.data() + 8, n, w); });
        expectSame("tint", [&](Color32* d) { span::tint(d, n, solid); },
                   [&](Color32* d) { span::scalar::tint(d, n, solid); });
        expectSame("bilinear", [&](Color32* d) { span::bilinear(d, src.data(), taps.data(), n); },
                   [&](Color32* d) { span::scalar::bilinear(d, src.data(), taps.data(), n); });
        expectSame("bilinearWalk", [&](Color32* d) { span::bilinearWalk(d, walk, n); },
                   [&](Color32* d) { span::scalar::bilinearWalk(d, walk, n); });
        expectSame("fill", [&](Color32* d) { span::fill(d, solid, static_cast<size_t>(n)); },
                   [&](Color32* d) { span::scalar::fill(d, solid, static_cast<size_t>(n)); });
    }
}

// The blend formula on every source alpha, against the documented maths.
TEST(PixelSpan, BlendFollowsTheFormulaForEveryAlpha) {
    const Color32 d{10, 200, 97, 131};
    std::vector<Color32> src, dst;
    for (int a = 0; a < 256; ++a) src.push_back({250, 3, 128, static_cast<uint8_t>(a)}), dst.push_back(d);
    span::blend(dst.data(), src.data(), 256);
    // Rounds to nearest for the non-negative values used here. Red at alpha 128: 250 * 128 + 10 *
    // 127 = 33270, over 255 is 130.47, which gives 130.
    auto div255 = [](int x) { return static_cast<int>(x / 255.0 + 0.5); };
    for (int a = 0; a < 256; ++a) {
        const Color32 s = src[a], o = dst[a];
        EXPECT_EQ(o.r, div255(s.r * a + d.r * (255 - a))) << a;
        EXPECT_EQ(o.g, div255(s.g * a + d.g * (255 - a))) << a;
        EXPECT_EQ(o.b, div255(s.b * a + d.b * (255 - a))) << a;
        // The source alpha is added whole, not multiplied by itself: at 128 the result is 128 + 65
        // = 193, from 131 * 127 / 255 = 65.2.
        EXPECT_EQ(o.a, a + div255(d.a * (255 - a))) << a;
    }
}
