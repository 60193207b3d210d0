// Camera shake (trauma decay, offsets from the noise, the same track on every fixed-step run),
// the board map's adaptation to its parent's height (and its "MapAdapterFinish" event), and
// Bezier lengths, points and placement as the chord sums give them.
#include "../lua_host/HostFixture.h"

#include <cmath>
#include <numbers>

#include "TestWorld.h"
#include "engine/core/Noise.h"
#include "engine/core/Time.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "input/BezierPath.h"
#include "input/MapEditor.h"
#include "input/ShakeTransform.h"

using kelp::Vector3;

namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

ShakeTransform* shaker() {
    auto q = kelp::Quarl::Create("Camera");
    q->transform()->setLocalPosition({0, 0, -10});
    return q->AddComponent<ShakeTransform>();
}

TEST(ShakeTransformTest, AShakeLastsTwoThirdsOfASecondAndOverwritesXAndY) {
    kelp::Time::setFixedStepMode(0.02);
    ShakeTransform* s = shaker();
    kelp::test::frames(1);
    s->ShakePosition();
    EXPECT_FLOAT_EQ(s->trauma, 1);
    s->InduceStress(-0.5f);
    s->ShakePosition(); // running: nothing
    EXPECT_FLOAT_EQ(s->trauma, 0.5f);
    s->trauma = 1;
    // 0.03 of trauma a frame: the 34th step reaches 0 (1 / 1.5 s = 33.3 frames).
    kelp::test::frames(33);
    EXPECT_TRUE(s->start);
    kelp::test::frames(1);
    EXPECT_FALSE(s->start);
    EXPECT_FLOAT_EQ(s->trauma, 0);
    EXPECT_FLOAT_EQ(s->transform()->localPosition().z, -10);

    // One step by hand: offsets scale with trauma squared, z stays.
    s->trauma = 0.5f;
    s->seed = 0.25f;
    s->ShakePositionOnce();
    const float t = static_cast<float>(kelp::Time::time()) * s->frequency;
    const float n0 = 2 * kelp::Noise::Perlin(0.25f, t) - 1, n1 = 2 * kelp::Noise::Perlin(1.25f, t) - 1;
    expectNear(s->transform()->localPosition(), {0.5f * n0 * 0.25f, 0.5f * n1 * 0.25f, -10});
    EXPECT_NEAR(s->trauma, 0.5f - 1.5f * 0.02f, 1e-6f);
}

std::vector<Vector3> shakeTrack() {
    kelp::Time::setFixedStepMode(0.02);
    ShakeTransform* s = shaker();
    kelp::test::frames(1);
    s->ShakePosition();
    std::vector<Vector3> track;
    for (int i = 0; i < 40; ++i) {
        kelp::test::frames(1);
        track.push_back(s->transform()->localPosition());
    }
    return track;
}

TEST(ShakeTransformTest, FixedStepRunsShakeTheSameWay) {
    const auto first = shakeTrack();
    kelp::test::restartWorld();
    EXPECT_EQ(shakeTrack(), first);
    EXPECT_NE(first.front(), (Vector3{0, 0, -10}));
}

class MapEditorTest : public HostFixture {
protected:
    // A ring of 4 x 3 cells of 100, gaps 10, under a parent `height` tall.
    MapEditor* ring(float height) {
        auto parent = kelp::Quarl::CreateUI("Board");
        parent->rectTransform()->setSizeDelta({800, height});
        auto q = kelp::Quarl::CreateUI("Map", parent->transform());
        for (int k = 1; k <= 10; ++k) kelp::Quarl::CreateUI("cell" + std::to_string(k), q->transform());
        auto* m = q->AddComponent<MapEditor>();
        m->m_cellY = 4;
        m->m_cellX = 3;
        m->m_cellH = m->m_cellW = 100;
        m->m_spaceY = m->m_spaceX = 10;
        m->m_preName = "cell";
        return m;
    }
    Vector3 cell(MapEditor* m, int k) { return m->transform()->Find("cell" + std::to_string(k))->localPosition(); }
};

