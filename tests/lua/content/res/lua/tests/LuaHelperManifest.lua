-- Covers LuaHelper manifest functions (UpdateManifestConfig, StringToManifestConfig,
-- UpdateManifestMappingConfig) and the Framework.IO classes and App properties they reach.
local t = require("kelptest")

local manifestText = [[{"version":"2","assetVersion":"7.1","data":{
    "a.ostra3d":{"name":"a.ostra3d","MD5":"00","size":5,"dependencies":["b.ostra3d"],"content":"x"}}}]]

t.test("StringToManifestConfig parses only", function()
    local before = App.assetVersion
    local m = LuaHelper.StringToManifestConfig(manifestText)
    t.eq(m.assetVersion, "7.1")
    t.eq(m:GetDependencies("a.ostra3d")[1], "b.ostra3d")
    t.eq(App.assetVersion, before)
end)

t.test("UpdateManifestConfig installs and sets the asset version", function()
    local old = App.manifest
    LuaHelper.UpdateManifestConfig(manifestText)
    t.eq(App.assetVersion, "7.1")
    assert(App.manifest ~= old and App.manifest == App.manifest)
    t.eq(App.manifest:Get("a.ostra3d").content, "x")
    t.fails(LuaHelper.UpdateManifestConfig, nil, "not json")
    t.eq(App.assetVersion, "7.1", "a bad text changes nothing")
end)

t.test("UpdateManifestMappingConfig replaces the mapping", function()
    local keep = App.manifestMapping
    LuaHelper.UpdateManifestMappingConfig('{"data":{"res/x.png":"x.ostra3d"}}')
    t.eq(App.manifestMapping:Get("res/x.png"), "x.ostra3d")
    t.eq(App.manifestMapping:Get("res/lua/main.bytes"), "res/lua/main.bytes")
    App.manifestMapping = keep
    assert(App.manifestMapping:Contains("res/lua/kelptest.bytes"))
end)
