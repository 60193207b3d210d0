/*
 * Lays out short strings in the default font and checks the quads, lines and characters that
 * result. Populate does the layout, and verts(), lines() and characters() then describe the last
 * text given, so a test must populate a generator before it reads from it. Expected positions come
 * mostly from the font's own metrics or from a measured width, which keeps the assertions
 * independent of exact glyph shapes. Tolerances of a pixel or two leave room for rounding.
 */
#include <gtest/gtest.h>

#include "engine/text/TextGenerator.h"

using namespace kelp;

namespace {

// With this pivot x runs from 0 to w and y from 0 down to -h, so the tops of later lines are
// negative. A 0 by 0 box is enough for callers that only ask for a preferred width.
TextGenerationSettings box(float w, float h) {
    TextGenerationSettings s;
    s.fontSize = 16;
    s.generationExtents = {w, h};
    s.pivot = {0, 1}; // origin at the top-left corner
    return s;
}

// Top-left and bottom-right corners of character i's quad.
Vector3 tl(const TextGenerator& g, int i) { return g.verts()[4 * i].position; }
// Corner 2 of the four is diagonally opposite corner 0. The index i counts quads, which equals the
// character index only while whitespace has quads too.
Vector3 br(const TextGenerator& g, int i) { return g.verts()[4 * i + 2].position; }

} // namespace

TEST(TextGenerator, QuadsComeInTopLeftTopRightBottomRightBottomLeftOrder) {
    TextGenerator g;
    ASSERT_TRUE(g.Populate("Ab", box(200, 100)));
    ASSERT_EQ(g.vertexCount(), 8);
    // The exact equalities require each quad to be an upright rectangle: two corners share each
    // edge coordinate without any tolerance.
    for (int c = 0; c < 2; ++c) {
        const auto& v = g.verts();
        Vector3 p0 = v[4 * c].position, p1 = v[4 * c + 1].position, p2 = v[4 * c + 2].position,
                p3 = v[4 * c + 3].position;
        EXPECT_LT(p0.x, p1.x);
        EXPECT_EQ(p0.y, p1.y);
        EXPECT_EQ(p1.x, p2.x);
        EXPECT_GT(p1.y, p2.y);
        EXPECT_EQ(p2.y, p3.y);
        EXPECT_EQ(p3.x, p0.x);
        // uv follow the corners: top has the larger v (texture row 0 is the bottom).
        EXPECT_GT(v[4 * c].uv0.y, v[4 * c + 3].uv0.y);
        EXPECT_LT(v[4 * c].uv0.x, v[4 * c + 1].uv0.x);
    }
    EXPECT_LT(tl(g, 0).x, tl(g, 1).x);
}

TEST(TextGenerator, SpacesAndLineFeedsGetZeroSizeQuads) {
    TextGenerator g;
    // The characters are a, space, b, line feed, c at indices 0 to 4, so the invisible ones are 1
    // and 3 and the total is 5 * 4 = 20 vertices.
    ASSERT_TRUE(g.Populate("a b\nc", box(200, 100)));
    ASSERT_EQ(g.characterCount(), 5);
    ASSERT_EQ(g.vertexCount(), 20);
    for (int i : {1, 3}) {
        EXPECT_EQ(tl(g, i), br(g, i)) << i;
        // The collapsed quad stays at the cursor rather than at the origin, so vertex data still
        // tells where the character stands.
        EXPECT_EQ(g.verts()[4 * i].position.x, g.characters()[i].cursorPos.x);
    }
    // Without whitespace quads, quad i is the i-th visible character.
    TextGenerationSettings s = box(200, 100);
    s.whitespaceQuads = false;
    TextGenerator h;
    h.Populate("a b\nc", s);
    EXPECT_EQ(h.vertexCount(), 12);
    EXPECT_EQ(h.characterCount(), 5);
    // With the two whitespace quads gone, b moves from quad 2 to quad 1 and c from quad 4 to quad
    // 2. Their positions must not change, since the setting affects the output and not the layout.
    EXPECT_EQ(tl(h, 1), tl(g, 2));
    EXPECT_EQ(tl(h, 2), tl(g, 4));
}

TEST(TextGenerator, MetricsOfTheDefaultFont) {
    Font* f = Font::Default();
    ASSERT_TRUE(f->hasFace());
    FontMetrics m = f->metrics(16);
    EXPECT_GT(m.ascent, 10);
    EXPECT_LT(m.descent, 0);
    // Descent is negative, so subtracting it adds the part below the baseline to the ascent.
    EXPECT_GE(m.lineHeight, m.ascent - m.descent);
    EXPECT_LT(m.lineHeight, 24);
    FontMetrics big = f->metrics(32);
    EXPECT_NEAR(big.lineHeight, 2 * m.lineHeight, 2);
    const Glyph& a = f->glyph('a', 16, FontStyle::Normal);
    EXPECT_GT(a.advance, 5);
    EXPECT_GT(a.width, 3);
    // Comparing addresses shows that the second lookup returns the same stored glyph. The next
    // line still reads through this reference after asking for the bold glyph, so adding glyphs
    // must not move existing ones.
    EXPECT_EQ(&a, &f->glyph('a', 16, FontStyle::Normal)) << "cached";
    EXPECT_GE(f->glyph('a', 16, FontStyle::Bold).width, a.width);
}

