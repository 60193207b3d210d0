-- Main: the entry module of the demo game. The shell requires it at start and calls the global
-- functions below every frame.
require("Global")

-- The walk through the screens ends back on the login window, shown for the second time, once
-- every platform request has had its answer.
local function walkFinished()
    return Demo.screens[#Demo.screens] == "login#2" and Demo.platformPending == 0
end

local quitAt

-- Installs the manifest and the asset mapping that `kelp pack` wrote beside the archives, so
-- asset paths find their archives (and a newer copy in the writable folder is checked).
local function installManifests()
    local manifest = LuaHelper.FileAssetLoad("Manifest.json")
    LuaHelper.UpdateManifestConfig(manifest.text)
    LuaHelper.UnloadAsset(manifest)
    local mapping = LuaHelper.FileAssetLoad("ManifestMapping.json")
    LuaHelper.UpdateManifestMappingConfig(mapping.text)
    LuaHelper.UnloadAsset(mapping)
end

-- Fills the shader cache with the effect shaders the shell's UI effects draw with.
local function installShaders()
    local shaders = {}
    for _, name in ipairs({"UIEffect", "Skeleton", "OutlineSkeleton"}) do
        local handle = LuaHelper.LoadAsset("res/shader/" .. name .. ".shader", nil, false)
        shaders[#shaders + 1] = handle.mainAsset
    end
    LuaHelper.InitShader(shaders)
end

function Start()
    Demo.Log("start, version %s", App.version)
    installManifests()
    installShaders()
    -- Five rapid taps anywhere (the last four within a second) open the hidden debug panel.
    LuaHelper.SetLinkerClickListener(1, 4, function()
        LuaHelper.ShowUI("Debug")
    end)
    LuaHelper.ShowUI("Login")
end

function Update(time, frame, deltaTime, unscaledDeltaTime)
    if not quitAt and walkFinished() then
        quitAt = frame + 20
        Demo.Log("walked through %s", table.concat(Demo.screens, ", "))
    end
    if quitAt and frame >= quitAt then
        LuaHelper.Quit()
    end
end

function LateUpdate() end
function FixedUpdate() end

-- The shell asks for a window's script table by module path ("UI.Login.Login").
function GetScript(path)
    return require(path)
end

function GetLanguage(id)
    return Language[id]
end

function PlaySound(name) end
