// The endless strip, the sprite sequence, glyph spacing, the empty graphic and the image widgets'
// paths, alpha and polygon hit area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/render/scene/PolygonCollider.h"
#include "engine/ui/controls/Button.h"
#include "widgets/EmptyGraphic.h"
#include "widgets/ImageEx.h"
#include "widgets/LoopTiled.h"
#include "widgets/TextSpacing.h"
#include "widgets/UISpriteAnimation.h"

using Framework::ImageEx;
using Framework::LoopTiled;
using kelp::Vector2;

namespace {

class OtherWidgetsTest : public UIEventTest {
protected:
    // A strip 100 high of three tiles 100 high, inactive until `start`.
    LoopTiled* makeStrip(Vector2 speed) {
        // The object stays inactive while the component is added and its tiles, speed and callback
        // are filled in. Activating it last means the strip first runs with its settings complete.
        auto q = rect("Strip", canvasObject->transform(), {0, 0}, {100, 100});
        q->SetActive(false);
        auto* strip = q->AddComponent<LoopTiled>();
        // The tiles start on top of one another at the origin; stacking them is left to the strip.
        for (int i = 0; i < 3; ++i) strip->m_tileds.emplace_back(add<ImageEx>(q->transform(), {0, 0}, {100, 100}, "Tile"));
        strip->m_speed = speed;
        strip->m_onItemUpdate.fn = [this](kelp::Quarl*, int n) { numbers.push_back(n); };
        q->SetActive(true);
        return strip;
    }
    // Collects the numbers from every strip a test makes, so it has to be cleared before a second
    // strip is built.
    std::vector<int> numbers;
};

TEST_F(OtherWidgetsTest, StripMovingDownRecyclesTilesOnTopAndOtherDirectionsOnlyMove) {
    LoopTiled* strip = makeStrip({0, -100});
    frames(1);
    // The first frame lays the tiles out at y 0, 100 and 200 and reports them once each.
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(strip->m_tileds[0]->rectTransform()->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(strip->m_tileds[2]->rectTransform()->anchoredPosition().y, 200);
    strip->PlayFalse();
    frames(51);  // one second of real time on the fixed clock after the first move
    EXPECT_NEAR(strip->quarl()->rectTransform()->anchoredPosition().y, -100, 1e-3);
    // Tile 0's top (0 + 50) came down to the strip's first bottom edge (-50): moved on top as 3.
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3}));
    // The recycled tile moves from the front of m_tileds to its back, so the list stays ordered
    // from bottom to top. Its place is one tile height above the former top: 200 + 100.
    EXPECT_EQ(strip->m_tileds.back()->quarl()->name(), "3");
    EXPECT_FLOAT_EQ(strip->m_tileds.back()->rectTransform()->anchoredPosition().y, 300);
    strip->Pause();
    frames(10);
    EXPECT_NEAR(strip->quarl()->rectTransform()->anchoredPosition().y, -100, 1e-3);

    numbers.clear();
    // The first strip is paused by now and reports nothing more, so the numbers below come from
    // this one.
    LoopTiled* up = makeStrip({0, 100});
    frames(1);
    up->PlayTrue();
    // Of 201 frames 200 move the strip, by 100 * 0.02 = 2 units each, which gives 400. PlayTrue
    // lays the tiles out again, which accounts for the second 0, 1, 2; PlayFalse above did not.
    frames(201);
    EXPECT_NEAR(up->quarl()->rectTransform()->anchoredPosition().y, 400, 1e-2);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 0, 1, 2})) << "laid out twice, never recycled";
}

TEST_F(OtherWidgetsTest, SpriteSequenceShowsEachFrameForItsTimeThenEnds) {
    auto texture = kelp::makeRef<kelp::Texture>(4, 4);
    std::vector<kelp::Ref<kelp::Sprite>> sprites;
    for (int i = 0; i < 3; ++i) sprites.push_back(kelp::makeRef<kelp::Sprite>(texture, kelp::Rect{0, 0, 4, 4}));
    auto* image = add<kelp::Image>(canvasObject->transform(), {0, 0}, {10, 10}, "Image");
    auto* anim = image->quarl()->AddComponent<UISpriteAnimation>();
    anim->m_image = image;
    anim->m_snap = false;
    anim->m_sprites = sprites;
    int ended = 0;
    anim->Play([&] { ++ended; });
    std::vector<int> shown;
    // The limit of 40 keeps the loop finite if the sequence should never end; normally the object
    // turning inactive stops it.
    for (int f = 0; f < 40 && image->quarl()->activeSelf(); ++f) {
        // The sample is taken before the frame runs, so the first entry is the sprite that Play
        // itself has set. Anything other than the first two sprites counts as 2.
        shown.push_back(image->sprite() == sprites[0].get() ? 0 : image->sprite() == sprites[1].get() ? 1 : 2);
        frames(1);
    }
    // 0.2 s a frame at 0.02 s per update: 11 updates each (the step needs more than 0.2 s).
    ASSERT_GE(shown.size(), 30u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), 11);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), 10);
    // At the end the component deactivates the image's object and calls the callback passed to
    // Play once.
    EXPECT_FALSE(image->quarl()->activeSelf());
    EXPECT_EQ(ended, 1);
    // One frame: never advances.
    anim->m_sprites = {sprites[0]};
    // Play starts the sequence again after it has ended and accepts an empty callback. The 30
    // frames are 0.6 s, three times a sprite's showing time, yet index 0 must remain.
    anim->Play({});
    frames(30);
    EXPECT_TRUE(anim->active());
    EXPECT_EQ(anim->current(), 0);
}

