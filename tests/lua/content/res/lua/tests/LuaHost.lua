-- Covers the Lua host: define symbols, the frame callbacks and their values, GetScript,
-- GetLanguage, PlaySound and OnEvent through the host, print.
local t = require("kelptest")

t.test("define symbols are globals", function()
    t.eq(KelpTest.LuaHost, true, "KelpTest.LuaHost")
end)

t.test("Start ran before the first Update", function()
    t.eq(t.started, true, "started")
end)

t.test("Update gets real time, frame count and deltas", function()
    local before = t.frame
    t.frames(1)
    local now = t.frame
    t.eq(math.type(now.frame), "integer", "frame count type")
    t.eq(now.frame, before.frame + 1, "frame count")
    assert(math.abs(now.deltaTime - 0.02) < 1e-6, "deltaTime " .. now.deltaTime)
    assert(math.abs(now.unscaledDeltaTime - 0.02) < 1e-6, "unscaledDeltaTime")
    assert(math.abs(now.time - before.time - 0.02) < 1e-5, "real time step")
    assert(t.lateUpdates > 0 and t.fixedUpdates > 0, "late and fixed updates")
end)

t.test("modules load by dotted name from the archives", function()
    local again = require("tests.LuaHost")
    t.eq(again, true, "a module without result reads as true")
    t.eq(package.loaded["tests.LuaHost"], true, "cached under its dotted name")
end)

t.test("print goes to the engine log", function()
    Framework.Debugger.ClearAllLog()
    print("kelp print check", 1)
    assert(LuaHelper.GetAllLog():find("kelp print check\t1", 1, true), LuaHelper.GetAllLog())
end)

t.test("scripts are stored complemented", function()
    local stored = LuaHelper.AssetBundleLoad("res/lua/tests/luahost.bytes")
    local bytes = stored.bytes
    t.eq(Framework.Util.SimpleDecrypt(bytes):sub(1, 2), "--", "first bytes after complementing")
    LuaHelper.UnloadAsset(stored)
end)
