// The asset manager: one entry per address, handles as holders, the bounded tick, synchronous
// loads meeting pending entries, releases, mapping, bad manifests.
#include "AssetTestFixture.h"

#include "asset/AssetExtensions.h"
#include "asset/BundleAsset.h"
#include "engine/asset/Template.h"
#include "engine/asset/TextAsset.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Quarl.h"

using namespace asset_test;
using Framework::OstraAsset::AssetExtensions;

namespace {

// Drives the manager through its public calls on zip archives and raw files that the fixture
// writes to a temporary folder. An asynchronous load queues a handle on the entry for its address,
// and a later Update() finishes entries and answers the waiting handles; a synchronous load
// finishes inside the call. The tests watch entries move from GetAllLoading to GetAllComplete and
// handles from asyncLoading to asyncComplete. Files, manifest entries and mappings have to be in
// place before the load that needs them.
class AssetManagerTest : public AssetTest {};

TEST_F(AssetManagerTest, TwoAsyncLoadsShareOneEntryAndEachHandleHoldsIt) {
    archive("res/ui/a.ostra3d", {{"res/ui/a.txt", "A"}});
    auto& m = manager();
    Calls calls;
    auto h1 = m.AssetBundleAsyncLoad("res/ui/a.ostra3d", calls.cb());
    auto h2 = m.AssetBundleAsyncLoad("res/ui/a.ostra3d", calls.cb());
    ASSERT_EQ(h1->ostraAsyncAsset(), h2->ostraAsyncAsset());
    OstraAsyncAsset* entry = h1->ostraAsyncAsset();
    EXPECT_EQ(entry->refObjCount(), 2);
    EXPECT_TRUE(calls.got.empty()) << "callbacks come from a tick";
    m.Tick();
    ASSERT_EQ(calls.got.size(), 2u);
    EXPECT_TRUE(calls.got[0].first && calls.got[1].first);
    EXPECT_TRUE(m.GetAllComplete().Contains("res/ui/a.ostra3d"));
    m.UnloadAsset(h1.get());
    EXPECT_EQ(entry->loadState(), LoadState::Loading);
    m.UnloadAsset(h2.get());
    EXPECT_EQ(entry->loadState(), LoadState::Unload);
    EXPECT_FALSE(m.GetAllComplete().Contains("res/ui/a.ostra3d"));
    EXPECT_TRUE(m.asyncComplete().empty());
}

TEST_F(AssetManagerTest, ALoadOfACompleteEntryStillGetsItsOwnHandleAndCallback) {
    archive("a.ostra3d", {{"a.txt", "A"}});
    auto& m = manager();
    auto first = m.AssetBundleLoad("a.ostra3d");
    Calls calls;
    auto second = m.AssetBundleAsyncLoad("a.ostra3d", calls.cb());
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ostraAsyncAsset()->refObjCount(), 2);
    EXPECT_TRUE(calls.got.empty());
    m.Tick();
    ASSERT_EQ(calls.got.size(), 1u);
    EXPECT_EQ(calls.got[0].second, second.get());
}

TEST_F(AssetManagerTest, TheTickLooksAtMaxLoaderEntriesAndStartsRawReadsInTableOrder) {
    for (const char* n : {"f1.txt", "f2.txt", "f3.txt"}) file(streaming / n, n);
    auto& m = manager(1);
    Calls calls;
    std::vector<kelp::Ref<AsyncAsset>> handles;
    for (const char* n : {"f1.txt", "f2.txt", "f3.txt"}) handles.push_back(m.FileAssetAsyncLoad(n, calls.cb()));
    auto state = [&](int i) { return handles[i]->ostraAsyncAsset()->loadState(); };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(state(i), LoadState::Wait);
    m.Tick();
    EXPECT_EQ(state(0), LoadState::Loading);
    EXPECT_EQ(state(1), LoadState::Wait);
    // Each read starts only once the one before it has left the table.
    for (int tick = 0; tick < 200 && calls.got.size() < 3; ++tick) {
        kelp::WebRequest::PollAll();  // as the frame loop does
        if (state(2) == LoadState::Loading) EXPECT_TRUE(handles[1]->loadComplete());
        if (state(1) == LoadState::Loading) EXPECT_TRUE(handles[0]->loadComplete());
        m.Tick();
    }
    ASSERT_EQ(calls.got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls.got[i].second, handles[i].get());
        EXPECT_EQ(handles[i]->text(), std::string("f") + std::to_string(i + 1) + ".txt");
    }
}

