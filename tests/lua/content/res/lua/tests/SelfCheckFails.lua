-- Covers the test runner itself: a failing assertion must make `kelp run --exit-on-error` exit
-- non-zero (this module's test is registered as expected to fail).
local t = require("kelptest")

t.test("a failing assertion", function()
    t.eq(1, 2, "deliberate")
end)
