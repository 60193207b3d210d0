-- Effects: reached from the lobby. Shows two skeletons (a looping idle and a one-shot wave) kept
-- above the window by their UISinewSortingOrder, a masked panel whose children are cut at its
-- edge, and an image plain, gray and dissolving; "More" opens the second effects window.
local Effects = {}

function Effects.Clone(module)
    return setmetatable({shown = 0}, {__index = module})
end

function Effects:OnLoad()
    self.ui.BackBtnEx.onClick:AddListener(function()
        LuaHelper.HideUI("Effects")
    end)
    self.ui.MoreBtnEx.onClick:AddListener(function()
        LuaHelper.ShowUI("Effects2")
    end)
    Demo.Log("Effects loaded")
end

function Effects:OnShow()
    self.shown = self.shown + 1
    Demo.Log("Effects shown")
    Demo.Screen("effects", self.shown)
end

function Effects:OnHide()
    Demo.Log("Effects hidden")
end

function Effects:OnUnload() end

return Effects
