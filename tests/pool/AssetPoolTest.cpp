// The asset pool: parked clones, shared handles and objects, and the timed release pass.
#include "../asset/AssetTestFixture.h"

#include "engine/asset/TextAsset.h"
#include "engine/scene/Quarl.h"
#include "event/Schedule.h"
#include "pool/AssetPool.h"

using namespace asset_test;
using Framework::Pool::AssetPool;

namespace {

// Gives the tests one archive with a prefab and a text asset, both mapped in the manifest so that
// the pool can load them by name. The pool is the shared instance, so the pointers below are
// borrowed and the fixture frees neither.
class AssetPoolTest : public AssetTest {
protected:
    // The base fixture is set up before the archive and the mapping are added. A name needs both:
    // the archive holds the content, the mapping says which archive to open.
    void SetUp() override {
        AssetTest::SetUp();
        archive("fx.ostra3d", {{"res/fx/hit.prefab", R"({"name": "Hit"})"}, {"res/fx/hit.txt", "text"}});
        Framework::App::manifestMapping()->Add("res/fx/hit.prefab", "fx.ostra3d");
        Framework::App::manifestMapping()->Add("res/fx/hit.txt", "fx.ostra3d");
        m = &manager();
        pool = AssetPool::instance();
    }
    // Takes logMutex because the captured lines are shared with the log hook. A test calls this so
    // that a later count covers just the calls made since.
    void clearLines() {
        std::lock_guard lock(logMutex);
        lines.clear();
    }
    // Looks the name up exactly as given, without lower-casing it, and adds nothing on a miss. The
    // result is null when the pool has no such entry. It is borrowed from the map, so fetch it
    // again after a GC that may have released the name.
    AssetPool::AB* ab(const std::string& name) {
        auto it = pool->pool().find(name);
        return it == pool->pool().end() ? nullptr : it->second.get();
    }
    AssetManager* m = nullptr;
    AssetPool* pool = nullptr;
};

TEST_F(AssetPoolTest, CallersBeforeTheLoadShareOneLoadAndGetDistinctClonesInOrder) {
    // Each answer is stored with its caller's number, so the order of the answers can be checked
    // as well as their count.
    std::vector<std::pair<int, kelp::Quarl*>> got;
    pool->LoadFromPool("res/fx/hit.prefab", [&](kelp::Quarl* q) { got.emplace_back(1, q); });
    pool->LoadFromPool("res/fx/hit.prefab", [&](kelp::Quarl* q) { got.emplace_back(2, q); });
    // Both requests are made before the first Tick, so the second has to join the load already
    // running instead of starting another.
    EXPECT_EQ(m->asyncLoading().size(), 1u) << "one load";
    m->Tick();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 1);
    EXPECT_EQ(got[1].first, 2);
    ASSERT_TRUE(got[0].second && got[1].second);
    EXPECT_NE(got[0].second, got[1].second);
    EXPECT_EQ(got[0].second->name(), "res/fx/hit.prefab") << "clones carry the pool key";
    // Every clone handed out counts as one use: two callers, two uses.
    EXPECT_EQ(ab("res/fx/hit.prefab")->useCount(), 2);
}

TEST_F(AssetPoolTest, ParkingFindsTheKeyByCloneNameAndParksOnce) {
    kelp::Quarl* clone = nullptr;
    // With false as the last argument the answer arrives inside the call, so clone is set here
    // without a Tick.
    pool->LoadFromPool("Res/FX/Hit.prefab", [&](kelp::Quarl* q) { clone = q; }, false);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(ab("res/fx/hit.prefab"), nullptr) << "the key is lower-cased";
    // The explicit name is matched as given, while loading lower-cased it. The clone therefore
    // stays in use after this call, and the next one finds the entry through the clone's own name.
    pool->UnloadToPool(clone, "Res/FX/Hit.prefab");
    EXPECT_EQ(ab("res/fx/hit.prefab")->poolCount(), 0) << "the mixed-case name is not a key";
    pool->UnloadToPool(clone);
    // Parking the same clone twice must change nothing: a second entry would hand one clone to two
    // callers, and a second decrement would take the use count below zero.
    pool->UnloadToPool(clone);
    EXPECT_EQ(ab("res/fx/hit.prefab")->poolCount(), 1);
    EXPECT_EQ(ab("res/fx/hit.prefab")->useCount(), 0);
    EXPECT_EQ(clone->transform()->parent(), pool->transform());

    kelp::Quarl* again = nullptr;
    pool->LoadFromPool("res/fx/hit.prefab", [&](kelp::Quarl* q) { again = q; });
    EXPECT_EQ(again, clone) << "answered at once with the parked clone";
    pool->UnloadToPool(again);
    // The clone dies while it is parked. The next request must pass over it and answer with a
    // living one.
    kelp::DestroyImmediate(clone);
    kelp::Quarl* fresh = nullptr;
    pool->LoadFromPool("res/fx/hit.prefab", [&](kelp::Quarl* q) { fresh = q; });
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->alive());
    EXPECT_NE(fresh, clone);

    // A Quarl the pool did not make has a name that is no key, so it must not be moved under the
    // pool's transform.
    auto stranger = kelp::Quarl::Create("stranger");
    pool->UnloadToPool(stranger.get());
    EXPECT_EQ(stranger->transform()->parent(), nullptr) << "a name that matches no key is not touched";
}

