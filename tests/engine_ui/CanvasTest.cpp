/*
 * Checks how canvases get their size, scale and place from the screen, a camera or a scaler, and
 * how they sort, nest and list their graphics. Layout tests change an input, run frames() so that
 * the canvas is rebuilt, and then read the result. Hierarchy and sorting questions are asked
 * straight after the change, with no frame between, so those answers must be current at once. The
 * scaler's arithmetic and the layer name tables are tested without a scene. Expected pixel values
 * rest on a starting screen of 1280 by 720.
 */
#include "../support/UIFixture.h"

#include <functional>

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LayerMask.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

using namespace kelp;

TEST_F(UITest, OverlayCanvasCoversTheScreenInPixels) {
    Canvas* c = overlayCanvas();
    auto* scaler = c->quarl()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The screen is twice the reference on both axes, so the factor is 2 however width and height
    // are blended.
    scaler->referenceResolution = {640, 360};
    frames();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
    RectTransform* rt = c->rectTransform();
    // The rectangle is in canvas units and the world corners are in pixels: 640 * 2 = 1280. Corner
    // 0 is the bottom left and corner 2 the top right.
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

TEST_F(UITest, ScalerAddedOrDestroyedIsSeenByTheNextRebuild) {
    Canvas* c = overlayCanvas();
    frames();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1);
    auto* scaler = c->quarl()->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2;
    frames();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
    EXPECT_EQ(c->rectTransform()->rect().size(), (Vector2{640, 360}));
    // With the scaler gone, the canvas keeps the factor set on it by hand. A rebuild that still
    // used the scaler would put 2 back. At factor 4 the rectangle is 1280 / 4 by 720 / 4.
    scaler->destroyObject();
    c->setScaleFactor(4);
    frames();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 4);
    EXPECT_EQ(c->rectTransform()->rect().size(), (Vector2{320, 180}));
}

