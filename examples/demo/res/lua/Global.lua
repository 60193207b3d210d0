-- Global: shared helpers of the demo game, loaded once by Main.

Demo = Demo or {}

-- Texts by language id, read by the shell's rich texts through GetLanguage.
Language = {
    [1] = "Kelp demo",
    [2] = "Start",
    [3] = "Back",
}

function Demo.Log(fmt, ...)
    print(string.format("Demo: " .. fmt, ...))
end

-- Screens the walkthrough has shown, in order ("login#1", "lobby#1", ...).
Demo.screens = {}

-- Platform requests still waiting for their answer (a Java host answers a few frames later).
Demo.platformPending = 0

function Demo.Screen(name, count)
    table.insert(Demo.screens, name .. "#" .. count)
end

return Demo
