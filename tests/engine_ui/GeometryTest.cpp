/*
 * Checks the mappings between world, screen, viewport and rectangle positions that rendering and
 * hit tests rely on. Cameras are tested first, in orthographic and perspective mode, then with
 * their version counter and listing order. Rectangle tests then ask the same screen points of one
 * canvas as an overlay and through a camera, and a polygon is tested under offset, scale and
 * position. Screen points count pixels from the bottom left, and their z is the distance from the
 * camera.
 */
#include "../support/UIFixture.h"

#include <functional>

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/PolygonCollider.h"
#include "engine/ui/RectTransformUtility.h"

using namespace kelp;

namespace {

void expectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

TEST_F(UITest, CameraConversionsRoundTrip) {
    auto q = Quarl::Create("Cam");
    q->transform()->setPosition({0, 0, -10});
    auto* cam = q->AddComponent<Camera>();
    EXPECT_EQ(cam->pixelWidth(), 1280);
    EXPECT_EQ(cam->pixelHeight(), 720);

    // Orthographic, size 5: the view spans y -5..5 and x -5*16/9..5*16/9.
    expectNear(cam->WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    // The half height 5 covers 360 pixels, so one unit is 72 pixels and y = 5 is 360 + 5 * 72 =
    // 720. The z of 10 is the distance from the camera at -10.
    expectNear(cam->WorldToScreenPoint({0, 5, 0}), {640, 720, 10});
    expectNear(cam->WorldToViewportPoint({-5 * 16.f / 9, -5, 0}), {0, 0, 10});
    expectNear(cam->ScreenToWorldPoint({1280, 720, 10}), {5 * 16.f / 9, 5, 0});
    Ray r = cam->ScreenPointToRay({640, 720});
    // Orthographic rays are parallel: the pixel moves the origin up to y = 5 and leaves the
    // direction alone.
    expectNear(r.direction, {0, 0, 1});
    EXPECT_NEAR(r.origin.y, 5, 1e-3);

    cam->setOrthographic(false);
    cam->setFieldOfView(90); // half height at distance z is z
    expectNear(cam->WorldToScreenPoint({0, 10, 0}), {640, 720, 10});
    // At distance 10 the half height is 10, so y = 5 is half way up: 360 + 360 / 2 = 540.
    expectNear(cam->WorldToScreenPoint({0, 5, 0}), {640, 540, 10});
    const Vector3 points[] = {{1, 2, 3}, {-4, 0.5f, 20}, {0, 0, 1}};
    // The way back works because z carries the distance along; x and y alone would fix just a ray.
    for (Vector3 p : points) expectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
    Ray pr = cam->ScreenPointToRay({640, 720});
    expectNear(pr.direction, Vector3{0, 1, 1}.normalized());

    cam->setRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->pixelWidth(), 640);
    // Viewport coordinates are relative to the camera's own rectangle, whose left edge is at 0.5 *
    // 1280 = 640.
    expectNear(cam->ViewportToScreenPoint({0, 0, 1}), {640, 0, 1});
}

TEST_F(UITest, CameraVersionMovesWithEveryChangeOfProjectionOrViewport) {
    auto* cam = Quarl::Create("Cam")->AddComponent<Camera>();
    // The rows share one camera. A row named "same" repeats the value of an earlier row, so
    // reordering them would change what counts as a change.
    const struct {
        const char* change;
        bool changes;
        std::function<void()> apply;
    } cases[] = {
        {"orthographic size", true, [&] { cam->setOrthographicSize(7); }},
        {"same orthographic size", false, [&] { cam->setOrthographicSize(7); }},
        {"perspective", true, [&] { cam->setOrthographic(false); }},
        {"field of view", true, [&] { cam->setFieldOfView(30); }},
        {"viewport", true, [&] { cam->setRect({0, 0, 0.5f, 1}); }},
        {"same viewport", false, [&] { cam->setRect({0, 0, 0.5f, 1}); }},
        {"depth", false, [&] { cam->depth = 4; }},
    };
    for (const auto& c : cases) {
        const uint64_t before = cam->version();
        c.apply();
        EXPECT_EQ(cam->version() != before, c.changes) << c.change;
    }
    // A camera made later never starts at a version an earlier one had.
    const uint64_t last = cam->version();
    cam->quarl()->destroyObject();
    // Versions grow across cameras, so a version remembered from a destroyed camera cannot match
    // its replacement.
    EXPECT_GT(Quarl::Create("Next")->AddComponent<Camera>()->version(), last);
}

TEST_F(UITest, CamerasAreListedInDepthOrder) {
    auto* a = Quarl::Create("A")->AddComponent<Camera>();
    auto* b = Quarl::Create("B")->AddComponent<Camera>();
    a->depth = 3;
    b->depth = -1;
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    // The lowest depth comes first, so B at -1 is listed before A although it was created later.
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(Camera::main(), nullptr);
    a->quarl()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    EXPECT_TRUE(a->cullsLayer(31));
    EXPECT_FALSE(a->cullsLayer(5));
}

TEST_F(UITest, RectangleContainsScreenPointWithAndWithoutCamera) {
    Canvas* root = overlayCanvas();
    frames();
    auto rt = Quarl::CreateUI("R", root->transform())->rectTransform();
    rt->setSizeDelta({100, 50});
    rt->setAnchoredPosition({-340, -160}); // centre at (300, 200) on screen
    struct Case { Vector2 p; bool inside; };
    // Points exactly on an edge or corner count as inside: x runs from 250 to 350 with both ends
    // included, and 351 is out.
    const Case cases[] = {{{300, 200}, true}, {{250, 175}, true}, {{350, 225}, true}, {{351, 200}, false}, {{300, 170}, false}};
    for (const auto& c : cases) EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, c.p), c.inside) << c.p.x << "," << c.p.y;
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {310, 190}, nullptr, local));
    // Local points are measured from the rectangle's pivot, here its centre: 310 - 300 = 10 and
    // 190 - 200 = -10.
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, -10, 1e-3);
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, {0, 0}));

    // The same canvas seen through a camera.
    auto camObj = Quarl::Create("Cam");
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    root->setRenderMode(RenderMode::ScreenSpaceCamera);
    root->setWorldCamera(cam);
    root->setPlaneDistance(5);
    frames();
    // The canvas fills the camera's view, so the rectangle covers the same pixels as before and
    // the answers must not change.
    for (const auto& c : cases) EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, c.p, cam), c.inside) << c.p.x;
    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, {640, 360}, cam, world));
    // The canvas plane lies 5 in front of the camera at z = -10, so the screen centre meets it at
    // z = -5.
    expectNear(world, {0, 0, -5});
    EXPECT_EQ(root->eventCamera(), cam);
    Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, rt->position());
    EXPECT_NEAR(s.x, 300, 1e-2);
    EXPECT_NEAR(s.y, 200, 1e-2);
}