TEST_F(AssetManagerTest, AHandleBehindMaxLoaderWaitingHandlesWaits) {
    archive("a.ostra3d", {{"a.txt", "A"}});
    auto& m = manager(2);
    Calls calls;
    std::vector<kelp::Ref<AsyncAsset>> h;
    for (int i = 0; i < 3; ++i) h.push_back(m.AssetBundleAsyncLoad("a.ostra3d", calls.cb()));
    m.Tick();
    ASSERT_EQ(calls.got.size(), 2u);
    // The oldest first examined are the two at the front, walked from the back.
    EXPECT_EQ(calls.got[0].second, h[1].get());
    EXPECT_EQ(calls.got[1].second, h[0].get());
    m.Tick();
    ASSERT_EQ(calls.got.size(), 3u);
    EXPECT_EQ(calls.got[2].second, h[2].get());
}

TEST_F(AssetManagerTest, NotAllowedToLoadTheTickDoesNothingButSyncLoadsWork) {
    archive("a.ostra3d", {{"a.txt", "A"}});
    auto& m = manager();
    m.setIsAllowload(false);
    Calls calls;
    m.AssetBundleAsyncLoad("a.ostra3d", calls.cb());
    m.Tick();
    EXPECT_TRUE(calls.got.empty());
    auto sync = m.AssetBundleLoad("a.ostra3d");
    EXPECT_TRUE(sync->loadComplete());
    m.Tick();
    EXPECT_TRUE(calls.got.empty());
    m.setIsAllowload(true);
    m.Tick();
    EXPECT_EQ(calls.got.size(), 1u);
}

TEST_F(AssetManagerTest, ExtensionsLowerCaseMapAndHonourTheModeSwitches) {
    archive("res/ui/prefab/login.ostra3d", {{"res/ui/prefab/login.prefab", R"({"name": "Login"})"}});
    archive("res/lua/main.ostra3d", {{"res/lua/main.bytes", "print(1)"}});
    Framework::App::manifestMapping()->Add("res/ui/prefab/login.prefab", "res/ui/prefab/login.ostra3d");
    auto& m = manager();
    int fired = 0;
    bool okSeen = false;
    auto ui = AssetExtensions::LoadUI(m, "Login", [&](bool ok, const kelp::Ref<AsyncAsset>&) { ++fired; okSeen = ok; }, false);
    EXPECT_EQ(fired, 1) << "a synchronous load calls back before returning";
    EXPECT_TRUE(okSeen);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->assetName(), "res/ui/prefab/login.prefab");
    EXPECT_EQ(ui->url(), "res/ui/prefab/login.ostra3d");
    kelp::Ref<kelp::Quarl> clone = ui->Instantiate("LoginUI");
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "LoginUI");
    auto lua = AssetExtensions::LoadLua(m, "Main", nullptr, false);
    ASSERT_TRUE(lua);
    EXPECT_EQ(lua->url(), "res/lua/main.ostra3d") << "the start mapping";
    EXPECT_EQ(lua->text(), "print(1)");

    Framework::App::info()->setAbMode(false);
    int never = 0;
    EXPECT_FALSE(AssetExtensions::LoadUI(m, "Login", [&](bool, const kelp::Ref<AsyncAsset>&) { ++never; }));
    EXPECT_FALSE(AssetExtensions::LoadAsset(m, "x", nullptr, true, false));
    m.Tick();
    EXPECT_EQ(never, 0);
}

// Handles and dependants are counted apart. Loading a brings in b with one dependant and no
// holder, and b stays loaded on the strength of that dependant alone.
TEST_F(AssetManagerTest, ADependencyIsCompleteWithoutHoldersAndGoesWithItsDependant) {
    archive("a.ostra3d", {{"res/a.txt", "A"}});
    archive("b.ostra3d", {{"res/b.txt", "B"}});
    manifestEntry("a.ostra3d", {"b.ostra3d"});
    auto& m = manager();
    auto a = AssetExtensions::LoadAsset(m, "a.ostra3d", nullptr, false);
    OstraAsyncAsset* b = m.GetAllComplete().Find("b.ostra3d");
    ASSERT_NE(b, nullptr);
    // Keeps the entry object itself alive after it leaves the manager's table, so that its state
    // can still be read below.
    kelp::Ref<OstraAsyncAsset> keepB(b);
    EXPECT_EQ(b->referenceCount(), 1);
    EXPECT_EQ(b->refObjCount(), 0);
    auto* bundleB = static_cast<Framework::OstraAsset::BundleAsset*>(b);
    // The Ref lets the test ask about the asset afterwards; it does not keep the asset from being
    // destroyed by an unload that takes loaded assets along.
    kelp::Ref<kelp::Object> assetB(b->GetAsset("res/b.txt"));
    m.UnloadAsset(a.get(), true);
    EXPECT_EQ(b->loadState(), LoadState::Unload);
    EXPECT_EQ(bundleB->bundle(), nullptr);
    EXPECT_FALSE(kelp::isAlive(assetB)) << "unloaded with its loaded assets";
    EXPECT_TRUE(m.GetAllComplete().empty());
}

