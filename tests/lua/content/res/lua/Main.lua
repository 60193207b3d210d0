-- Main of the Lua-level tests: installs the package's asset mapping, requires the test modules
-- named by the define symbols (KelpTest.<Module>) and runs them, one step a frame; quits when
-- all have run. A failed test is an error line, so `kelp run --exit-on-error` exits non-zero.
local mapping = LuaHelper.FileAssetLoad("ManifestMapping.json")
assert(mapping.error == "", "ManifestMapping.json: " .. mapping.error)
LuaHelper.UpdateManifestMappingConfig(mapping.text)

local kelptest = require("kelptest")

local names = {}
for name in pairs(KelpTest or {}) do names[#names + 1] = name end
table.sort(names)
assert(#names > 0, "no test module selected (define KelpTest.<Module>)")
for _, name in ipairs(names) do require("tests." .. name) end

function Start() kelptest.started = true end

function Update(time, frame, deltaTime, unscaledDeltaTime)
    kelptest.frame = {time = time, frame = frame, deltaTime = deltaTime, unscaledDeltaTime = unscaledDeltaTime}
    if kelptest.step() then LuaHelper.Quit() end
end

function LateUpdate() kelptest.lateUpdates = (kelptest.lateUpdates or 0) + 1 end
function FixedUpdate() kelptest.fixedUpdates = (kelptest.fixedUpdates or 0) + 1 end
function GetScript(path) return require(path) end
function GetLanguage(id) return "text " .. id end
function PlaySound(name) kelptest.sounds = (kelptest.sounds or "") .. name end
function OnEvent(...) kelptest.event = {...} end
function Destroy() if kelptest.onDestroy then kelptest.onDestroy() end end
