// The ledger lists what the asset system still holds.
#include "AssetTestFixture.h"
#include "asset/Ledger.h"

#include "pool/AssetPool.h"
#include "pool/MaterialPool.h"

using namespace asset_test;

namespace {

class LedgerTest : public AssetTest {};

TEST_F(LedgerTest, ListsEntriesHoldersDependantsAndPooledNames) {
    archive("a.ostra3d", {{"res/a.txt", "A"}});
    archive("b.ostra3d", {{"res/b.txt", "B"}});
    manifestEntry("a.ostra3d", {"b.ostra3d"});
    auto& m = manager();
    auto a = m.AssetBundleLoad("a.ostra3d");
    m.FileAssetAsyncLoad("missing.txt", nullptr);
    Framework::Pool::AssetPool::instance()->LoadAssetFromPool("a.ostra3d", nullptr, false);
    // Touching the instance creates the pool, which gives the report its MaterialPool line.
    // SpriteManager is never touched here, so its absence shows that Describe does not create what
    // it reports on.
    Framework::Pool::MaterialPool::instance();

    std::string text = Framework::OstraAsset::Ledger::Describe(m);
    EXPECT_NE(text.find("AssetManager: 2 complete, 1 loading, 2 delivered handles, 1 waiting handles"), std::string::npos) << text;
    EXPECT_NE(text.find("complete a.ostra3d state=Complete done=yes holders=2 dependants=0 [] dependencies=[b.ostra3d]"),
              std::string::npos) << text;
    EXPECT_NE(text.find("complete b.ostra3d state=Complete done=yes holders=0 dependants=1 [a.ostra3d] dependencies=[]"),
              std::string::npos) << text;
    EXPECT_NE(text.find("loading missing.txt state=Wait done=no holders=1"), std::string::npos) << text;
    EXPECT_NE(text.find("AssetPool: 1 names\n  a.ostra3d kind=Asset parked=0 out=0 loaded=yes release=never"),
              std::string::npos) << text;
    EXPECT_NE(text.find("MaterialPool: 0 materials"), std::string::npos) << text;
    EXPECT_EQ(text.find("SpriteManager"), std::string::npos) << "not created by the report";
}

// Both requests are made before the first Tick, yet they differ: the raw file is still queued in
// Wait, while the archive has already begun and reads Loading. One Tick then moves the archive to
// the complete table.
TEST_F(LedgerTest, AnEntryReadsItsStageFromQueuedToComplete) {
    archive("a.ostra3d", {{"res/a.txt", "A"}});
    auto& m = manager();
    m.FileAssetAsyncLoad("queued.txt", nullptr);
    m.AssetBundleAsyncLoad("a.ostra3d", nullptr);
    std::string before = Framework::OstraAsset::Ledger::Describe(m);
    EXPECT_NE(before.find("loading queued.txt state=Wait done=no"), std::string::npos) << before;
    EXPECT_NE(before.find("loading a.ostra3d state=Loading done=no"), std::string::npos) << before;
    m.Tick();
    std::string after = Framework::OstraAsset::Ledger::Describe(m);
    EXPECT_NE(after.find("complete a.ostra3d state=Complete done=yes"), std::string::npos) << after;
    EXPECT_EQ(m.GetAllComplete().Find("a.ostra3d")->loadState(), LoadState::Loading)
        << "the entry's own state stays Loading; the ledger reads the stage";
}

} // namespace