TEST(TextGenerator, LineArrayGivesStartTopAndHeight) {
    TextGenerator g;
    TextGenerationSettings s = box(300, 200);
    s.lineSpacing = 1.5f;
    ASSERT_TRUE(g.Populate("ab\ncd\n", s));
    // The lines start at 0, 3 and 6, because each line feed belongs to the line it ends. Index 6
    // equals the character count, so a line's start is not always a valid character index.
    ASSERT_EQ(g.lineCount(), 3); // the text ends with a line feed: a last empty line
    const auto& L = g.lines();
    const float lh = Font::Default()->metrics(16).lineHeight;
    EXPECT_EQ(L[0].startCharIdx, 0);
    EXPECT_EQ(L[1].startCharIdx, 3);
    EXPECT_EQ(L[2].startCharIdx, 6);
    EXPECT_FLOAT_EQ(L[0].topY, 0);
    EXPECT_FLOAT_EQ(L[1].topY, -lh * 1.5f);
    // Two steps of 1.5 line heights make 3. Spacing changes the distance between tops only: the
    // height below stays one rounded-up line and the extra half goes into leading.
    EXPECT_FLOAT_EQ(L[2].topY, -lh * 3.f);
    EXPECT_EQ(L[0].height, static_cast<int>(std::ceil(lh)));
    EXPECT_FLOAT_EQ(L[0].leading, lh * 0.5f);
    // Glyphs sit inside their line box.
    for (int i : {0, 1}) {
        EXPECT_LE(tl(g, i).y, L[0].topY);
        EXPECT_GE(br(g, i).y, L[0].topY - L[0].height - 1);
    }
    // Character 3 is c, the first one on the second line.
    EXPECT_LT(tl(g, 3).y, L[1].topY + 0.01f);

    TextGenerator e;
    e.Populate("", s);
    // Empty text still has one line, which gives a caret a place to stand, but no vertices.
    EXPECT_EQ(e.lineCount(), 1);
    EXPECT_EQ(e.vertexCount(), 0);
}

TEST(TextGenerator, WrapsAtSpacesAndInsideLongWords) {
    TextGenerator g;
    const float wordW = [] {
        TextGenerator m;
        return m.GetPreferredWidth("hello", box(0, 0));
    }();
    // One "hello" fits in a width of 1.5 words and a second does not. The space stays at the end
    // of the line it closes, so the next words start at 6 and 12.
    TextGenerationSettings s = box(wordW * 1.5f, 500);
    g.Populate("hello world hello", s);
    ASSERT_EQ(g.lineCount(), 3);
    EXPECT_EQ(g.lines()[1].startCharIdx, 6);
    EXPECT_EQ(g.lines()[2].startCharIdx, 12);
    for (int i = 0; i < g.characterCount(); ++i) EXPECT_LE(br(g, i).x, s.generationExtents.x + 1) << i;

    // A word wider than the rectangle is cut where it overflows.
    TextGenerator w;
    w.Populate("hellohellohello", box(wordW, 500));
    EXPECT_GE(w.lineCount(), 3);
    // The rectangle holds exactly five letters and there is no space to break at, so the cut falls
    // before index 5.
    EXPECT_EQ(w.lines()[1].startCharIdx, 5);

    // Overflow keeps one line.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    g.Populate("hello world hello", s);
    EXPECT_EQ(g.lineCount(), 1);
}

TEST(TextGenerator, CjkTextDrawsAndWrapsBetweenCharacters) {
    Font* f = Font::Default();
    EXPECT_TRUE(f->hasCharacter(U'中'));
    EXPECT_TRUE(f->hasCharacter(U'文'));
    const Glyph& zh = f->glyph(U'中', 16, FontStyle::Normal);
    EXPECT_GT(zh.width, 8);
    EXPECT_GT(zh.height, 8);
    TextGenerator g;
    const float one = g.GetPreferredWidth("中", box(0, 0));
    // Two characters fit in 2.5 widths, so six make three lines. The start index 2 counts
    // characters; in UTF-8 bytes the second line would begin at 6.
    g.Populate("中文中文中文", box(one * 2.5f, 500));
    ASSERT_EQ(g.lineCount(), 3);
    EXPECT_EQ(g.lines()[1].startCharIdx, 2);
    EXPECT_GT(br(g, 0).x - tl(g, 0).x, 8);
    // Closing punctuation does not start a line.
    g.Populate("中文。中", box(one * 2.5f, 500));
    // The full stop is the third character and would overflow onto the second line. The break
    // moves back by one so that the character before it goes down too, leaving just index 0 on the
    // first line.
    EXPECT_EQ(g.lines()[1].startCharIdx, 1);
}

