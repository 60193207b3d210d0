-- Covers LuaHelper text helpers: TextFormat, Beizier, Length, Substring, StartsWith, EndsWith,
-- Contains, Split.
local t = require("kelptest")

t.test("TextFormat", function()
    t.eq(LuaHelper.TextFormat("{0}-{1}", 3, "x"), "3-x")
    t.eq(LuaHelper.TextFormat("   ", 1), "   ")
    t.eq(LuaHelper.TextFormat("{0:F1}|{1,3}|{{}}", 2.25, 7), "2.3|  7|{}")
    t.fails(LuaHelper.TextFormat, "argument list", "{1}", 1)
end)

t.test("Beizier", function()
    local s, m, e = Engine.Vector2(0, 0), Engine.Vector2(1, 2), Engine.Vector2(2, 0)
    local p = LuaHelper.Beizier(s, m, e, 0.5)
    t.eq(p.x, 1) t.eq(p.y, 1)
    t.eq(LuaHelper.Beizier(s, m, e, 1).x, 2)
end)

t.test("Length and Substring count UTF-16 units", function()
    t.eq(LuaHelper.Length(nil), 0)
    t.eq(LuaHelper.Length("汉字ab"), 4)
    t.eq(LuaHelper.Substring("汉字ab", 1, 2), "字a")
    t.eq(LuaHelper.Substring(nil, 0, 0), nil)
    t.fails(LuaHelper.Substring, nil, "abc", 1, 5)
end)

t.test("StartsWith, EndsWith, Contains", function()
    assert(LuaHelper.StartsWith("prefab/x", "prefab/"))
    assert(LuaHelper.EndsWith("a.png", ".png"))
    assert(LuaHelper.Contains("abc", "b"))
    assert(not LuaHelper.Contains(nil, "b") and not LuaHelper.StartsWith("a", nil))
end)

t.test("Split keeps empty pieces", function()
    local p = LuaHelper.Split("a,,b", ",")
    t.eq(#p, 3) t.eq(p[2], "")
    t.eq(#LuaHelper.Split(nil, ","), 0)
end)
