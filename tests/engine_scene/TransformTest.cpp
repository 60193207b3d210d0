/*
 * Checks how scene objects are placed and ordered, first with plain transforms and then with
 * anchored rectangles. The tests build small parent and child trees through Quarl, change one
 * level and read world and local values back from the other. The rect cases come from a table and
 * run against a 200 by 100 parent. The last test applies an ordered list of changes and watches a
 * shared structure counter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SceneFixture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"

using namespace kelp;

namespace {
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
} // namespace

using TransformTest = SceneTest;

TEST_F(TransformTest, WorldPlacementFollowsParents) {
    auto a = Quarl::Create("a");
    auto b = Quarl::Create("b", a->transform());
    a->transform()->setLocalPosition({10, 0, 0});
    a->transform()->setLocalScale({2, 2, 2});
    a->transform()->setLocalEulerAngles({0, 0, 90});
    b->transform()->setLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns
    // to (0, 2, 0) and moves by 10 to (10, 2, 0).
    expectNear(b->transform()->position(), {10, 2, 0});
    expectNear(b->transform()->lossyScale(), {2, 2, 2});
    b->transform()->setPosition({0, 0, 0});
    // The world setter runs those steps backwards: (-10, 0, 0) turned by -90 degrees is (0, 10,
    // 0), and halved it is (0, 5, 0).
    expectNear(b->transform()->localPosition(), {0, 5, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalPlacement) {
    auto p = Quarl::Create("p");
    p->transform()->setLocalPosition({5, 5, 0});
    auto c = Quarl::Create("c");
    c->transform()->setLocalPosition({1, 1, 0});
    // With true the world point stays and the local one is recomputed, 1 - 5 = -4. With false, as
    // for d below, the local point stays and the world one becomes 5 + 1 = 6.
    c->transform()->SetParent(p->transform(), true);
    expectNear(c->transform()->position(), {1, 1, 0});
    expectNear(c->transform()->localPosition(), {-4, -4, 0});

    auto d = Quarl::Create("d");
    d->transform()->setLocalPosition({1, 1, 0});
    d->transform()->SetParent(p->transform(), false);
    expectNear(d->transform()->localPosition(), {1, 1, 0});
    expectNear(d->transform()->position(), {6, 6, 0});
    EXPECT_EQ(Runtime::instance().roots().size(), 1u);
}

TEST_F(TransformTest, RefusesCyclesAndKeepsSiblingOrder) {
    auto a = Quarl::Create("a");
    auto b = Quarl::Create("b", a->transform());
    auto c = Quarl::Create("c", a->transform());
    // b is already a child of a, so this would close a loop; the call must leave a as a root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetChild(0), c->transform());
    EXPECT_EQ(a->transform()->Find("b"), b->transform());
    EXPECT_EQ(b->transform()->path(), "a/b");
    EXPECT_EQ(Quarl::Find("a/c"), c.get());
}

TEST_F(TransformTest, ActiveInHierarchyFollowsAncestors) {
    auto a = Quarl::Create("a");
    auto b = Quarl::Create("b", a->transform());
    a->SetActive(false);
    // A parent's state does not touch the child's own flag. Only the combined state changes, and
    // lookup by name goes by that one.
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(Quarl::Find("b"), nullptr);
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
}

// One anchoring with its results: expectRect is x, y, width and height measured from the child's
// pivot, expectLocal is that pivot seen from the parent's.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectRect;
    Vector3 expectLocal;
};

class RectTransformCases : public SceneTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformCases, ComputesRectAndLocalPosition) {
    const RectCase& c = GetParam();
    auto parent = Quarl::CreateUI("parent");
    auto* pr = parent->rectTransform();
    pr->setSizeDelta({200, 100});
    auto child = Quarl::CreateUI("child", pr);
    auto* r = child->rectTransform();
    r->setAnchorMin(c.anchorMin);
    r->setAnchorMax(c.anchorMax);
    r->setPivot(c.pivot);
    r->setSizeDelta(c.sizeDelta);
    r->setAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(r->rect(), c.expectRect) << c.name;
    expectNear(r->localPosition(), c.expectLocal);
}

// In "stretched" the size is 200 - 20 by 100 - 10, and half of it lies left of and below the
// pivot: -90 and -45. In "bottomLeftPivot" the anchor is (-100, -50) from the parent's centre, and
// adding (5, 5) gives (-95, -45).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectTransformCases,
    ::testing::Values(
        RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0}, {-10, -5, 20, 10}, {0, 0, 0}},
        RectCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0, 0}},
        RectCase{"bottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {30, 30}, {5, 5}, {0, 0, 30, 30}, {-95, -45, 0}},
        RectCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {30, 30}, {-5, -5}, {-30, -30, 30, 30}, {95, 45, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, OffsetsAndEdgesMoveTheRect) {
    auto parent = Quarl::CreateUI("parent");
    parent->rectTransform()->setSizeDelta({200, 100});
    auto child = Quarl::CreateUI("child", parent->rectTransform());
    auto* r = child->rectTransform();
    r->setAnchorMin({0, 0});
    r->setAnchorMax({1, 1});
    r->setOffsetMin({10, 20});
    r->setOffsetMax({-30, -40});
    EXPECT_EQ(r->rect().size(), Vector2(160, 40));
    EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));
    auto corners = r->GetWorldCorners();
    // Corner 0 is bottom left, (-100 + 10, -50 + 20), and corner 2 is top right, (100 - 30, 50 -
    // 40).
    expectNear(corners[0], {-90, -30, 0});
    expectNear(corners[2], {70, 10, 0});

    // The parent's top is at y = 50, so the inset puts the top edge at 45 and the size of 20 puts
    // the bottom at 25.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    EXPECT_NEAR(r->GetWorldCorners()[1].y, 45, 1e-4);
    EXPECT_NEAR(r->GetWorldCorners()[0].y, 25, 1e-4);
}

TEST_F(TransformTest, RectTransformReplacesPlainTransformWithItsHierarchy) {
    auto a = Quarl::Create("a");
    auto b = Quarl::Create("b", a->transform());
    a->transform()->setLocalPosition({3, 4, 0});
    // Adding this component swaps out the plain transform, so a transform pointer taken earlier is
    // no longer the one a uses. Children and local position carry over.
    auto* rt = a->AddComponent<RectTransform>();
    ASSERT_EQ(a->transform(), rt);
    EXPECT_EQ(b->transform()->parent(), rt);
    EXPECT_EQ(rt->childCount(), 1);
    expectNear(b->transform()->position(), {3, 4, 0});
    EXPECT_EQ(a->components().size(), 1u);
}

TEST_F(TransformTest, StructureVersionGrowsWithParentsComponentsAndEnabledFlags) {
    auto a = Quarl::Create("a");
    auto b = Quarl::Create("b");
    Behaviour* behaviour = nullptr;
    const struct {
        const char* change;
        bool structural;
        std::function<void()> apply;
    } changes[] = {
        {"child created", true, [&] { Quarl::Create("c", a->transform()); }},
        {"reparented", true, [&] { b->transform()->SetParent(a->transform()); }},
        {"made a root", true, [&] { b->transform()->SetParent(nullptr); }},
        {"component added", true, [&] { behaviour = a->AddComponent<Behaviour>(); }},
        {"transform replaced", true, [&] { a->AddComponent<RectTransform>(); }},
        {"behaviour disabled", true, [&] { behaviour->setEnabled(false); }},
        {"behaviour enabled", true, [&] { behaviour->setEnabled(true); }},
        {"component destroyed", true, [&] { behaviour->destroyObject(); }},
        {"object destroyed", true, [&] { b->destroyObject(); }},
        {"moved", false, [&] { a->transform()->setLocalPosition({1, 2, 3}); }},
        {"deactivated", false, [&] { a->SetActive(false); }},
    };
    // The order of the table matters: behaviour is null until "component added" has run, and later
    // entries use it. The check asks for growth, not for a step of one, so a change may raise the
    // counter several times.
    for (const auto& c : changes) {
        const uint64_t before = Quarl::structureVersion();
        c.apply();
        EXPECT_EQ(Quarl::structureVersion() > before, c.structural) << c.change;
    }
}
