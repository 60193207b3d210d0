// Sorting-order components inside windows: nested canvases and renderers follow their window's
// order plus their offset when the window manager re-sorts it; outside a window nothing is
// applied; a window set on the component wins over its ancestors; late renderers wait for the
// next UpdateSorting; UISinew places a pooled effect and sorts it.
#include "WindowFixture.h"

#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"
#include "pool/AssetPool.h"
#include "ui/UIChildSortingOrder.h"
#include "ui/UIRendererSortingOrder.h"
#include "ui/UISinew.h"

using Framework::UI::UIChildSortingOrder;
using Framework::UI::UIParticleSortingOrder;
using Framework::UI::UISinew;

namespace {

using json = nlohmann::json;

// The RectTransform goes in front of the given components, so callers name only the extras. The
// "children" key is written only for a non-empty list; the default empty array leaves it out.
json child(const std::string& name, json components, json children = json::array()) {
    json c = {{"name", name}, {"layer", 5}, {"components", components}};
    c["components"].insert(c["components"].begin(), json{{"type", "RectTransform"}});
    if (!children.empty()) c["children"] = children;
    return c;
}

class SortingOrderTest : public WindowFixture {
protected:
    // A dialog in the popup layer with a nested canvas (offset 5) and a particle effect (offset 1).
    void dialog(const std::string& name) {
        // The Fx entry sets no m_offset, so the 1 seen later (4001 under a window at 4000) is the
        // component's own default; Nested gets its 5 from the template.
        json doc = {
            {"name", name},
            {"layer", 5},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "UIBase"}, {"fields", {{"m_uiLayer", "Popup"}, {"m_uiType", "Dialog"}, {"m_path", "ui/Win"}}}}}},
            {"children",
             {child("Nested", {{{"type", "UIChildSortingOrder"}, {"fields", {{"m_offset", 5}}}}}),
              child("Fx", {{{"type", "UIParticleSortingOrder"}}},
                    {child("Spark", {{{"type", "ParticleSystemRenderer"}}})})}}};
        prefab(name, doc);
    }
    void show(const std::string& name) {
        manager->ShowUI(name, {});
        settle(name);
        frame(); // the components' first frame
    }
    // The path starts below the window's root, with a slash between levels as in "Fx/Spark". The
    // result is used unchecked, so the window must be loaded and the path must exist.
    kelp::Transform* part(const std::string& window, const std::string& path) {
        return manager->GetUIBase(window)->transform()->Find(path);
    }
    int canvasOrder(const std::string& window) { return part(window, "Nested")->quarl()->GetComponent<kelp::Canvas>()->sortingOrder(); }
    int sparkOrder(const std::string& window) {
        return part(window, "Fx/Spark")->quarl()->GetComponent<kelp::Renderer>()->sortingOrder();
    }
};

TEST_F(SortingOrderTest, ReSortedWindowCarriesItsSortingOrderChildren) {
    dialog("P1");
    dialog("P2");
    start();
    show("P1");
    show("P2");
    // Orders in this layer start at 4000 and rise by 200 per shown window, so P1's canvas gets
    // 4000 + 5 and its particles 4000 + 1, while P2's canvas gets 4200 + 5.
    EXPECT_EQ(order("P1"), 4000);
    EXPECT_EQ(canvasOrder("P1"), 4005);
    EXPECT_TRUE(part("P1", "Nested")->quarl()->GetComponent<kelp::Canvas>()->overrideSorting());
    EXPECT_EQ(sparkOrder("P1"), 4001);
    EXPECT_EQ(canvasOrder("P2"), 4205);
    // Only P1 is named here, but the children of P2 have to drop by 200 as well, which the last
    // two checks look at.
    show("P1"); // to the top of its layer: P2 4000, P1 4200
    EXPECT_EQ(order("P1"), 4200);
    EXPECT_EQ(canvasOrder("P1"), 4205);
    EXPECT_EQ(sparkOrder("P1"), 4201);
    EXPECT_EQ(canvasOrder("P2"), 4005);
    EXPECT_EQ(sparkOrder("P2"), 4001);
}

