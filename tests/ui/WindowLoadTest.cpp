// Window loads that outlive their record, and windows shown without a UI root.
#include "WindowFixture.h"

#include "asset/Ledger.h"
#include "engine/scene/Quarl.h"

namespace {

class WindowLoadTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        for (const char* n : {"A", "B"}) window({.name = n});
    }
    std::string ledger() { return Framework::OstraAsset::Ledger::Describe(*Framework::OstraAsset::AssetManager::instance()); }
};

// Dropping a loading record and showing another window in the same frame hands the pooled record
// to the new window; the first load's late completion must not act on it.
TEST_F(WindowLoadTest, ALateCompletionLeavesARecycledRecordAlone) {
    using Drop = std::function<void(UIManager&)>;
    const std::pair<const char*, Drop> cases[] = {
        {"HideAllUI(true)", [](UIManager& m) { m.HideAllUI(true); }},
        {"HideAllUI(false)", [](UIManager& m) { m.HideAllUI(false); }},
        {"RemoveAllUI", [](UIManager& m) { m.RemoveAllUI({}); }},
    };
    start();
    for (const auto& [label, drop] : cases) {
        SCOPED_TRACE(label);
        manager->ShowUI("A");
        auto first = manager->GetUI("A");
        drop(*manager);
        manager->ShowUI("B");
        ASSERT_EQ(manager->GetUI("B"), first) << "the pool hands the same record out again";
        settle("B");
        step(3);
        EXPECT_TRUE(errors().empty()) << errors()[0].text;
        EXPECT_TRUE(manager->IsShow("B"));
        EXPECT_FALSE(manager->GetUI("A"));
        EXPECT_FALSE(kelp::Quarl::Find("A")) << "no clone of A is left";
        EXPECT_EQ(drain(), "B:OnLoad B:OnShow()");
        manager->HideAllUI(true);
        step(2);
        EXPECT_EQ(ledger().find("ui/prefab/a.prefab"), std::string::npos) << ledger();
        EXPECT_EQ(ledger().find("ui/prefab/b.prefab"), std::string::npos) << ledger();
        drain();
    }
}

TEST_F(WindowLoadTest, AWindowShownWithoutAUIRootIsPlacedAtTheSceneRootWithAnError) {
    script("main", kMain);
    script("ui/Win", kWindow);
    boot();
    manager = UIManager::instance();
    manager->ShowUIImmediate("A");
    ASSERT_TRUE(manager->GetUIBase("A"));
    EXPECT_FALSE(manager->GetUIBase("A")->transform()->parent()) << "the placement stays as it was";
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "UI: A is shown before any UI root exists; it is placed at the scene root");
}

} // namespace
