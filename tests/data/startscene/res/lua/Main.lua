-- Quits on the second frame, after checking the record that start.prefab and --config set.
function Start()
    print("start scene channel=" .. App.channel .. " url=" .. App.url)
end
function Update(time, frame)
    if frame >= 2 then LuaHelper.Quit() end
end
function LateUpdate() end
function FixedUpdate() end
function GetScript(path) return require(path) end
function GetLanguage(id) return "" end
function PlaySound(name) end