TEST(TextGenerator, VerticalTruncateDropsLinesThatDoNotFit) {
    const float lh = Font::Default()->metrics(16).lineHeight;
    TextGenerator g;
    // Two lines take 2 line heights of the 2.5 available, and a third would need 3. The line feed
    // that ends the second line is still counted, giving 4 characters and 16 vertices.
    g.Populate("a\nb\nc", box(100, lh * 2.5f));
    EXPECT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.characterCount(), 4); // "a\nb\n"
    EXPECT_EQ(g.vertexCount(), 16);
    TextGenerationSettings s = box(100, lh * 2.5f);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    g.Populate("a\nb\nc", s);
    EXPECT_EQ(g.lineCount(), 3);
}

// One anchor with the column and row it stands for, from which the expected offsets are computed.
struct AnchorCase {
    TextAnchor anchor;
    int col, row; // 0 left/upper, 1 centre/middle, 2 right/lower
};

TEST(TextGenerator, AlignmentPlacesTheTextInsideTheRectangle) {
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2},
    };
    const float W = 200, H = 100;
    for (const AnchorCase& c : cases) {
        TextGenerationSettings s = box(W, H);
        // A centred pivot makes the rectangle span -100..100 by -50..50, so the anchor is tested
        // apart from the pivot.
        s.pivot = {0.5f, 0.5f};
        s.textAnchor = c.anchor;
        TextGenerator g;
        g.Populate("xx", s);
        // The width runs from the first cursor to the end of the second character's advance,
        // because alignment works on advances and not on the drawn edges of the glyphs.
        const float lineW = g.characters()[1].cursorPos.x + g.characters()[1].charWidth - g.characters()[0].cursorPos.x;
        const float left = g.characters()[0].cursorPos.x;
        const float expectLeft = -W / 2 + (c.col == 0 ? 0 : c.col == 1 ? (W - lineW) / 2 : W - lineW);
        EXPECT_NEAR(left, expectLeft, 1) << static_cast<int>(c.anchor);
        const float top = g.lines()[0].topY, h = static_cast<float>(g.lines()[0].height);
        const float expectTop = H / 2 - (c.row == 0 ? 0 : c.row == 1 ? (H - h) / 2 : H - h);
        EXPECT_NEAR(top, expectTop, 1) << static_cast<int>(c.anchor);
    }
}

TEST(TextGenerator, ScaleFactorDrawsBiggerInPixelSpace) {
    TextGenerationSettings s = box(100, 50);
    TextGenerator a, b;
    a.Populate("M", s);
    // Only the scale changes while the extents stay at 100 by 50, so the doubled size must show up
    // directly in the vertex positions and line height.
    s.scaleFactor = 2;
    b.Populate("M", s);
    const float wa = br(a, 0).x - tl(a, 0).x, wb = br(b, 0).x - tl(b, 0).x;
    EXPECT_NEAR(wb, 2 * wa, 2);
    EXPECT_NEAR(b.lines()[0].height, 2 * a.lines()[0].height, 2);
}

TEST(TextGenerator, BestFitShrinksTheTextToTheRectangle) {
    TextGenerationSettings s = box(120, 40);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 4;
    s.resizeTextMaxSize = 60;
    TextGenerator g;
    g.Populate("a fairly long sentence to fit", s);
    EXPECT_LT(g.fontSizeUsedForBestFit(), 60);
    EXPECT_GE(g.fontSizeUsedForBestFit(), 4);
    // All 29 characters, spaces included, must remain; a size that is too large would lose lines
    // to vertical truncation.
    EXPECT_EQ(g.characterCount(), 29) << "nothing truncated";
    s.resizeTextMaxSize = 8;
    g.Populate("a", s);
    // A single letter would fit at a much larger size, so the maximum decides. The result is 8
    // although fontSize is 16.
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 8);
}

TEST(TextGenerator, ColourComesFromSettingsAndRichTags) {
    TextGenerationSettings s = box(300, 100);
    s.color = Color(0, 0, 1, 0.5f);
    TextGenerator g;
    g.Populate("a<color=red>b</color>c", s);
    ASSERT_EQ(g.characterCount(), 3);
    // Tags are not counted as characters, so a, b and c begin at vertices 0, 4 and 8. An alpha of
    // 0.5 becomes 127.5, rounded to 128, and the red tag changes the colour but keeps that alpha.
    EXPECT_EQ(g.verts()[0].color, (Color32{0, 0, 255, 128}));
    EXPECT_EQ(g.verts()[4].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(g.verts()[8].color, (Color32{0, 0, 255, 128}));
    // A size tag makes a bigger glyph and a taller line.
    g.Populate("a<size=40>a</size>", s);
    // The nominal ratio is 40 / 16 = 2.5; the lower bound of 1.8 allows for glyph rounding.
    EXPECT_GT(br(g, 1).x - tl(g, 1).x, 1.8f * (br(g, 0).x - tl(g, 0).x));
    EXPECT_GT(g.lines()[0].height, 40);
    // Rich text off: tags are text.
    s.richText = false;
    g.Populate("<b>x</b>", s);
    // Three characters for the opening tag, one for x and four for the closing tag.
    EXPECT_EQ(g.characterCount(), 8);
}