TEST_F(AssetManagerTest, AsyncChainCompletesDependenciesFirstWithinOneTick) {
    for (int i = 0; i < 4; ++i) archive("c" + std::to_string(i) + ".ostra3d", {{"c.txt", "c"}});
    for (int i = 1; i < 4; ++i) manifestEntry("c" + std::to_string(i) + ".ostra3d", {"c" + std::to_string(i - 1) + ".ostra3d"});
    auto& m = manager();
    Calls calls;
    m.AssetBundleAsyncLoad("c3.ostra3d", calls.cb());
    EXPECT_EQ(m.GetAllLoading().size(), 4u);
    std::vector<std::string> order;
    for (const auto& e : m.GetAllLoading()) order.push_back(e->url());
    EXPECT_EQ(order, (std::vector<std::string>{"c0.ostra3d", "c1.ostra3d", "c2.ostra3d", "c3.ostra3d"}));
    m.Tick();
    EXPECT_TRUE(m.GetAllLoading().empty());
    ASSERT_EQ(calls.got.size(), 1u);
    EXPECT_TRUE(calls.got[0].first);
}

TEST_F(AssetManagerTest, ASyncLoadMeetingPendingEntriesCompletesTheirDependenciesFirst) {
    for (const char* n : {"base.ostra3d", "mid.ostra3d", "top.ostra3d"}) archive(n, {{std::string("res/") + n + ".txt", n}});
    manifestEntry("mid.ostra3d", {"base.ostra3d"});
    manifestEntry("top.ostra3d", {"mid.ostra3d"});
    auto& m = manager();
    Calls calls;
    auto pending = m.AssetBundleAsyncLoad("top.ostra3d", calls.cb());
    ASSERT_EQ(m.GetAllLoading().size(), 3u);
    auto sync = m.AssetBundleLoad("top.ostra3d");
    EXPECT_TRUE(sync->loadComplete());
    EXPECT_EQ(sync->error(), "");
    EXPECT_TRUE(m.GetAllLoading().empty());
    for (const char* n : {"base.ostra3d", "mid.ostra3d", "top.ostra3d"}) EXPECT_TRUE(m.GetAllComplete().Contains(n)) << n;
    EXPECT_TRUE(calls.got.empty()) << "the pending handle still waits for its tick";
    m.Tick();
    EXPECT_EQ(calls.got.size(), 1u);
}

TEST_F(AssetManagerTest, ADependencyCycleIsRefusedAtTheClosingEdge) {
    archive("x.ostra3d", {{"x.txt", "x"}});
    archive("y.ostra3d", {{"y.txt", "y"}});
    manifestEntry("x.ostra3d", {"y.ostra3d"});
    manifestEntry("y.ostra3d", {"x.ostra3d"});
    // The shortest cycle: an entry that lists itself. Its edge is refused in the same way, and the
    // archive still loads without an error.
    manifestEntry("self.ostra3d", {"self.ostra3d"});
    archive("self.ostra3d", {{"s.txt", "s"}});
    auto& m = manager();
    auto x = m.AssetBundleLoad("x.ostra3d");
    EXPECT_EQ(x->error(), "");
    // Loading x links y to it, and then y asks for x, which would close the ring. Only that last
    // edge is dropped, so x has 1 dependency, y has 0, and both load.
    EXPECT_EQ(x->ostraAsyncAsset()->dependentCount(), 1);
    EXPECT_EQ(m.GetAllComplete().Find("y.ostra3d")->dependentCount(), 0);
    EXPECT_EQ(m.AssetBundleLoad("self.ostra3d")->error(), "");
    EXPECT_TRUE(errorContains("in a cycle"));
}

