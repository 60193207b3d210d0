// Mark geometry of TextEx and its TextMark overlay: boxes per line, cut-off text, hidden image
// placeholders, the quad filter, the overlay's life, underline colours, link clicks through an
// input timeline and inline images animated on the fixed clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/core/Time.h"
#include "widgets/MarkImg.h"
#include "widgets/TextEx.h"
#include "widgets/TextMark.h"

using Framework::Mark;
using Framework::TextEx;
using Framework::TextMark;

namespace {

class MarkGeometryTest : public UIEventTest {
protected:
    // Options go in before the text because setText parses at once with the rich text and
    // extension flags in force. The two frames afterwards let the mesh, the mark boxes and the
    // overlay catch up, so callers can read geometry as soon as this returns.
    TextEx* makeText(const std::string& value, kelp::Vector2 size, bool rich = false) {
        TextEx* t = add<TextEx>(canvasObject->transform(), {0, 0}, size, "Text");
        t->setFontSize(30);
        t->setSupportRichText(rich);
        t->setUseEx(true);
        t->setText(value);
        frames(2);
        return t;
    }
    static TextMark* overlay(TextEx* t) {
        kelp::Transform* child = t->transform()->Find("TextMark");
        return child ? child->quarl()->GetComponent<TextMark>() : nullptr;
    }
    // A table whose entry "anim" has three frames and "still" two, in a 12x4 atlas.
    static kelp::Ref<MarkImg> table() {
        // The frames are four pixels wide at x 0, 4 and 8, which fills the 12 wide atlas. The
        // first frame of "anim" is 4x2 while its others are 4x4, so a test can tell from the drawn
        // height that the frame's own proportions were used.
        nlohmann::json doc = {{"type", "MarkImg"},
                              {"m_mainTexture", "atlas.png"},
                              {"m_config",
                               {{{"m_name", "_"}, {"m_sprite", {{0, 0, 4, 4}}}},
                                {{"m_name", "anim"}, {"m_loop", true}, {"m_sprite", {{0, 0, 4, 2}, {4, 0, 4, 4}, {8, 0, 4, 4}}}},
                                {{"m_name", "still"}, {"m_sprite", {{0, 0, 4, 4}, {4, 0, 4, 4}}}}}}};
        std::string error;
        // The loader hands back a blank 12x4 texture whatever name it is asked for, so no image
        // file is needed.
        auto t = MarkImg::FromData("table", doc, [](std::string_view) { return kelp::makeRef<kelp::Texture>(12, 4); }, error);
        // EXPECT is used rather than ASSERT because a fatal assertion needs a function returning
        // void.
        EXPECT_TRUE(t) << error;
        return t;
    }
};

} // namespace

// At font size 30 the nine characters do not fit a width of 110, so the text breaks at the space
// and the single mark has to split into two boxes. y grows upwards: the first box shares its upper
// edge with the line's topY and lies above the second.
TEST_F(MarkGeometryTest, AWrappedLinkGetsOneBoxPerLine) {
    TextEx* t = makeText("<url href=\"t\">aaaa bbbb</url>", {110, 200});
    ASSERT_EQ(t->markList().size(), 1u);
    const auto& boxes = t->markList()[0]->bounds();
    ASSERT_EQ(boxes.size(), 2u);
    const auto& lines = t->cachedTextGenerator().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0].height, static_cast<float>(lines[0].height));
    EXPECT_FLOAT_EQ(boxes[1].height, static_cast<float>(lines[1].height));
    EXPECT_FLOAT_EQ(boxes[0].yMax(), lines[0].topY);
    EXPECT_GT(boxes[0].yMin(), boxes[1].yMin());
    EXPECT_GT(boxes[0].width, 30.f);
    EXPECT_GT(boxes[1].width, 30.f);
}

TEST_F(MarkGeometryTest, MarksCoverTheirOwnGlyphsWithCjkAndPairs) {
    // The box of "b" starts where the glyph of "b" starts, whatever precedes it.
    for (const char* prefix : {"", "中文", "\U0001F600\U0001F600", "<b> x </b>"}) {
        SCOPED_TRACE(prefix);
        for (bool rich : {false, true}) {
            TextEx* t = makeText(std::string(prefix) + "<u>b</u>c", {600, 100}, rich);
            ASSERT_EQ(t->markList().size(), 1u);
            ASSERT_EQ(t->markList()[0]->bounds().size(), 1u);
            const auto& v = t->mesh().vertices();
            // The glyph quad of "b" is the one whose left edge the box starts at, and "c" follows it.
            const float left = t->markList()[0]->bounds()[0].xMin(), right = t->markList()[0]->bounds()[0].xMax();
            int at = -1;
            // Vertices come four to a quad, with vertex 0 on the left edge and vertex 2 on the
            // right. The comparison is exact, so the box must carry the very coordinates of the
            // glyph's quad and not a recomputed value.
            for (size_t q = 0; q * 4 < v.size(); ++q)
                if (v[4 * q].position.x == left && v[4 * q + 2].position.x == right) at = static_cast<int>(q);
            ASSERT_GE(at, 0);
            // With at = 2 this reads vertices 12 and 14, the left and right edges of quad 3, and
            // asks that the quad be at least 0.01 wide. The trailing "c" in the text is what
            // provides that quad.
            EXPECT_LE(v[4 * at + 4].position.x + 0.01f, v[4 * at + 6].position.x) << "the next glyph is c";
            t->quarl()->destroyObject();
        }
    }
}

