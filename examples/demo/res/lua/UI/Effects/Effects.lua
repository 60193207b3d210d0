-- Effects: reached from the lobby. Shows two skeletons (a looping idle and a one-shot wave), a
-- masked panel whose children are cut at its edge, and an image plain, gray and dissolving.
local Effects = {}

function Effects.Clone(module)
    return setmetatable({shown = 0}, {__index = module})
end

function Effects:OnLoad()
    self.ui.BackBtnEx.onClick:AddListener(function()
        LuaHelper.HideUI("Effects")
    end)
    Demo.Log("Effects loaded")
end

function Effects:OnShow()
    self.shown = self.shown + 1
    -- Skeletons are renderers: they draw just above the window's own order.
    for _, renderer in ipairs(self.ui.quarl:GetComponentsInChildren("Renderer", true)) do
        renderer.sortingOrder = self.uiBase.sortingOrder + 10
    end
    Demo.Log("Effects shown")
    Demo.Screen("effects", self.shown)
end

function Effects:OnHide()
    Demo.Log("Effects hidden")
end

function Effects:OnUnload() end

return Effects
