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

t.test("Manifest collections are read-only views with a clear error on write", function()
    local m = LuaHelper.StringToManifestConfig(manifestText)
    local entry = m:Get("a.ostra3d")
    t.eq(#entry.dependencies, 1)
    t.eq(entry.dependencies[1], "b.ostra3d")
    t.fails(function() entry.dependencies[2] = "c.ostra3d" end, "Manifest.dependencies is read%-only")
    t.fails(table.insert, "read%-only", entry.dependencies, "c.ostra3d")
    entry.dependencies = {"b.ostra3d", "c.ostra3d"}
    t.eq(m:GetDependencies("a.ostra3d")[2], "c.ostra3d", "a whole list is stored")

    local names = {}
    for name, record in pairs(m.data) do names[#names + 1] = name .. ":" .. record.MD5 end
    t.eq(table.concat(names, ","), "a.ostra3d:00")
    t.fails(function() m.data["z.ostra3d"] = Framework.IO.Manifest.New() end, "ManifestConfig.data is read%-only: use Add and Remove")
    m.data["a.ostra3d"].MD5 = "ff"
    t.eq(m:Get("a.ostra3d").MD5, "ff", "the records are live")

    local mapping = Framework.IO.ManifestMappingConfig.FromJson('{"data":{"res/x.png":"x.ostra3d"}}')
    t.eq(mapping.data["res/x.png"], "x.ostra3d")
    t.fails(function() mapping.data["res/y.png"] = "y.ostra3d" end, "ManifestMappingConfig.data is read%-only: use Add or TryAdd")
    t.eq(mapping:Contains("res/y.png"), false)
end)
