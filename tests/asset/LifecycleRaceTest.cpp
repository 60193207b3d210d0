// Unloads and second loads meeting entries or handles still pending: abandoned entries leave the
// loading table, later loads of the path complete, unloaded handles are never called back.
#include "AssetTestFixture.h"

#include "engine/net/WebRequest.h"

using namespace asset_test;

namespace {

// These tests use the manager's public calls and compare its tables with the callbacks received,
// since an abandoned load must leave no trace in either.
class LifecycleRaceTest : public AssetTest {
protected:
    // Ticks (polling web requests like the frame loop) until `done` or a bound.
    void tickUntil(AssetManager& m, const std::function<bool()>& done) {
        // The bound of 200 turns a callback that never comes into a failed assertion instead of a
        // hang. Requests are polled before the Tick so that a read finished in this pass can be
        // seen by the same pass.
        for (int i = 0; i < 200 && !done(); ++i) {
            kelp::WebRequest::PollAll();
            m.Tick();
        }
    }
};

// One parameter set. The name becomes part of the generated test name, so it may hold only
// letters, digits and underscores; the flag selects the archive or the raw-file calls.
struct Kind {
    const char* name;
    bool archive;
};

class AbandonedEntryTest : public LifecycleRaceTest, public ::testing::WithParamInterface<Kind> {
protected:
    kelp::Ref<AsyncAsset> load(AssetManager& m, const std::string& path, Framework::OstraAsset::LoadCallback cb) {
        return GetParam().archive ? m.AssetBundleAsyncLoad(path, std::move(cb)) : m.FileAssetAsyncLoad(path, std::move(cb));
    }
};

// The first load is given up before any Tick, then the same path is loaded again. The second load
// must not join the dead entry, because its callback would then never come. Both loads share one
// call log, so a single logged call that carries the second handle also shows that the first was
// not answered.
TEST_P(AbandonedEntryTest, AWaitingHandleUnloadedLetsALaterLoadOfThePathComplete) {
    const bool isArchive = GetParam().archive;
    const std::string path = "a.txt";
    if (isArchive) {
        archive("a.ostra3d", {{"a.txt", "A"}});
        // Mapping the asset path to its archive lets both kinds be loaded by the same path,
        // "a.txt".
        Framework::App::manifestMapping()->Add("a.txt", "a.ostra3d");
        archive("dep.ostra3d", {{"dep.txt", "D"}});
        manifestEntry("a.ostra3d", {"dep.ostra3d"});
    } else {
        file(streaming / "a.txt", "A");
    }
    auto& m = manager();
    Calls calls;
    auto first = load(m, path, calls.cb());
    // This reference keeps the entry alive after the manager lets go of it. Its state can still be
    // read, and a new entry cannot take the same address, which would defeat the pointer
    // comparison below.
    kelp::Ref<OstraAsyncAsset> abandoned(first->ostraAsyncAsset());
    m.UnloadAsset(first.get());
    EXPECT_EQ(abandoned->loadState(), LoadState::Unload);
    EXPECT_TRUE(m.GetAllLoading().empty()) << "the abandoned entry and its dependency left the table";
    EXPECT_TRUE(m.GetAllComplete().empty());

    auto second = load(m, path, calls.cb());
    EXPECT_NE(second->ostraAsyncAsset(), abandoned.get()) << "a fresh entry";
    tickUntil(m, [&] { return !calls.got.empty(); });
    ASSERT_EQ(calls.got.size(), 1u);
    EXPECT_EQ(calls.got[0], std::make_pair(true, second.get()));
    EXPECT_EQ(second->text(), "A");
    if (isArchive) EXPECT_TRUE(m.GetAllComplete().Contains("dep.ostra3d"));
    // A synchronous load meets the fresh, complete entry.
    auto sync = isArchive ? m.AssetBundleLoad(path) : m.FileAssetLoad(path);
    EXPECT_EQ(sync->ostraAsyncAsset(), second->ostraAsyncAsset());
    EXPECT_EQ(sync->error(), "");
}

// No Tick or poll runs between the calls, so the synchronous load has to produce the content by
// itself and cannot lean on the pending entry left by the first load.
TEST_P(AbandonedEntryTest, ASyncLoadAfterAnAbandonedLoadGetsContent) {
    const bool isArchive = GetParam().archive;
    const std::string path = "a.txt";
    if (isArchive) {
        archive("a.ostra3d", {{"a.txt", "A"}});
        Framework::App::manifestMapping()->Add("a.txt", "a.ostra3d");
    } else {
        file(streaming / "a.txt", "A");
    }
    auto& m = manager();
    auto first = load(m, path, nullptr);
    m.UnloadAsset(first.get());
    auto sync = isArchive ? m.AssetBundleLoad(path) : m.FileAssetLoad(path);
    EXPECT_TRUE(sync->loadComplete());
    EXPECT_EQ(sync->error(), "");
    EXPECT_EQ(sync->text(), "A");
    EXPECT_TRUE(m.GetAllLoading().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AbandonedEntryTest, ::testing::Values(Kind{"Archive", true}, Kind{"RawFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The manager is created with 1, so an abandoned archive that still counted as pending could keep
// b.txt from being served.
TEST_F(LifecycleRaceTest, AnAbandonedEntryNoLongerTakesATickSlot) {
    archive("a.ostra3d", {{"a.txt", "A"}});
    file(streaming / "b.txt", "B");
    auto& m = manager(1);
    auto first = m.AssetBundleAsyncLoad("a.ostra3d", nullptr);
    m.UnloadAsset(first.get());
    Calls calls;
    auto b = m.FileAssetAsyncLoad("b.txt", calls.cb());
    tickUntil(m, [&] { return !calls.got.empty(); });
    ASSERT_EQ(calls.got.size(), 1u);
    EXPECT_EQ(b->text(), "B");
}

// The shared archive is wanted by two pending archives. Unloading a lowers its reference count
// from 2 to 1, so it has to stay in the loading table; if it were removed along with a, b could
// not complete in the Tick below.
TEST_F(LifecycleRaceTest, ADependencyStillNeededByAPendingArchiveStaysWhenAnotherDependantIsAbandoned) {
    for (const char* n : {"a.ostra3d", "b.ostra3d", "shared.ostra3d"}) archive(n, {{std::string(n) + ".txt", n}});
    manifestEntry("a.ostra3d", {"shared.ostra3d"});
    manifestEntry("b.ostra3d", {"shared.ostra3d"});
    auto& m = manager();
    Calls calls;
    auto a = m.AssetBundleAsyncLoad("a.ostra3d", calls.cb());
    auto b = m.AssetBundleAsyncLoad("b.ostra3d", calls.cb());
    m.UnloadAsset(a.get());
    ASSERT_TRUE(m.GetAllLoading().Contains("shared.ostra3d"));
    EXPECT_EQ(m.GetAllLoading().Find("shared.ostra3d")->referenceCount(), 1);
    EXPECT_FALSE(m.GetAllLoading().Contains("a.ostra3d"));
    m.Tick();
    ASSERT_EQ(calls.got.size(), 1u);
    EXPECT_EQ(calls.got[0], std::make_pair(true, b.get()));
    EXPECT_TRUE(m.GetAllComplete().Contains("shared.ostra3d"));
}

// Four handles are requested on two paths and two of them are unloaded. shared1 leaves another
// handle waiting on the same path, while alone is the only one on its path until last asks for it
// again. Exactly shared2 and last may be answered, in that order.
TEST_F(LifecycleRaceTest, AHandleUnloadedDirectlyWhileWaitingIsDroppedWithoutItsCallback) {
    archive("a.ostra3d", {{"a.txt", "A"}});
    archive("b.ostra3d", {{"b.txt", "B"}});
    auto& m = manager(1);
    Calls calls;
    // Scripts unload their handle themselves, not through the manager.
    auto shared1 = m.AssetBundleAsyncLoad("a.ostra3d", calls.cb());
    auto shared2 = m.AssetBundleAsyncLoad("a.ostra3d", calls.cb());
    // Only the handle is called here, not the manager, yet the manager's lists must end up without
    // it.
    shared1->Unload(false);
    auto alone = m.AssetBundleAsyncLoad("b.ostra3d", calls.cb());
    alone->Unload(false);
    auto last = m.AssetBundleAsyncLoad("b.ostra3d", calls.cb());
    tickUntil(m, [&] { return calls.got.size() >= 2; });
    // Extra ticks give a wrong late callback the chance to show up before the exact count is
    // checked.
    for (int i = 0; i < 3; ++i) m.Tick();
    ASSERT_EQ(calls.got.size(), 2u) << "only the handles still held are called back";
    EXPECT_EQ(calls.got[0].second, shared2.get());
    EXPECT_EQ(calls.got[1], std::make_pair(true, last.get()));
    EXPECT_TRUE(m.asyncLoading().empty());
    EXPECT_EQ(m.asyncComplete().size(), 2u) << "unloaded handles are not kept";
}

} // namespace
