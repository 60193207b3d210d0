#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/graphics/Png.h"
#include "engine/render/Rasterizer.h"
#include "engine/text/TextGenerator.h"

using namespace kelp;

// Draws a panel and a text (Latin and Chinese) the way a canvas would: UI space y up, mapped to
// the screen by the target's matrix; writes the PNG screenshot and checks what it shows.
TEST(SampleRender, TextOnAPanelToPng) {
    RenderTarget target(240, 80);
    target.clearColor = {20, 30, 40, 255};
    target.clear();
    Rasterizer raster(target);

    // Panel: UI rectangle (10, 10)-(230, 70), y up.
    std::vector<UIVertex> panel(4);
    const Vector3 corners[4] = {{10, 70, 0}, {230, 70, 0}, {230, 10, 0}, {10, 10, 0}};
    for (int i = 0; i < 4; ++i) panel[i].position = corners[i], panel[i].color = {60, 90, 160, 255};
    Matrix4x4 toScreen = target.uiToScreenMatrix();
    RasterState st;
    st.transform = &toScreen;
    raster.drawQuads(panel, st);

    // Text centred in the panel: its rectangle's pivot sits at the panel centre (120, 40).
    TextGenerationSettings s;
    s.fontSize = 20;
    s.generationExtents = {220, 60};
    s.textAnchor = TextAnchor::MiddleCenter;
    s.color = Color(1, 1, 1, 1);
    TextGenerator g;
    ASSERT_TRUE(g.Populate("Kelp <color=yellow>文字</color>", s));
    Matrix4x4 textToScreen = toScreen * Matrix4x4::TRS({120, 40, 0}, Quaternion::identity(), {1, 1, 1});
    st.transform = &textToScreen;
    st.texture = g.font()->texture();
    raster.drawQuads(g.verts(), st);

    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "kelp_sample_render";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "sample.png").string();
    std::string error;
    ASSERT_TRUE(target.writePng(file, &error)) << error;

    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Ref<Texture> back = DecodePng(bytes, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width(), 240);
    ASSERT_EQ(back->height(), 80);

    // The PNG holds the target's pixels (texture rows bottom-up).
    for (int y = 0; y < 80; y += 7)
        for (int x = 0; x < 240; x += 5) ASSERT_EQ(back->pixel(x, 79 - y), target.pixel(x, y)) << x << "," << y;

    // Background outside the panel, panel colour at its corner, text in the middle.
    EXPECT_EQ(target.pixel(2, 2), target.clearColor);
    EXPECT_EQ(target.pixel(12, 12), (Color32{60, 90, 160, 255}));
    int white = 0, yellow = 0;
    int minX = 240, maxX = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 230; ++x) {
            const Color32 p = target.pixel(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
            if (p.r > 200 && p.g > 200 && p.b < 120) ++yellow, minX = std::min(minX, x), maxX = std::max(maxX, x);
        }
    EXPECT_GT(white, 40) << "Latin glyphs";
    EXPECT_GT(yellow, 40) << "Chinese glyphs in the colour tag's colour";
    EXPECT_GT(minX, 120) << "the Chinese word is right of the centre";
    // Centred text: ink on both sides of the centre column, none near the panel's edges.
    for (int y = 10; y < 70; ++y) {
        EXPECT_EQ(target.pixel(12, y), (Color32{60, 90, 160, 255}));
        EXPECT_EQ(target.pixel(227, y), (Color32{60, 90, 160, 255}));
    }
}