TEST_F(AssetManagerTest, ADependencyChainDeeperThanTheLimitIsCutWithAnError) {
    const int chain = 20000;
    for (int i = 0; i < chain; ++i)
        manifestEntry("c" + std::to_string(i) + ".ostra3d", {"c" + std::to_string(i + 1) + ".ostra3d"});
    auto& m = manager();
    auto top = m.AssetBundleLoad("c0.ostra3d");
    EXPECT_TRUE(top->loadComplete());
    EXPECT_TRUE(errorContains("archives deep; that dependency is left out"));
    EXPECT_EQ(m.GetAllComplete().Find("c" + std::to_string(Framework::OstraAsset::AssetManager::kMaxDependencyDepth) + ".ostra3d"), nullptr);
}

TEST_F(AssetManagerTest, MissingAndBadArchivesFailWithoutAssetsAndLeaveNothingLoading) {
    file(streaming / "bad.ostra3d", "PK\x03\x04 broken");
    auto& m = manager();
    Calls calls;
    auto missing = m.AssetBundleAsyncLoad("missing.ostra3d", calls.cb());
    auto bad = AssetExtensions::LoadAsset(m, "bad.ostra3d", calls.cb(), false);
    EXPECT_EQ(bad->error(), "unknown error");
    m.Tick();
    ASSERT_EQ(calls.got.size(), 2u);
    EXPECT_FALSE(calls.got[0].first);
    EXPECT_FALSE(calls.got[1].first);
    EXPECT_EQ(missing->mainAsset(), nullptr);
    EXPECT_TRUE(missing->LoadAllAssets().empty());
    EXPECT_TRUE(m.GetAllLoading().empty());
    m.UnloadAsset(missing.get());
    m.UnloadAsset(bad.get());
    EXPECT_TRUE(m.GetAllComplete().empty());
}

TEST_F(AssetManagerTest, WithoutInstalledManifestsPathsAreTheirOwnAddresses) {
    archive("res/a.ostra3d", {{"res/a.txt", "self"}});
    // Without a manifest there are no dependencies or checksums to look up, and without a mapping
    // the path is used as the address unchanged. The load must cope with both being null.
    Framework::App::setManifest(nullptr);
    Framework::App::setManifestMapping(nullptr);
    auto h = manager().AssetBundleLoad("res/a.ostra3d");
    EXPECT_EQ(h->error(), "");
    EXPECT_NE(h->ostraAsyncAsset()->GetAsset("res/a.txt"), nullptr);
}

TEST_F(AssetManagerTest, UnloadingAWaitingHandleCancelsItsCallback) {
    archive("a.ostra3d", {{"a.txt", "A"}});
    auto& m = manager();
    Calls calls;
    auto h = m.AssetBundleAsyncLoad("a.ostra3d", calls.cb());
    m.UnloadAsset(h.get());
    m.Tick();
    m.Tick();
    EXPECT_TRUE(calls.got.empty());
    EXPECT_TRUE(m.asyncLoading().empty());
    // The entry completed in the tick, had no holder and is released by a later unload only.
    EXPECT_TRUE(h->unloadComplete());
}

TEST_F(AssetManagerTest, HandleTextAndBytesComeFromTheArchiveAssetOrTheRawFile) {
    archive("t.ostra3d", {{"res/t.json", R"({"a":1})"}});
    file(streaming / "raw/t.txt", "raw text");
    auto& m = manager();
    // Loaded before the mapping exists, on purpose: the same path gives a failed handle now and a
    // good one after the next line, and the failed handle does not recover.
    auto fromArchive = AssetExtensions::LoadAsset(m, "res/T.json", nullptr, false);
    Framework::App::manifestMapping()->Add("res/t.json", "t.ostra3d");
    auto mapped = AssetExtensions::LoadAsset(m, "RES/T.JSON", nullptr, false);
    EXPECT_EQ(mapped->text(), R"({"a":1})");
    // The JSON text {"a":1} is 7 bytes long.
    EXPECT_EQ(mapped->bytes().size(), 7u);
    EXPECT_EQ(fromArchive->error(), "unknown error") << "unmapped, the path is its own (missing) address";
    auto raw = AssetExtensions::LoadFileAsset(m, "raw/t.txt", nullptr, false);
    EXPECT_EQ(raw->text(), "raw text");
    // A raw file has text and bytes but no asset object, so callers must not expect a main asset
    // from it.
    EXPECT_EQ(raw->mainAsset(), nullptr);
}