TEST_F(AssetPoolTest, SharedHandleIsReleasedOnlyWhenNotAskedForAgain) {
    // Adding a bool counts successes: a failed answer adds 0. The second callback also requires
    // the same handle, so 2 proves both.
    int answers = 0;
    auto h = pool->LoadAssetFromPool("res/fx/hit.txt", [&](bool ok, const kelp::Ref<AsyncAsset>&) { answers += ok; }, false);
    ASSERT_TRUE(h);
    EXPECT_EQ(answers, 1);
    auto again = pool->LoadAssetFromPool("res/fx/hit.txt", [&](bool ok, const kelp::Ref<AsyncAsset>& x) { answers += ok && x == h; });
    EXPECT_EQ(again, h) << "the same shared handle";
    EXPECT_EQ(answers, 2);

    // The release falls due 180 s after this call. The pass at 170 s is too early, and the request
    // that follows withdraws the release, so the pass at 270 s still finds the entry although 180
    // s have gone by.
    pool->UnloadAssetToPool("res/fx/hit.txt");
    advance(170);
    pool->GC();
    pool->LoadAssetFromPool("res/fx/hit.txt", nullptr);
    advance(100);
    pool->GC();
    ASSERT_NE(ab("res/fx/hit.txt"), nullptr) << "asked again within 180 s";

    // A new release starts a full wait of its own. At 179 s the entry stays and at exactly 180 s
    // it goes, so the limit itself counts as expired.
    pool->UnloadAssetToPool("res/fx/hit.txt");
    advance(179);
    pool->GC();
    ASSERT_NE(ab("res/fx/hit.txt"), nullptr);
    advance(1);
    pool->GC();
    EXPECT_EQ(ab("res/fx/hit.txt"), nullptr);
    // The test's own reference keeps the handle readable after the pool has dropped it. The
    // manager's list being empty shows that the release went through to the asset itself.
    EXPECT_TRUE(h->unloadComplete());
    EXPECT_TRUE(m->GetAllComplete().empty());
}

TEST_F(AssetPoolTest, ClonesExpireAfterParkingAndAnIdleNameGoes180SecondsLater) {
    kelp::Quarl* clone = nullptr;
    pool->LoadFromPool("res/fx/hit.prefab", [&](kelp::Quarl* q) { clone = q; }, false);
    // Holds a reference so that alive() can still be asked once the pool has destroyed the clone.
    kelp::Ref<kelp::Quarl> keep(clone);
    pool->UnloadToPool(clone);
    // Counted from parking: the clone survives the pass at 170 s and expires in the one at 190 s.
    // That pass finds the name idle and sets its release to 190 + 180 = 370 s, so the pass at 360
    // s keeps the entry and the one at 380 s removes it.
    advance(170);
    pool->GC();
    EXPECT_EQ(ab("res/fx/hit.prefab")->poolCount(), 1);
    advance(20);
    pool->GC();
    EXPECT_EQ(ab("res/fx/hit.prefab")->poolCount(), 0);
    float first = static_cast<float>(kelp::Time::time());
    EXPECT_FLOAT_EQ(ab("res/fx/hit.prefab")->time(), first + 180) << "countdown from the pass that saw it empty";
    advance(170);
    pool->GC();
    ASSERT_NE(ab("res/fx/hit.prefab"), nullptr);
    advance(20);
    pool->GC();
    EXPECT_EQ(ab("res/fx/hit.prefab"), nullptr);
    // Destruction is checked after some frames have run, since it need not take effect within the
    // pass.
    kelp::test::frames();
    EXPECT_FALSE(keep->alive()) << "expired clones are destroyed";
}

TEST_F(AssetPoolTest, ReleasingANameDestroysTheClonesStillParked) {
    kelp::Quarl* clone = nullptr;
    pool->LoadFromPool("res/fx/hit.prefab", [&](kelp::Quarl* q) { clone = q; }, false);
    kelp::Ref<kelp::Quarl> keep(clone);
    pool->UnloadToPool(clone);
    // Releasing the name itself skips the two-stage wait of the test above: a single pass at 181 s
    // drops the entry together with the clone parked in it.
    pool->UnloadObjectToPool("res/fx/hit.prefab");
    advance(181);
    pool->GC();
    kelp::test::frames();
    EXPECT_EQ(ab("res/fx/hit.prefab"), nullptr);
    EXPECT_FALSE(keep->alive());
}

