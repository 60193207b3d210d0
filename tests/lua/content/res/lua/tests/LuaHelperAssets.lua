-- Covers LuaHelper asset loading (LoadAsset, AssetBundleLoad, AssetBundleAsyncLoad, FileAssetLoad,
-- FileAssetAsyncLoad, UnloadAsset, AssetBundleLoadFromMemory) and the pools (LoadFromPool,
-- UnloadToPool, LoadAssetFromPool, UnloadAssetToPool), the shader and material
-- caches (InitShader, GetShader, InitMaterial), with Framework.OstraAsset.AsyncAsset.
local t = require("kelptest")

t.test("LoadAsset synchronously calls back before returning", function()
    local called
    local h = LuaHelper.LoadAsset("res/data/hello.txt", function(ok, asset) called = ok end, false)
    t.eq(called, true)
    t.eq(h.error, "")
    assert(h.text:find("hello from an archive"), h.text)
    assert(h.mainAsset ~= nil and h.loadComplete)
    LuaHelper.UnloadAsset(h)
end)

t.test("LoadAsset asynchronously calls back from a later frame", function()
    local got
    local h = LuaHelper.LoadAsset("RES/DATA/HELLO.TXT", function(ok, asset) got = {ok, asset} end)
    t.eq(got, nil, "not yet")
    t.waitUntil(function() return got ~= nil end, 50, "the load callback")
    t.eq(got[1], true)
    assert(got[2] == h, "the callback gets the same handle")
    t.eq(h.assetName, "res/data/hello.txt")
    h.userData = {tag = "mine"}
    t.eq(h.userData.tag, "mine")
    LuaHelper.UnloadAsset(h, false)
end)

t.test("a missing asset reports failure", function()
    local ok
    LuaHelper.AssetBundleAsyncLoad("res/data/none.ostra3d", function(success) ok = success end)
    t.waitUntil(function() return ok ~= nil end, 50, "the failure callback")
    t.eq(ok, false)
end)

t.test("raw files", function()
    local h = LuaHelper.FileAssetLoad("notes.txt")
    t.eq(h.text, "raw notes\n")
    local got
    LuaHelper.FileAssetAsyncLoad("notes.txt", function(ok, a) got = a.bytes end)
    t.waitUntil(function() return got ~= nil end, 50, "the raw file")
    t.eq(got, "raw notes\n")
end)

t.test("AssetBundleLoadFromMemory", function()
    local archive = LuaHelper.FileAssetLoad("res/data/hello.ostra3d").bytes
    assert(#archive > 0, "archive bytes")
    local kept
    LuaHelper.AssetBundleLoadFromMemory(archive, "res/data/hello.txt", function(asset) kept = asset end)
    assert(kept ~= nil, "the asset was handed over")
    assert(Engine.IsNull(kept), "the asset is destroyed once the action returned")
    local none = "unset"
    LuaHelper.AssetBundleLoadFromMemory(archive, "res/data/absent.txt", function(asset) none = asset end)
    t.eq(none, nil)
    local called = false
    t.fails(LuaHelper.AssetBundleLoadFromMemory, "not an asset archive", "not a zip", "x", function() called = true end)
    t.eq(called, false)
end)

t.test("LoadFromPool hands a parked clone out again", function()
    local first
    LuaHelper.LoadFromPool("res/prefab/coin.prefab", function(go) first = go end)
    t.waitUntil(function() return first ~= nil end, 50, "the clone")
    LuaHelper.UnloadToPool(first)
    local second
    LuaHelper.LoadFromPool("res/prefab/coin.prefab", function(go) second = go end, false)
    t.waitUntil(function() return second ~= nil end, 50, "the second clone")
    assert(second == first, "the parked clone comes back")
end)

t.test("LoadAssetFromPool shares one handle", function()
    local a, b
    LuaHelper.LoadAssetFromPool("res/data/hello.txt", function(ok, h) a = h end)
    LuaHelper.LoadAssetFromPool("res/data/hello.txt", function(ok, h) b = h end)
    t.waitUntil(function() return a ~= nil and b ~= nil end, 50, "both callbacks")
    assert(a == b, "shared handle")
    LuaHelper.UnloadAssetToPool("res/data/hello.txt")
    LuaHelper.UnloadAssetToPool("res/data/hello.txt")
end)

t.test("InitShader and GetShader", function()
    local h = LuaHelper.LoadAsset("res/shader/glow.shader", nil, false)
    local shader = h.mainAsset
    assert(shader ~= nil, h.error)
    LuaHelper.InitShader({shader})
    assert(LuaHelper.GetShader("Kelp/Glow") == shader, "the pooled shader")
    LuaHelper.InitMaterial({})
end)
