-- Covers the touch feedback of the default start scene in a package without effect templates:
-- the taps of the run's input timeline (TouchFeedback.input.json beside the CMake file) are
-- counted for the rapid-tap listener, show nothing and log no error.
local t = require("kelptest")

t.test("three quick taps call the rapid-tap listener", function()
    local calls = 0
    LuaHelper.SetLinkerClickListener(1, 2, function() calls = calls + 1 end)
    t.waitUntil(function() return calls > 0 end, 200, "the rapid-tap listener")
    t.frames(5)
    t.eq(calls, 1, "calls")
end)