TEST_F(MarkGeometryTest, CutOffTextEndsBoxesAtTheLastGlyph) {
    // One line fits: the second mark starts on a line that is not generated.
    TextEx* t = makeText("<u>ab/ncd</u>/n<u>x</u>", {300, 40});
    // Marks come from parsing, not from layout, so both are listed although the second has nothing
    // drawn. The first spans "ab", a line break and "cd"; just the "ab" part lies on the generated
    // line and gets a box.
    ASSERT_EQ(t->markList().size(), 2u);
    EXPECT_EQ(t->markList()[0]->bounds().size(), 1u);
    EXPECT_TRUE(t->markList()[1]->bounds().empty());
}

TEST_F(MarkGeometryTest, ImagePlaceholderIsInvisible) {
    TextEx* t = makeText("a<img name=\"x\"></img>", {300, 100});
    const auto& v = t->mesh().vertices();
    // Two quads: vertices 0 to 3 belong to "a", 4 to 7 to the placeholder. The placeholder is
    // hidden by alpha 0 and not removed, because its quad still supplies the box in which the
    // image is placed.
    ASSERT_EQ(v.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(v[k].color.a, 255);
        EXPECT_EQ(v[4 + k].color.a, 0);
    }
    ASSERT_EQ(t->markList()[0]->bounds().size(), 1u);
    EXPECT_GT(t->markList()[0]->bounds()[0].width, 5.f);
}

TEST_F(MarkGeometryTest, QuadFilterDropsTheSpace) {
    TextEx* t = makeText("a b", {300, 100});
    // Three characters make three quads, the space included. With the filter on the space's quad
    // goes and 8 vertices remain.
    EXPECT_EQ(t->mesh().vertices().size(), 12u);
    t->setVertOptimize(true);
    frames(1);
    EXPECT_EQ(t->mesh().vertices().size(), 8u);
}

TEST_F(MarkGeometryTest, OverlayFollowsTheMarks) {
    TextEx* t = makeText("plain", {300, 100});
    EXPECT_EQ(t->transform()->Find("TextMark"), nullptr);
    t->setText("<u>marked</u>");
    frames(2);
    // The pointer is kept for the whole test: the overlay is switched off when the marks go and
    // switched on again when they return, so it must remain the same object throughout.
    TextMark* o = overlay(t);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->quarl()->activeSelf());
    EXPECT_EQ(o->rectTransform()->rect().size(), t->rectTransform()->rect().size());
    EXPECT_EQ(o->mesh().vertices().size(), 4u);  // one underline strip
    t->setText("plain again");
    frames(2);
    EXPECT_FALSE(o->quarl()->activeSelf());
    t->setText("<u>again</u>");
    frames(2);
    EXPECT_TRUE(o->quarl()->activeSelf());
    // Turning the extension off drops the marks even though the text was not set again, and the
    // overlay has to follow.
    t->setUseEx(false);
    frames(2);
    EXPECT_TRUE(t->markList().empty());
    EXPECT_FALSE(o->quarl()->activeSelf());
}

TEST_F(MarkGeometryTest, SameTextAgainKeepsItsUnderline) {
    TextEx* t = makeText("<u>same</u>", {300, 100});
    // The displayed string is "same" both times. A rebuild that ran just for a changed string
    // would leave the freshly parsed mark without a box.
    t->setText("<u>same</u>");
    frames(2);
    ASSERT_EQ(t->markList().size(), 1u);
    EXPECT_EQ(t->markList()[0]->bounds().size(), 1u);
}