TEST_F(AssetManagerTest, RawFileEntryIsReleasedWithItsLastHolderAndReadAgainLater) {
    file(streaming / "r.txt", "first");
    auto& m = manager();
    auto h1 = m.FileAssetLoad("r.txt");
    auto h2 = m.FileAssetLoad("r.txt");
    ASSERT_EQ(h1->ostraAsyncAsset(), h2->ostraAsyncAsset());
    m.UnloadAsset(h1.get());
    EXPECT_EQ(h2->text(), "first") << "the other holder keeps its content";
    EXPECT_TRUE(m.GetAllComplete().Contains("r.txt"));
    m.UnloadAsset(h2.get());
    EXPECT_EQ(h2->ostraAsyncAsset()->loadState(), LoadState::Unload);
    EXPECT_FALSE(m.GetAllComplete().Contains("r.txt"));
    file(streaming / "r.txt", "second");
    auto again = m.FileAssetLoad("r.txt");
    // The released entry left the table, so the same address gets a new entry that reads the disk
    // again. Had the old one been reused, the text would still be "first".
    EXPECT_NE(again->ostraAsyncAsset(), h1->ostraAsyncAsset());
    EXPECT_EQ(again->error(), "");
    EXPECT_EQ(again->text(), "second");
}

TEST_F(AssetManagerTest, UnloadEverythingEmptiesEveryTable) {
    archive("a.ostra3d", {{"a.txt", "A"}});
    archive("b.ostra3d", {{"b.txt", "B"}});
    auto& m = manager();
    m.AssetBundleLoad("a.ostra3d");
    Calls calls;
    m.AssetBundleAsyncLoad("b.ostra3d", calls.cb());
    m.UnloadAsset(true);
    EXPECT_TRUE(m.GetAllComplete().empty());
    EXPECT_TRUE(m.GetAllLoading().empty());
    EXPECT_TRUE(m.asyncComplete().empty());
    EXPECT_TRUE(m.asyncLoading().empty());
    m.Tick();
    EXPECT_TRUE(calls.got.empty());
}

TEST_F(AssetManagerTest, ACallbackThrowingLeavesTheTickAndIsNotCalledAgain) {
    archive("a.ostra3d", {{"a.txt", "A"}});
    auto& m = manager();
    int calls = 0;
    auto thrower = m.AssetBundleAsyncLoad("a.ostra3d", [&](bool, const kelp::Ref<AsyncAsset>&) {
        ++calls;
        throw std::runtime_error("script error");
    });
    Calls later;
    m.AssetBundleAsyncLoad("a.ostra3d", later.cb());
    // Handles are walked newest first: the later one is answered, then the thrower throws.
    EXPECT_THROW(m.Tick(), std::runtime_error);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later.got.size(), 1u);
    EXPECT_EQ(m.asyncComplete().size(), 2u);
    m.Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later.got.size(), 1u);
}

TEST_F(AssetManagerTest, ResourceLoadReadsBuiltInResources) {
    file(streaming / "Resources/ui/note.txt", "built in");
    auto& m = manager();
    // The name is given without extension and is looked up below the Resources folder of the
    // package, here as Resources/ui/note.txt. A name with no file gives an empty Ref.
    auto text = m.ResourceLoad<kelp::TextAsset>("ui/note");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "built in");
    EXPECT_FALSE(m.ResourceLoad("ui/none"));
}

} // namespace

TEST_F(AssetManagerTest, ALoadBeforeTheMappingIsInstalledNamesTheInstallStep) {
    auto& m = manager();
    Framework::App::setManifestMapping(std::make_shared<Framework::IO::ManifestMappingConfig>(true));
    AssetExtensions::LoadAsset(m, "res/ui/prefab/login.prefab", nullptr, false);
    EXPECT_TRUE(errorContains("AssetManager: no asset mapping is installed, so res/ui/prefab/login.prefab is looked for as "
                              "an archive of its own: a game installs the Manifest.json and ManifestMapping.json"));
    errors.clear();
    Framework::App::manifestMapping()->Add("res/ui/prefab/lobby.prefab", "res/ui/prefab/lobby.ostra3d");
    AssetExtensions::LoadAsset(m, "res/ui/prefab/login.prefab", nullptr, false);
    EXPECT_FALSE(errorContains("no asset mapping")) << "a game's own mapping is installed";
}
