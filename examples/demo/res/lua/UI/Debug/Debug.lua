-- Debug: a hidden panel over every window, opened by five rapid taps anywhere (Main sets the
-- listener). Shows the version and the screens walked through so far.
local Debug = {}

function Debug.Clone(module)
    return setmetatable({shown = 0}, {__index = module})
end

function Debug:OnLoad()
    self.ui.CloseBtnEx.onClick:AddListener(function()
        LuaHelper.HideUI("Debug")
    end)
end

function Debug:OnShow()
    self.shown = self.shown + 1
    self.ui.InfoTxtEx.text = string.format("version %s\nscreens: %s", App.version, table.concat(Demo.screens, ", "))
    Demo.Log("Debug panel shown")
    Demo.Screen("debug", self.shown)
end

function Debug:OnHide()
    Demo.Log("Debug panel hidden")
end

function Debug:OnUnload() end

return Debug
