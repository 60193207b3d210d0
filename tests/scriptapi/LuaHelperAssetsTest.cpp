#include <fstream>

#include "ScriptFixture.h"
#include "asset/AssetManager.h"
#include "shell/App.h"

namespace {

class LuaHelperAssetsTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        file("res/data/hello.txt", "hello");
        file("res/prefab/coin.prefab", R"({"name": "Coin"})");
        Framework::App::Init(nullptr);
        pack();
    }
    // Ticks of the asset manager (Launch runs one a frame).
    void ticks(int n) {
        for (int i = 0; i < n; ++i) Framework::OstraAsset::AssetManager::instance()->Tick();
    }
    std::string archiveBytes(const std::string& archive) {
        std::ifstream in(streaming / archive, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// With false the callback runs before LoadAsset returns, hence the order callback, returned.
// Without it nothing may happen until a tick, and unloading the handle before then cancels the
// callback.
TEST_F(LuaHelperAssetsTest, LoadsCallBackAtOnceOrFromATick) {
    EXPECT_EQ(run(R"(
        order = {}
        local h = LuaHelper.LoadAsset('res/data/hello.txt', function(ok, a) order[#order + 1] = 'callback' end, false)
        order[#order + 1] = 'returned'
        assert(order[1] == 'callback' and order[2] == 'returned' and h.text == 'hello')
        pending = LuaHelper.LoadAsset('res/data/hello.txt', function(ok, a) asyncOk = ok end)
        assert(asyncOk == nil)
        dropped = LuaHelper.FileAssetAsyncLoad('ManifestMapping.json', function() droppedCalled = true end)
        LuaHelper.UnloadAsset(dropped))"),
              "");
    // No other code ticks the manager here, so pending loads finish only in this call.
    ticks(3);
    EXPECT_EQ(run("assert(asyncOk == true, 'async callback') assert(droppedCalled == nil, 'an unloaded handle never calls back')"), "");
}

TEST_F(LuaHelperAssetsTest, ArchiveModeOffLoadsNothing) {
    // SetUp left the mode on, so it is switched off just for this test; the load then returns nil
    // and skips the callback.
    Framework::App::info()->setAbMode(false);
    EXPECT_EQ(run("local h = LuaHelper.LoadAsset('res/data/hello.txt', function() called = true end, false)"
                  " assert(h == nil and called == nil)"),
              "");
}

// Every handle is released, delivered or still waiting: a waiting one never calls back and the
// manager's tables are empty afterwards; loads work again after it.
TEST_F(LuaHelperAssetsTest, UnloadAssetsReleasesEveryHandle) {
    auto* manager = Framework::OstraAsset::AssetManager::instance();
    EXPECT_EQ(run(R"(
        done = LuaHelper.LoadAsset('res/data/hello.txt', nil, false)
        LuaHelper.LoadAsset('res/prefab/coin.prefab', function() waitingCalled = true end)
        LuaHelper.UnloadAssets())"),
              "");
    EXPECT_TRUE(manager->asyncComplete().empty());
    EXPECT_TRUE(manager->asyncLoading().empty());
    EXPECT_TRUE(manager->GetAllComplete().empty());
    EXPECT_TRUE(manager->GetAllLoading().empty());
    ticks(3);
    EXPECT_EQ(run("assert(waitingCalled == nil, 'a released waiting handle never calls back')"
                  " assert(LuaHelper.LoadAsset('res/data/hello.txt', nil, false).text == 'hello')"),
              "");
}

// An immediate load calls back on the caller's own stack, so the error surfaces there.
TEST_F(LuaHelperAssetsTest, ACallbackErrorEndsTheCallingLoad) {
    std::string msg = run("LuaHelper.LoadAsset('res/data/hello.txt', function() error('in callback') end, false)");
    EXPECT_NE(msg.find("in callback"), std::string::npos) << msg;
}

// In a tick there is no script caller to receive the error, so it goes to the log, and loads
// queued behind the failing one must still finish.
TEST_F(LuaHelperAssetsTest, ACallbackErrorInATickIsLoggedAndTheTickGoesOn) {
    EXPECT_EQ(run(R"(
        LuaHelper.LoadAsset('res/data/hello.txt', function() error('first fails') end)
        LuaHelper.LoadAsset('res/data/hello.txt', function(ok) secondOk = ok end))"),
              "");
    ticks(3);
    EXPECT_EQ(run("assert(secondOk == true)"), "");
    auto errs = errors();
    // Stops the test on a mismatch, since the first entry is read next.
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_NE(errs[0].text.find("test.lua:2: first fails"), std::string::npos) << errs[0].text;
    EXPECT_NE(errs[0].trace.find("stack traceback"), std::string::npos);
}

TEST_F(LuaHelperAssetsTest, AnArchiveFromMemoryLivesOnlyDuringTheAction) {
    vm->globals().set("archive", archiveBytes("res/data/hello.ostra3d"));
    EXPECT_EQ(run(R"(
        LuaHelper.AssetBundleLoadFromMemory(archive, 'res/data/hello.txt', function(asset) kept = asset; text = asset.text end)
        assert(kept ~= nil and Engine.IsNull(kept), 'destroyed once the action returned')
        assert(text == 'hello', tostring(text))
        LuaHelper.AssetBundleLoadFromMemory(archive, 'assets/res/data/hello.txt', function(asset) full = asset end)
        assert(full ~= nil, 'the full archive name works too')
        local seen = 'unset'
        LuaHelper.AssetBundleLoadFromMemory(archive, 'res/none.txt', function(asset) seen = asset end)
        assert(seen == nil)
        local ok = pcall(LuaHelper.AssetBundleLoadFromMemory, archive, 'res/data/hello.txt', function(asset)
            failing = asset
            error('action fails')
        end)
        assert(not ok and Engine.IsNull(failing), 'unloaded also when the action fails')
        local called = false
        local ok2, err = pcall(LuaHelper.AssetBundleLoadFromMemory, 'not an archive', 'x', function() called = true end)
        assert(not ok2 and err:find('not an asset archive') and not called, err))"),
              "");
}

// A clone is named after its path, not after the prefab's own name Coin. Returning it needs the
// clone itself, while a shared object is returned by path.
TEST_F(LuaHelperAssetsTest, ParkedClonesAreHandedOutAgain) {
    EXPECT_EQ(run(R"(
        LuaHelper.LoadFromPool('res/prefab/coin.prefab', function(go) first = go end, false)
        assert(first ~= nil and first.name == 'res/prefab/coin.prefab', first and first.name)
        LuaHelper.UnloadToPool(first)
        LuaHelper.LoadFromPool('res/prefab/coin.prefab', function(go) second = go end, false)
        assert(second == first, 'the parked clone comes back')
        LuaHelper.LoadObjectFromPool('res/data/hello.txt', function(asset) shared = asset end, false)
        assert(shared ~= nil)
        LuaHelper.UnloadObjectToPool('res/data/hello.txt'))"),
              "");
}

} // namespace