TEST_F(OtherWidgetsTest, TextSpacingMovesGlyphsByTheirPlaceInTheLine) {
    // The image merely carries the component; ModifyMesh is called directly on a buffer built by
    // hand.
    auto* text = add<kelp::Image>(canvasObject->transform(), {0, 0}, {10, 10}, "Text");
    auto* spacing = text->quarl()->AddComponent<TextSpacing>();
    spacing->spacing_x = 5;
    spacing->spacing_y = 3;
    // "ab" on line 1 at x 0 and 20, "c" on line 2 at x 0.
    kelp::VertexBuffer vh;
    // The quads share y 0, so the jump of x from 20 back to 0 is the one sign that a new line
    // begins.
    for (float x : {0.f, 20.f, 0.f}) vh.AddRectQuad({x, 0, 10, 10}, {0, 0, 1, 1}, {255, 255, 255, 255});
    spacing->ModifyMesh(vh);
    std::vector<kelp::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // The stream holds two triangles, six vertices, for a quad: 3 * 6 = 18. Quad k therefore
    // starts at 6 * k, which gives the indices 0, 6 and 12 below.
    ASSERT_EQ(stream.size(), 18u);
    EXPECT_FLOAT_EQ(stream[0].position.x, 0);
    // 20 + 1 * 5: the shift is the spacing times the number of glyphs before it in its line.
    EXPECT_FLOAT_EQ(stream[6].position.x, 25) << "b: one glyph before it";
    EXPECT_FLOAT_EQ(stream[12].position.x, 0) << "c starts line 2";
    EXPECT_FLOAT_EQ(stream[12].position.y, stream[0].position.y - 3);
}

TEST_F(OtherWidgetsTest, EmptyGraphicDrawsNothingAndCatchesClicks) {
    auto* g = add<Framework::EmptyGraphic>(canvasObject->transform(), {0, 0}, {200, 200}, "Empty");
    auto* button = g->quarl()->AddComponent<kelp::Button>();
    int clicks = 0;
    button->onClick().AddListener({1, [&] { ++clicks; }});
    frames(1);
    // Without a single vertex the graphic must still be hit by the tap, which then reaches the
    // button on the same object.
    EXPECT_EQ(g->mesh().vertices().size(), 0u);
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Empty"}])");
    EXPECT_EQ(clicks, 1);
}

TEST_F(OtherWidgetsTest, ImagePathsCompareLowerCasedAndAlphaKeepsTheColour) {
    auto* image = add<ImageEx>(canvasObject->transform(), {0, 0}, {10, 10}, "Image");
    image->SetSprite("Icon/A", false);
    // The path is stored in lower case, so "Icon/A" and "icon/a" denote the same image.
    EXPECT_EQ(image->res(), "icon/a");
    image->SetSprite("icon/a", true);
    EXPECT_EQ(image->res(), "icon/a");
    image->setColor({1, 0, 0, 1});
    image->SetAlpha(0.5f);
    EXPECT_EQ(image->color(), (kelp::Color{1, 0, 0, 0.5f}));
    image->SetColorHtml("#00FF00");
    // A colour given without alpha is opaque: the 0.5 set before is replaced by 1.
    EXPECT_EQ(image->color(), (kelp::Color{0, 1, 0, 1}));
    image->SetColorHtml("not a colour");
    // A string that cannot be parsed leaves the colour as it was.
    EXPECT_EQ(image->color(), (kelp::Color{0, 1, 0, 1}));
}

TEST_F(OtherWidgetsTest, ClicksOutsideAnImagesPolygonPassToWhatLiesBehind) {
    auto behind = image("Behind", canvasObject->transform(), {0, 0}, {400, 400});
    auto* back = behind->AddComponent<kelp::Button>();
    // Created after "Behind" under the same parent, so it lies in front and gets the first chance
    // at a tap.
    auto q = rect("Shape", canvasObject->transform(), {0, 0}, {200, 200});
    auto* polygon = q->AddComponent<kelp::PolygonCollider>();
    // A triangle over the left half of the square.
    polygon->points = {{-100, -100}, {0, -100}, {-100, 100}};
    q->AddComponent<ImageEx>();
    auto* front = q->AddComponent<kelp::Button>();
    int frontClicks = 0, backClicks = 0;
    front->onClick().AddListener({1, [&] { ++frontClicks; }});
    back->onClick().AddListener({1, [&] { ++backClicks; }});
    frames(1);
    // Relative to the centre this is (-80, -60). At y -60 the slanted edge is at x -20, so the
    // point is inside the triangle.
    play(R"([{"frame": 0, "type": "tap", "at": [560, 300]}])");
    EXPECT_EQ(frontClicks, 1) << "inside the triangle";
    // Here the point is (80, 60): within the 200 wide square but right of the triangle, so the tap
    // must fall through to the 400 wide image behind.
    play(R"([{"frame": 0, "type": "tap", "at": [720, 420]}])");
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1) << "outside it, inside the image's rectangle";
}

} // namespace