TEST_F(MarkGeometryTest, UnderlineColourFromAttributeOrText) {
    TextEx* t = makeText("<u color=#ff0000>r</u> <u>w</u>", {300, 100});
    // The colour changes after parsing, so the mark without an attribute must follow the text's
    // current colour, while the red one keeps its own.
    t->setColor({0, 0, 1, 1});
    frames(2);
    ASSERT_EQ(t->markList().size(), 2u);
    EXPECT_EQ(kelp::Color32::from(t->markList()[0]->color()), (kelp::Color32{255, 0, 0, 255}));
    EXPECT_EQ(kelp::Color32::from(t->markList()[1]->color()), (kelp::Color32{0, 0, 255, 255}));
    const auto& v = overlay(t)->mesh().vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color, (kelp::Color32{255, 0, 0, 255}));
    // The strip runs from 1 unit above the line box's bottom to a tenth of its height.
    const kelp::Rect b = t->markList()[0]->bounds()[0];
    // For a box 30 high with its bottom at -15 the strip reaches from -14 up to -12. Vertex 0 is
    // on the upper edge and vertex 2 on the lower.
    EXPECT_FLOAT_EQ(v[0].position.y, b.yMin() + 0.1f * b.height);
    EXPECT_FLOAT_EQ(v[2].position.y, b.yMin() + 1);
}

TEST_F(MarkGeometryTest, ClickedLinksRaiseTheirTarget) {
    TextEx* t = makeText("<url href=\"one\">aaaa bbbb</url> <url>none</url> <url href=\"two\">cc</url>", {110, 300});
    std::vector<std::string> clicked;
    t->onHrefClick().AddListener({1, [&](std::string href) { clicked.push_back(href); }});
    // Boxes are relative to the text, which sits at the canvas centre, 640, 360 on the screen. A
    // box centred on (-10, 50) is therefore tapped at 630, 410.
    auto tap = [&](const Mark& m, size_t box) {
        const kelp::Vector2 c = m.bounds()[box].center();
        play("[{\"frame\": 0, \"type\": \"tap\", \"at\": [" + std::to_string(640 + c.x) + ", " + std::to_string(360 + c.y) + "]}]");
    };
    const auto& marks = t->markList();
    ASSERT_EQ(marks.size(), 3u);
    ASSERT_EQ(marks[0]->bounds().size(), 2u);
    tap(*marks[0], 0);
    tap(*marks[0], 1);
    // This link has no href, so its tap adds nothing: four taps leave three entries.
    tap(*marks[1], 0);
    tap(*marks[2], 0);
    EXPECT_EQ(clicked, (std::vector<std::string>{"one", "one", "two"}));
    // Relative to the text this is (-1, -160), just beyond the 300 high rectangle, which ends at
    // 150 from the centre.
    play(R"([{"frame": 0, "type": "tap", "at": [639, 200]}])");
    EXPECT_EQ(clicked.size(), 3u);
}

TEST_F(MarkGeometryTest, InlineImagesAnimateOnTheFixedClock) {
    // One frame now advances the clock by 10 ms, so the frame counts below are hundredths of a
    // second.
    kelp::Time::setFixedStepMode(0.01);
    TextEx* t = add<TextEx>(canvasObject->transform(), {0, 0}, {300, 100}, "Text");
    t->setFontSize(30);
    t->setSupportRichText(false);
    t->setUseEx(true);
    t->setMarkImg(table());
    t->setText("<img name=\"anim\"></img><img name=\"still\"></img><img name=\"missing\"></img>");
    frames(2);
    TextMark* o = overlay(t);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->imgList().size(), 3u);
    const Mark& anim = *o->imgList()[0];
    const Mark& still = *o->imgList()[1];
    // An unknown name keeps its place in the list with a null image, so list positions still match
    // the order of the marks.
    EXPECT_EQ(o->imgList()[2]->img, nullptr);
    // Two images drawn (the missing one draws nothing), the first as tall as its 4x2 frame makes it.
    ASSERT_EQ(o->mesh().vertices().size(), 8u);
    const kelp::Rect b = anim.bounds()[0];
    EXPECT_NEAR(o->mesh().vertices()[0].position.y - o->mesh().vertices()[3].position.y, b.width / 2, 1e-3);
    std::vector<int> seen;
    // 120 frames are 1.2 s. Only changes of the index are stored, which makes the expected
    // sequence independent of how long a frame is shown.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        if (seen.empty() || seen.back() != anim.imgIndex) seen.push_back(anim.imgIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // Without m_loop the sequence stops on its last frame, index 1 of two.
    EXPECT_EQ(still.imgIndex, 1);
    // The last frame stays its interval plus the loop interval: 0.55 s.
    t->setText("<img name=\"anim\"></img>");
    frames(2);
    int lastFrameFrames = 0;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        // Counting starts when index 2 appears and the loop ends once it is left, so one showing
        // is measured: 0.55 s is 55 frames, give or take two.
        if (o->imgList()[0]->imgIndex == 2) ++lastFrameFrames;
        else if (lastFrameFrames > 0) break;
    }
    EXPECT_NEAR(lastFrameFrames, 55, 2);
}
