-- Covers App.version and App.innerVersion: the package's version written by `kelp pack` from
-- pack.json's "packageVersion".
local t = require("kelptest")

t.test("the package's version", function()
    t.eq(App.version, "3.4.5")
    t.eq(App.innerVersion, "3.4.5")
end)