TEST_F(SortingOrderTest, OutsideAWindowNothingRegistersAndNoOrderIsApplied) {
    start();
    // Without a parent there is no window above the component to register with, so m_init stays
    // false and the added canvas keeps order 0.
    auto loose = kelp::Quarl::CreateUI("Loose");
    auto* nested = loose->AddComponent<UIChildSortingOrder>();
    frame();
    EXPECT_FALSE(nested->m_init);
    ASSERT_NE(loose->GetComponent<kelp::Canvas>(), nullptr); // gathered, added with override sorting
    EXPECT_TRUE(loose->GetComponent<kelp::Canvas>()->overrideSorting());
    EXPECT_EQ(loose->GetComponent<kelp::Canvas>()->sortingOrder(), 0);
}

TEST_F(SortingOrderTest, AWindowSetOnTheComponentIsFollowedAndLateRenderersWait) {
    dialog("P1");
    dialog("P2");
    start();
    show("P1");
    show("P2");
    // Under P1, following P2.
    auto q = kelp::Quarl::CreateUI("Follower", manager->GetUIBase("P1")->transform());
    auto* fx = q->AddComponent<UIParticleSortingOrder>();
    // The window and the offset are set before the first frame, in which the component does its
    // first sorting.
    fx->m_ui = kelp::Ref<Framework::UI::UIBase>(manager->GetUIBase("P2"));
    fx->m_offset = 7;
    auto* first = kelp::Quarl::Create("First", q->transform())->AddComponent<kelp::ParticleSystemRenderer>();
    frame();
    // This is 4200 of P2 plus 7; following the ancestor P1 would have given 4007.
    EXPECT_EQ(first->sortingOrder(), 4207);
    auto* late = kelp::Quarl::Create("Late", q->transform())->AddComponent<kelp::ParticleSystemRenderer>();
    // The 3 matches neither 4007 nor 4207, so an order applied too early would show.
    late->setSortingOrder(3);
    show("P1"); // P2 moves to 4000
    EXPECT_EQ(first->sortingOrder(), 4007);
    EXPECT_EQ(late->sortingOrder(), 3) << "added after the last UpdateSorting";
    // UpdateSorting picks up the new renderer and applies the window's present order, 4000 + 7,
    // without another re-sort by the manager.
    fx->UpdateSorting();
    EXPECT_EQ(late->sortingOrder(), 4007);
}

TEST_F(SortingOrderTest, UISinewPlacesItsPooledEffectAndSortsIt) {
    dialog("P1");
    // The root's scale of 3 makes the later check for a scale of one prove a reset. The root also
    // names no layer, so the 5 found on it does not come from this template.
    json effect = {{"name", "Dianji"},
                   {"components", {{{"type", "Transform"}, {"fields", {{"localScale", {3, 3, 3}}}}}}},
                   {"children", {child("Ring", {{{"type", "ParticleSystemRenderer"}}})}}};
    file("res/effect/prefab/dianji.prefab", effect.dump());
    start();
    show("P1");
    auto q = kelp::Quarl::CreateUI("Sinew", manager->GetUIBase("P1")->transform());
    q->transform()->setLocalPosition({50, 20, 0});
    auto* sinew = q->AddComponent<UISinew>();
    sinew->m_offset = 3;
    // The effect arrives some frames later. The limit of 10 turns a load that fails into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 10 && q->transform()->childCount() == 0; ++i) frame();
    ASSERT_EQ(q->transform()->childCount(), 1);
    kelp::Transform* fx = q->transform()->GetChild(0);
    EXPECT_EQ(fx->localPosition(), kelp::Vector3::zero());
    EXPECT_EQ(fx->localScale(), kelp::Vector3::one());
    EXPECT_EQ(fx->quarl()->layer(), 5);
    EXPECT_TRUE(fx->quarl()->activeSelf());
    auto* ring = fx->Find("Ring")->quarl()->GetComponent<kelp::Renderer>();
    EXPECT_EQ(ring->quarl()->layer(), 5);
    EXPECT_EQ(ring->sortingOrder(), 4003);
}

} // namespace