// A canvas placed frame after frame sits where a canvas placed once with the same camera does,
// whatever changed in between.
TEST_F(UITest, CameraCanvasFollowsEveryChangeOfItsInputs) {
    auto camera = [](const char* name) {
        auto q = Quarl::Create(name);
        q->transform()->setPosition({0, 0, -10});
        return q->AddComponent<Camera>();
    };
    Camera* cam = camera("Cam");
    Camera* other = camera("Other");
    auto cameraCanvas = [&](const char* name) {
        Canvas* c = overlayCanvas(name);
        c->setRenderMode(RenderMode::ScreenSpaceCamera);
        c->setWorldCamera(cam);
        c->setPlaneDistance(5);
        return c;
    };
    // This one canvas lives through the whole table, so anything it fails to recompute after a
    // change stays visible in the comparison.
    Canvas* placed = cameraCanvas("Placed");
    frames();
    // The changes pile up and their order matters: the field of view counts because the row before
    // switched to perspective, and the overlay row comes last because the camera no longer places
    // the canvas after it.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"viewport", [&] { cam->setRect({0.25f, 0, 0.5f, 1}); }},
        {"orthographic size", [&] { cam->setOrthographicSize(8); }},
        {"perspective", [&] { cam->setOrthographic(false); }},
        {"field of view", [&] { cam->setFieldOfView(40); }},
        {"screen size", [] { Screen::SetResolution(800, 600); }},
        {"camera moved", [&] { cam->transform()->setPosition({3, 1, -20}); }},
        {"camera turned", [&] { cam->transform()->setLocalEulerAngles({0, 30, 0}); }},
        {"camera's parent moved", [&] {
             // The camera joins the rig first and the rig moves afterwards, so the camera's world
             // position changes while its own local position is left alone.
             auto rig = Quarl::Create("Rig");
             cam->transform()->SetParent(rig->transform());
             rig->transform()->setPosition({-4, 2, 0});
         }},
        {"plane distance", [&] { placed->setPlaneDistance(9); }},
        {"scale factor", [&] { placed->setScaleFactor(1.5f); }},
        {"canvas rectangle edited", [&] { placed->rectTransform()->setSizeDelta({10, 10}); }},
        {"canvas moved", [&] { placed->rectTransform()->setPosition({1, 2, 3}); }},
        {"other camera", [&] { placed->setWorldCamera(other); }},
        {"overlay", [&] { placed->setRenderMode(RenderMode::ScreenSpaceOverlay); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.apply();
        Canvas* fresh = cameraCanvas("Fresh");
        // The fresh canvas copies the inputs of the placed one but none of its computed state, so
        // the edits to the canvas's own rectangle and position are left out. Equality after the
        // frame shows that those edits were overwritten by the placement.
        fresh->setRenderMode(placed->renderMode());
        fresh->setWorldCamera(placed->worldCamera());
        fresh->setPlaneDistance(placed->planeDistance());
        fresh->setScaleFactor(placed->scaleFactor());
        frames();
        const RectTransform *a = placed->rectTransform(), *b = fresh->rectTransform();
        // Both canvases go through the same arithmetic with the same inputs, so the results are
        // compared exactly.
        EXPECT_EQ(a->sizeDelta(), b->sizeDelta());
        EXPECT_EQ(a->localScale(), b->localScale());
        EXPECT_EQ(a->position(), b->position());
        EXPECT_EQ(a->rotation(), b->rotation());
        fresh->quarl()->destroyObject();
    }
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
    // The screen {1600, 600} is 2 times the reference width and 1 times its height. A blend of 0
    // takes the width, 1 takes the height, and 0.5 gives the geometric mean, sqrt(2 * 1). Expand
    // takes the smaller ratio and Shrink the larger.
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
        // The constant factor is set for the scaling modes too, where it must not affect the
        // result: those rows expect 1, 2 or sqrt(2), with no 1.5 in them.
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
    // This order stays without effect until the override is set, since the nested canvas sorts as
    // its root does. Being a root canvas is a matter of hierarchy alone.
    nested->setSortingOrder(5);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_EQ(nested->sortingCanvas(), root);
    nested->setOverrideSorting(true);
    EXPECT_EQ(nested->sortingCanvas(), nested);
    EXPECT_EQ(Canvas::allCanvases().size(), 2u);
    nested->quarl()->destroyObject();
    // The destroyed canvas leaves the list at once, without a frame.
    EXPECT_EQ(Canvas::allCanvases().size(), 1u);
}

// Outer (canvas) > Middle (image) > Inner (canvas), and Other (canvas): each change, made after
// Inner found its parent canvas and the image its canvas, is seen by the next question.
TEST_F(UITest, ParentCanvasFollowsEveryChangeOfTheHierarchy) {
    struct Scene {
        Canvas *outer, *inner, *other;
        Transform* middle;
    };
    struct Seen {
        Canvas* innerParent;
        Canvas* imageCanvas;
    };
    // Each change returns the answers expected after it. Unlike the camera table above, every row
    // gets a new scene, so the rows do not depend on each other.
    const struct {
        const char* change;
        std::function<Seen(Scene&)> apply;   // what Inner and the image see after the change
    } changes[] = {
        {"Inner reparented", [](Scene& s) {
             s.inner->transform()->SetParent(s.other->transform());
             return Seen{s.other, s.outer};
         }},
        {"Inner made a root", [](Scene& s) {
             s.inner->transform()->SetParent(nullptr);
             return Seen{nullptr, s.outer};
         }},
        {"Middle reparented", [](Scene& s) {
             s.middle->SetParent(s.other->transform());
             return Seen{s.other, s.other};
         }},
        {"canvas added to Middle", [](Scene& s) {
             // A canvas on the image's own object counts as the image's canvas, and it is also the
             // nearest one above Inner.
             Canvas* added = s.middle->quarl()->AddComponent<Canvas>();
             return Seen{added, added};
         }},
        {"Outer disabled", [](Scene& s) {
             // A disabled canvas is passed over in the search, and as nothing lies above Outer,
             // both lookups end with null.
             s.outer->setEnabled(false);
             return Seen{nullptr, nullptr};
         }},
        {"Outer enabled again", [](Scene& s) {
             s.outer->setEnabled(false);
             // Asking while Outer is off makes Inner and the image settle on having no canvas.
             // Enabling Outer must then replace an answer already given, not just leave the first
             // one standing.
             EXPECT_TRUE(s.inner->isRootCanvas());
             EXPECT_EQ(s.middle->quarl()->GetComponent<Graphic>()->canvas(), nullptr);
             s.outer->setEnabled(true);
             return Seen{s.outer, s.outer};
         }},
        {"Outer's canvas destroyed", [](Scene& s) {
             // This destroys the Canvas component and not its object, so Middle and Inner stay in
             // place under an object without a canvas.
             s.outer->destroyObject();
             return Seen{nullptr, nullptr};
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        Scene s;
        s.outer = overlayCanvas("Outer");
        s.middle = image("Middle", s.outer->transform(), {}, {10, 10})->transform();
        s.inner = overlayCanvas("Inner", s.middle);
        s.other = overlayCanvas("Other");
        // The references keep the objects valid for the isAlive check in the cleanup. Destroying
        // one object can take a later one with it, such as Inner under Outer.
        const Ref<Quarl> made[] = {Ref<Quarl>(s.outer->quarl()), Ref<Quarl>(s.inner->quarl()), Ref<Quarl>(s.other->quarl())};
        Graphic* graphic = s.middle->quarl()->GetComponent<Graphic>();
        // These questions come before the change on purpose: they make both objects find an answer
        // that the change then has to invalidate.
        ASSERT_EQ(s.inner->parentCanvas(), s.outer);
        ASSERT_EQ(graphic->canvas(), s.outer);
        const Seen expected = c.apply(s);
        EXPECT_EQ(s.inner->parentCanvas(), expected.innerParent);
        EXPECT_EQ(s.inner->isRootCanvas(), expected.innerParent == nullptr);
        // A canvas without a parent is its own root. With a canvas added to Middle, the root is
        // still Outer, two canvases up.
        EXPECT_EQ(s.inner->rootCanvas(), expected.innerParent ? expected.innerParent->rootCanvas() : s.inner);
        EXPECT_EQ(graphic->canvas(), expected.imageCanvas);
        for (const Ref<Quarl>& q : made)
            if (isAlive(q)) q->destroyObject();
    }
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
    // The order is depth first, parent before child: A is 0, B is 1. The hidden image takes no
    // number, so C gets 2 and not 3.
    EXPECT_EQ(c->depth(), 2);
    EXPECT_EQ(hidden->depth(), -1);
    EXPECT_EQ(d->canvas(), inner);
    // D is missing here although drawList includes it: this list holds the canvas's own graphics,
    // without those of nested canvases.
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
    // Default is bit 0 and UI is bit 5, so the mask is 1 + 32 = 0x21. The unknown name adds no
    // bit, although looking it up alone gives -1.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "nope"}), 0x21u);
    EXPECT_FALSE(LayerMask::SetLayerName(5, "Mine"));
}

TEST(SortingLayer, OrderAndLookups) {
    int fx = SortingLayer::Add("Effects");
    // Adding an existing name returns its id and makes no second layer.
    EXPECT_EQ(SortingLayer::Add("Effects"), fx);
    EXPECT_EQ(SortingLayer::NameToID("Effects"), fx);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Effects"), 1);
    // An unknown sorting layer gives id 0, where an unknown LayerMask name gives -1.
    EXPECT_EQ(SortingLayer::NameToID("unknown"), 0);
    EXPECT_EQ(SortingLayer::IDToName(fx), "Effects");
}
