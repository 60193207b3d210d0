// PNG encoding keeps every pixel: what EncodePng writes decodes to the same bytes, alpha
// included, for pictures of the kinds a screenshot and a texture hold.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/graphics/Png.h"

using namespace kelp;

namespace {

// The pixels come from a function of the coordinates, so a case is just a size and a rule. The
// name becomes part of the generated test's name, so it must be unique in the list and hold
// letters and digits.
struct Picture {
    const char* name;
    int width, height;
    std::function<Color32(int x, int y)> pixel;
};

// Mixes the coordinates with wrapping unsigned arithmetic, so a failing pixel comes out the same
// on the next run. Alpha is noise too. At (0, 0) the hash stays 0, so the one-pixel case encodes a
// fully clear pixel.
Color32 noise(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    return Color32{static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16),
                   static_cast<uint8_t>(h >> 24)};
}

// Flat panels with hard edges, a gradient and translucent and clear pixels, as a UI frame has.
Color32 panels(int x, int y) {
    if (x < 10) return Color32{0, 0, 0, 0};
    // Tested before the checkerboard, so rows 201 to 259 form one unbroken translucent band right
    // of the clear columns.
    if (y > 200 && y < 260) return Color32{40, 120, 200, 128};
    if ((x / 30 + y / 40) % 2) return Color32{250, 250, 245, 255};
    // The casts wrap at 256: column 300 gets red 44, which puts a hard step into the gradient.
    return Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255};
}

class PngRoundTrip : public ::testing::TestWithParam<Picture> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const Picture& p = GetParam();
    auto texture = makeRef<Texture>(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) texture->setPixel(x, y, p.pixel(x, y));
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodePng(*texture, bytes, &error)) << error;
    // The comparison below reads eight bytes, so a shorter result has to stop the test here.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    Ref<Texture> back = DecodePng(bytes, &error);
    ASSERT_TRUE(back) << error;
    // Both sizes must match before the buffers are compared, because the length is worked out from
    // the expected size alone.
    ASSERT_EQ(back->width(), p.width);
    ASSERT_EQ(back->height(), p.height);
    EXPECT_EQ(std::memcmp(back->pixels(), texture->pixels(), static_cast<size_t>(p.width) * p.height * sizeof(Color32)), 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngRoundTrip,
                         ::testing::Values(Picture{"OnePixel", 1, 1, noise}, Picture{"Noise", 97, 61, noise},
                                           Picture{"Screen", 720, 1280, panels}, Picture{"Wide", 1500, 3, panels},
                                           Picture{"TallNoise", 37, 1000, noise}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncode, RefusesAnEmptyTexture) {
    std::vector<uint8_t> bytes;
    std::string error;
    // A failed encode has to report through the return value and the error text; the exact wording
    // is part of what is checked.
    EXPECT_FALSE(EncodePng(Texture(0, 0), bytes, &error));
    EXPECT_EQ(error, "cannot encode an empty texture");
}

} // namespace