TEST_F(UITest, PolygonColliderOverlapPoint) {
    auto q = Quarl::Create("Poly");
    q->transform()->setPosition({100, 100, 0});
    q->transform()->setLocalScale({2, 2, 1});
    auto* poly = q->AddComponent<PolygonCollider>();
    poly->points = {{0, 0}, {10, 0}, {0, 10}}; // right triangle
    poly->offset = {1, 1};
    // World to local takes off the position, divides by the scale and then takes off the offset:
    // (104 - 100) / 2 - 1 = 1. For 118 that gives 8, and 8 + 8 is beyond the hypotenuse, where x +
    // y = 10.
    EXPECT_TRUE(poly->OverlapPoint(Vector2{104, 104}));  // local (1, 1) after offset
    EXPECT_FALSE(poly->OverlapPoint(Vector2{100, 100})); // local (-1, -1)
    EXPECT_FALSE(poly->OverlapPoint(Vector2{118, 118})); // beyond the hypotenuse
    poly->setEnabled(false);
    EXPECT_FALSE(poly->OverlapPoint(Vector2{104, 104}));
    poly->setEnabled(true);
    // Two points enclose no area, so the same position now misses.
    poly->points.resize(2);
    EXPECT_FALSE(poly->OverlapPoint(Vector2{104, 104}));
}
