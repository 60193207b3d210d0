-- Covers the end of a run: the scene is torn down, so Destroy() runs, and a setting it stores
-- is in the store afterwards (the "lua_teardown_saved" test runs this module twice on one data
-- folder and reads the second run's line).
local t = require("kelptest")

t.test("Destroy runs at the end of the run and what it stores is kept", function()
    print("teardown setting: " .. LuaHelper.GetString("kelp.teardown", "none"))
    t.onDestroy = function()
        LuaHelper.SetString("kelp.teardown", "saved in Destroy")
        print("Destroy ran")
    end
end)