// Releases keep the name as given; a mixed-case miss that a lower-cased name would have found
// says so once per call, naming both forms.
TEST_F(AssetPoolTest, AMixedCaseReleaseFindsNothingAndWarns) {
    // One release call: object chooses between UnloadObjectToPool and UnloadAssetToPool, which
    // must both warn in the same way.
    struct Release {
        const char* name;
        bool object;
    };
    const Release releases[] = {{"Res/FX/Hit.txt", false}, {"RES/fx/hit.txt", true}};
    // Loading lower-cases the name, so the entry exists under a key that neither spelling in the
    // table matches.
    pool->LoadAssetFromPool("Res/FX/Hit.txt", nullptr, false);
    for (const Release& r : releases) {
        std::string name = r.name;
        SCOPED_TRACE(name);
        clearLines();
        if (r.object) pool->UnloadObjectToPool(name);
        else pool->UnloadAssetToPool(name);
        EXPECT_EQ(countLines(std::string("AssetPool: release of '") + name +
                        "' finds nothing; the entry is named 'res/fx/hit.txt' and stays held"),
                  1);
        // This is past the 180 s wait, so a release that had been registered after all would
        // remove the entry here.
        advance(181);
        pool->GC();
        EXPECT_NE(ab("res/fx/hit.txt"), nullptr) << "still held";
    }
    clearLines();
    // No entry exists for this name in lower case either, so there is nothing to warn about.
    pool->UnloadAssetToPool("res/other.txt");
    pool->UnloadAssetToPool("res/fx/hit.txt");
    EXPECT_TRUE(lines.empty()) << "an exact name or a plain miss says nothing";
}

TEST_F(AssetPoolTest, ObjectsAreSharedMainAssets) {
    std::vector<kelp::Object*> got;
    pool->LoadObjectFromPool("res/fx/hit.txt", [&](kelp::Object* o) { got.push_back(o); });
    pool->LoadObjectFromPool("res/fx/hit.txt", [&](kelp::Object* o) { got.push_back(o); });
    // Both callers wait for this Tick and receive the same object, not clones. The third request
    // comes after the load and needs no Tick.
    m->Tick();
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(kelp::as<kelp::TextAsset>(got[0]), nullptr);
    EXPECT_EQ(got[0], got[1]);
    pool->LoadObjectFromPool("res/fx/hit.txt", [&](kelp::Object* o) { got.push_back(o); });
    EXPECT_EQ(got.size(), 3u) << "later callers are answered at once";
}

TEST_F(AssetPoolTest, FailedLoadsAnswerNoneAndStayFailedUntilReleased) {
    std::vector<kelp::Quarl*> clones;
    std::vector<std::pair<bool, AsyncAsset*>> handles;
    pool->LoadFromPool("res/none.prefab", [&](kelp::Quarl* q) { clones.push_back(q); });
    pool->LoadAssetFromPool("res/none.txt", [&](bool ok, const kelp::Ref<AsyncAsset>& h) { handles.emplace_back(ok, h.get()); });
    m->Tick();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0], nullptr);
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_FALSE(handles[0].first);
    EXPECT_EQ(handles[0].second, nullptr);
    EXPECT_EQ(countLines("LoadFromPool Error: res/none.prefab"), 1);
    EXPECT_EQ(countLines("LoadAssetFromPool Error: res/none.txt"), 1);
    // The failed entry stays in the pool as complete, so this request is answered with null inside
    // the call instead of starting a new load.
    pool->LoadFromPool("res/none.prefab", [&](kelp::Quarl* q) { clones.push_back(q); });
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[1], nullptr);
    EXPECT_TRUE(ab("res/none.prefab")->loadComplete());
}

TEST_F(AssetPoolTest, FirstFrameHidesThePoolAndSchedulesThePassEveryTenSeconds) {
    // Each frame now moves game time by 10 s, the interval of the pass, so the loop below can stop
    // exactly one pass before the release is due.
    kelp::Time::setFixedStepMode(10);
    // Releasing a name the pool has never loaded must do no harm.
    pool->UnloadAssetToPool("none");
    pool->LoadAssetFromPool("res/fx/hit.txt", nullptr, false);
    pool->UnloadAssetToPool("res/fx/hit.txt");  // release at 180 s of game time
    kelp::test::frames();
    EXPECT_FALSE(pool->quarl()->activeSelf());
    auto& schedule = Framework::Event::Schedule::instance();
    schedule.Update(0);  // the timer joins
    // Time and schedule advance together. The passes up to 170 s must leave the asset alone, and
    // the single step after the loop reaches 180 s.
    while (kelp::Time::time() < 170) {
        kelp::Time::advanceFrame();
        schedule.Update(10);
    }
    ASSERT_NE(ab("res/fx/hit.txt"), nullptr);
    kelp::Time::advanceFrame();
    schedule.Update(10);
    EXPECT_EQ(ab("res/fx/hit.txt"), nullptr) << "the pass at 180 s releases it";
}

} // namespace
