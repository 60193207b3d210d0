-- Main: the entry module of the demo game. The shell requires it at start and calls the global
-- functions below every frame.
require("Global")

local quitAtFrame = 120

function Start()
    Demo.Log("start")
end

function Update(time, frame, deltaTime, unscaledDeltaTime)
    if frame >= quitAtFrame then
        Demo.Log("done after %d frames", frame)
        LuaHelper.Quit()
    end
end

function LateUpdate() end
function FixedUpdate() end

-- The shell asks for a window's script table by module path.
function GetScript(path)
    return require(path)
end

function GetLanguage(id)
    return Language[id]
end

function PlaySound(name) end
