#include "../support/UIFixture.h"

#include "engine/render/scene/LayerMask.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

using namespace kelp;

TEST_F(UITest, OverlayCanvasCoversTheScreenInPixels) {
    Canvas* c = overlayCanvas();
    auto* scaler = c->quarl()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};
    frames();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
    RectTransform* rt = c->rectTransform();
    EXPECT_EQ(rt->rect().size(), (Vector2{640, 360}));
    auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-3);
    EXPECT_NEAR(corners[0].y, 0, 1e-3);
    EXPECT_NEAR(corners[2].x, 1280, 1e-3);
    EXPECT_NEAR(corners[2].y, 720, 1e-3);

    Screen::SetResolution(1920, 1080);
    frames();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 3);
    EXPECT_NEAR(rt->GetWorldCorners()[2].x, 1920, 1e-3);
}

TEST(CanvasScaler, ScaleFactorByMode) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float blend;
        Vector2 screen;
        float expected;
    };
    using S = CanvasScaler::ScaleMode;
    using M = CanvasScaler::ScreenMatchMode;
    const Case cases[] = {
        {S::ConstantPixelSize, M::MatchWidthOrHeight, 0, {1280, 720}, 1.5f},     // the constant factor
        {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0, {1600, 600}, 2},       // width
        {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 1, {1600, 600}, 1},       // height
        {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0.5f, {1600, 600}, std::sqrt(2.f)},
        {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0.5f, {800, 1200}, std::sqrt(2.f)},
        {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0.5f, {800, 600}, 1},
        {S::ScaleWithScreenSize, M::MatchWidthOrHeight, 0, {1600, 600}, 2},
        {S::ScaleWithScreenSize, M::Expand, 0, {1600, 600}, 1},
        {S::ScaleWithScreenSize, M::Shrink, 0, {1600, 600}, 2},
    };
    // One scaler for every case: a factor kept from an earlier screen or blend must not leak.
    CanvasScaler s;
    for (const auto& c : cases) {
        s.uiScaleMode = c.mode;
        s.scaleFactor = 1.5f;
        s.referenceResolution = {800, 600};
        s.screenMatchMode = c.match;
        s.matchWidthOrHeight = c.blend;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-5) << static_cast<int>(c.match) << " " << c.blend;
    }
}

TEST_F(UITest, NestedCanvasSortsWithParentUnlessOverriding) {
    Canvas* root = overlayCanvas("Root");
    root->setSortingOrder(2000);
    Canvas* nested = overlayCanvas("Nested", root->transform());
    nested->setSortingOrder(5);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_EQ(nested->sortingCanvas(), root);
    nested->setOverrideSorting(true);
    EXPECT_EQ(nested->sortingCanvas(), nested);
    EXPECT_EQ(Canvas::allCanvases().size(), 2u);
    nested->quarl()->destroyObject();
    EXPECT_EQ(Canvas::allCanvases().size(), 1u);
}

TEST_F(UITest, DrawOrderFollowsHierarchyAndSkipsHiddenLayer) {
    Canvas* root = overlayCanvas();
    auto* a = add<Image>(root->transform(), {}, {10, 10}, "A");
    auto* b = add<Image>(a->transform(), {}, {10, 10}, "B");
    auto* hidden = add<Image>(root->transform(), {}, {10, 10}, "Hidden");
    hidden->quarl()->setLayer(LayerMask::NameToLayer("HIDE"));
    auto* c = add<Image>(root->transform(), {}, {10, 10}, "C");
    Canvas* inner = overlayCanvas("Inner", root->transform());
    auto* d = add<Image>(inner->transform(), {}, {10, 10}, "D");

    auto list = root->drawList();
    ASSERT_EQ(list.size(), 4u); // D draws inline: its canvas does not override sorting
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(list[2], c);
    EXPECT_EQ(list[3], d);
    EXPECT_EQ(c->depth(), 2);
    EXPECT_EQ(hidden->depth(), -1);
    EXPECT_EQ(d->canvas(), inner);
    EXPECT_EQ(root->graphicsInDrawOrder().size(), 3u);

    inner->setOverrideSorting(true);
    EXPECT_EQ(root->drawList().size(), 3u);
    EXPECT_EQ(inner->drawList().size(), 1u);
}

TEST(LayerMask, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("HIDE"), 31);
    EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "nope"}), 0x21u);
    EXPECT_FALSE(LayerMask::SetLayerName(5, "Mine"));
}

TEST(SortingLayer, OrderAndLookups) {
    int fx = SortingLayer::Add("Effects");
    EXPECT_EQ(SortingLayer::Add("Effects"), fx);
    EXPECT_EQ(SortingLayer::NameToID("Effects"), fx);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Effects"), 1);
    EXPECT_EQ(SortingLayer::NameToID("unknown"), 0);
    EXPECT_EQ(SortingLayer::IDToName(fx), "Effects");
}
