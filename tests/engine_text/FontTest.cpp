/*
 * Exercises fonts from loading to the pixels in their glyph atlas, using real font files installed
 * on the machine. Requesting a glyph draws it into the font's atlas texture, taking it from a
 * fallback font if the face lacks it. The atlas grows up to a limit and is then wiped, which
 * invalidates texture coordinates handed out before; the rebuilt callback and the generation
 * number announce this, and the last test checks both.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextGenerator.h"

using namespace kelp;

namespace {

// A file that cannot be opened gives an empty vector, which then makes the font load fail and its
// error appear in the test.
std::vector<uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

TEST(Font, LoadsFromBytesAndReportsBadData) {
    std::string error;
    Ref<Font> f = Font::FromBytes("ui.ttf", readFile(kDejaVu), &error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->name(), "ui.ttf");
    EXPECT_TRUE(f->hasFace());
    EXPECT_GT(f->glyph('A', 20, FontStyle::Normal).width, 5);

    // Bad data gives a null reference, not an exception, and the message names the font so that
    // the culprit can be found.
    EXPECT_FALSE(Font::FromBytes("junk.ttf", {1, 2, 3, 4}, &error));
    EXPECT_NE(error.find("junk.ttf"), std::string::npos) << error;
    EXPECT_FALSE(Font::FromBytes("empty.otf", {}, &error));
    EXPECT_FALSE(Font::FromFile("/no/such/font.ttf", &error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

TEST(Font, MissingFontFallsBackToTheDefaultWithOneWarning) {
    int warnings = 0;
    // Counts just the warnings that mention this path, so other log output does not disturb the
    // result. The callback refers to a local variable and is therefore removed before the test
    // ends.
    const int id = Log::AddThreadedCallback([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning && m.find("/missing/a.ttf") != std::string::npos) ++warnings;
    });
    EXPECT_EQ(Font::LoadOrDefault("/missing/a.ttf").get(), Font::Default());
    // The second request for the same missing path returns the default font again but must stay
    // silent.
    EXPECT_EQ(Font::LoadOrDefault("/missing/a.ttf").get(), Font::Default());
    Log::RemoveThreadedCallback(id);
    EXPECT_EQ(warnings, 1);
}

TEST(Font, FallbackChainFindsCjkGlyphsForAnyFont) {
    Ref<Font> latin = Font::FromFile(kDejaVu);
    ASSERT_TRUE(latin);
    // The font itself lacks Han characters; the default chain supplies them, drawn into its own atlas.
    EXPECT_TRUE(latin->hasCharacter(U'汉'));
    const Glyph& g = latin->glyph(U'汉', 24, FontStyle::Normal);
    EXPECT_GT(g.width, 10);
    EXPECT_GT(g.advance, 20);
    const Texture* atlas = latin->texture();
    // Metrics alone could be right for an empty glyph, so this counts the texels inside the
    // glyph's atlas rectangle that are more than half opaque.
    int covered = 0;
    for (int y = g.atlasY; y < g.atlasY + g.height; ++y)
        for (int x = g.atlasX; x < g.atlasX + g.width; ++x) covered += atlas->pixel(x, y).a > 128;
    EXPECT_GT(covered, 30);
    EXPECT_EQ(atlas->pixel(g.atlasX, g.atlasY).r, 255) << "white RGB";

    // An explicit fallback comes first; a dead one is skipped.
    Ref<Font> other = Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_TRUE(other);
    Ref<Font> tiny = Font::FromBytes("tiny", readFile(kDejaVu), nullptr);
    tiny->setFallbacks({other});
    EXPECT_TRUE(tiny->hasCharacter(U'汉'));
    other->destroy();
    EXPECT_TRUE(tiny->hasCharacter(U'汉')) << "still found through the default chain";
    EXPECT_FALSE(tiny->hasCharacter(0x10FFFD)) << "private use: nowhere";
    // A character found nowhere still yields a glyph with a width, so text shows a box instead of
    // silently dropping it.
    EXPECT_EQ(tiny->glyph(0x10FFFD, 16, FontStyle::Normal).width > 0, true) << "missing-glyph box";
}

TEST(GlyphAtlas, PlacesGrowsAndReportsFull) {
    // Starts 16 wide and may grow to 32. A second 10 by 10 block does not fit beside or above the
    // first, since 10 + 10 > 16, so the atlas doubles. A block 40 wide exceeds even the limit and
    // is reported as full.
    GlyphAtlas atlas(16, 32);
    int x = -1, y = -1;
    EXPECT_EQ(atlas.allocate(10, 10, x, y), GlyphAtlas::Result::Placed);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(atlas.allocate(10, 10, x, y), GlyphAtlas::Result::Grown);
    EXPECT_EQ(atlas.texture()->width(), 32);
    int x2, y2;
    EXPECT_EQ(atlas.allocate(40, 4, x2, y2), GlyphAtlas::Result::Full);
    // Rows run top to bottom in the bitmap, bottom to top in the texture.
    const uint8_t bitmap[] = {10, 20, 30, 40, 50, 60};
    atlas.allocate(3, 2, x2, y2);
    // The last argument is the number of bytes per bitmap row. The first byte, 10, is the top left
    // and lands at y2 + 1; the last, 60, is the bottom right and lands at x2 + 2, y2. Coverage
    // goes to alpha while the colour stays white, so a vertex colour can tint it.
    atlas.write(x2, y2, 3, 2, bitmap, 3);
    EXPECT_EQ(atlas.texture()->pixel(x2, y2 + 1).a, 10);
    EXPECT_EQ(atlas.texture()->pixel(x2 + 2, y2).a, 60);
    EXPECT_EQ(atlas.texture()->pixel(x2, y2).r, 255);
    // Clearing frees the whole area, so placement starts again at the left edge.
    atlas.clear();
    EXPECT_EQ(atlas.allocate(10, 10, x, y), GlyphAtlas::Result::Placed);
    EXPECT_EQ(x, 0);
}

TEST(Font, AtlasGrowthAndWipeRaiseTextureRebuilt) {
    Ref<Font> f = Font::FromFile(kDejaVu);
    ASSERT_TRUE(f);
    int calls = 0;
    const int id = f->addTextureRebuiltCallback([&](Font& font) {
        EXPECT_EQ(&font, f.get());
        ++calls;
    });
    const Texture* tex = f->texture();
    const int before = tex->width();
    f->glyph('M', 600, FontStyle::Normal); // too big for the first atlas size
    EXPECT_GT(tex->width(), before);
    // Growth keeps the texture object, so holders of the pointer stay valid. Their texture
    // coordinates do not, as these are fractions of the old size.
    EXPECT_EQ(f->texture(), tex) << "same texture object";
    EXPECT_GE(calls, 1);

    // Huge glyphs fill the largest atlas: it is wiped and the generation moves on.
    const uint64_t generation = f->atlasGeneration();
    // A different size on each pass asks for a new glyph instead of one already in the atlas. The
    // loop stops at the first wipe, or after 23 sizes, in which case the next check fails.
    for (int size = 1000; size < 1023 && f->atlasGeneration() == generation; ++size) f->glyph('W', size, FontStyle::Normal);
    EXPECT_GT(f->atlasGeneration(), generation);

    // A text generated afterwards has uv inside the atlas.
    TextGenerationSettings s;
    s.font = f;
    s.generationExtents = {300, 100};
    TextGenerator g;
    g.Populate("after", s);
    for (const UIVertex& v : g.verts()) {
        EXPECT_GE(v.uv0.x, 0);
        EXPECT_LE(v.uv0.x, 1);
        EXPECT_GE(v.uv0.y, 0);
        EXPECT_LE(v.uv0.y, 1);
    }
    // After removal, further large glyphs must leave the counter where it was.
    const int seen = calls;
    f->removeTextureRebuiltCallback(id);
    f->glyph('Q', 900, FontStyle::Normal);
    f->glyph('R', 900, FontStyle::Normal);
    EXPECT_EQ(calls, seen) << "unsubscribed";
}