TEST_F(MapEditorTest, StretchesTheColumnsFourLateUpdatesAfterItsFirstFrame) {
    script("Main", "events = {} function OnEvent(name) events[#events + 1] = name end");
    boot();
    MapEditor* m = ring(730);
    frames(3); // three late updates, the first in the first frame
    EXPECT_EQ(cell(m, 4), Vector3{});
    frames(1);
    // T = 430, H = 730: gap = (430 + 300 - 400) / 3 = 110, S = 400 + 330 - 100 = 630, W = 220.
    expectNear(cell(m, 1), {-110, -315, 0});
    expectNear(cell(m, 4), {-110, 315, 0});
    EXPECT_FLOAT_EQ(cell(m, 4).y - cell(m, 1).y + m->m_cellH, 730) << "the outer cells touch the parent's edges";
    expectNear(cell(m, 5), {0, 315, 0});    // the top row without its corners
    expectNear(cell(m, 6), {110, 315, 0});  // the right column downwards
    expectNear(cell(m, 9), {110, -315, 0});
    expectNear(cell(m, 10), {0, -315, 0});  // the bottom row
    EXPECT_EQ(global<kelp::lua::LuaTable>("events").length(), 1u);
    EXPECT_EQ(global<kelp::lua::LuaTable>("events").get<std::string>(1), "MapAdapterFinish");
    frames(5);
    EXPECT_EQ(global<kelp::lua::LuaTable>("events").length(), 1u) << "once per life";
}

TEST_F(MapEditorTest, AParentNoTallerThanTheColumnMovesNothing) {
    script("Main", "events = {} function OnEvent(name) events[#events + 1] = name end");
    boot();
    MapEditor* m = ring(430);
    frames(6);
    EXPECT_EQ(cell(m, 4), Vector3{});
    EXPECT_EQ(global<kelp::lua::LuaTable>("events").length(), 0u);
}

// The chord sum of a cubic from its Bernstein form, `steps` chords.
float chordSum(Vector3 p0, Vector3 c0, Vector3 c1, Vector3 p1, int steps) {
    auto at = [&](float t) {
        const float u = 1 - t;
        return p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + p1 * (t * t * t);
    };
    float sum = 0;
    for (int i = 1; i <= steps; ++i) sum += Vector3::Distance(at((i - 1) / float(steps)), at(i / float(steps)));
    return sum;
}

TEST(BezierTest, LengthsArePartsChordSumsAndPointsRunAtConstantSpeed) {
    const Vector3 a{0, 0}, b{0, 100}, c{100, 100}, d{100, 0};
    Bezier bz(a, b, c, d, 0.05f);
    EXPECT_EQ(bz.arcLengths.size(), 21u);
    EXPECT_NEAR(bz.length, chordSum(a, b, c, d, 20), 1e-3f);
    expectNear(bz.point(0), a);
    expectNear(bz.point(1), d, 1e-3f);
    expectNear(bz.point(0.5f), {50, 75}, 1e-2f); // symmetric: the middle of the length is the apex
    float last = -1;
    for (float u = 0; u <= 1.0001f; u += 0.1f) {
        EXPECT_GE(bz.map(u), last);
        last = bz.map(u);
    }
}

TEST(BezierTest, PathSharesLengthBetweenSegmentsAndPlacesAlongIt) {
    // Straight segments of lengths 1 and 3, each group: start, end-side control, start-side control, end.
    BezierPath path({{0, 0}, {2.f / 3, 0}, {1.f / 3, 0}, {1, 0}, {1, 0}, {3, 0}, {2, 0}, {4, 0}});
    EXPECT_NEAR(path.distance(), 4, 1e-4f);
    EXPECT_NEAR(path.lengthRatio[0], 0.25f, 1e-5f);
    expectNear(path.point(0), {0, 0});
    expectNear(path.point(0.25f), {1, 0});
    expectNear(path.point(1), {4, 0});
    expectNear(path.point(0.625f), {2.5f, 0});
    EXPECT_THROW(BezierPath({{0, 0}, {1, 1}}), std::invalid_argument);

    BezierPath up({{0, 0}, {0, 2}, {0, 1}, {0, 3}});
    auto q = kelp::Quarl::Create("Walker");
    up.place2d(q->transform(), 0.5f);
    expectNear(q->transform()->position(), {0, 1.5f});
    EXPECT_NEAR(q->transform()->eulerAngles().z, 90, 1e-2f);
    up.place(q->transform(), 0.5f);
    expectNear(q->transform()->rotation() * Vector3{0, 0, 1}, {0, 1, 0}, 1e-4f); // looking along the path
    EXPECT_THROW(up.placeLocal(q->transform(), 0.5f), std::invalid_argument);
    auto parent = kelp::Quarl::Create("Parent");
    parent->transform()->setPosition({5, 0, 0});
    q->transform()->SetParent(parent->transform(), false);
    up.placeLocal(q->transform(), 2); // clamped to the end
    expectNear(q->transform()->position(), {5, 3});
}

} // namespace
