-- Effects2: reached from the effects window. A gray "locked" button, an image that dissolves
-- away, a masked panel whose image, sparks and skeleton are cut to its turned shape, the camera
-- shake, and a skeleton that stays above the window when the window's order is raised. The top
-- bar window shown over it is moved below a notch by the shared inset set before it loads.
local Effects2 = {}

function Effects2.Clone(module)
    return setmetatable({shown = 0}, {__index = module})
end

function Effects2:OnLoad()
    local ui = self.ui
    -- Locked: gray, and its clicks only say so.
    LuaHelper.SetGrayInChildren(ui.LockedBtnEx.quarl, true, 1)
    ui.LockedBtnEx.onClick:AddListener(function() Demo.Log("Locked button pressed: still locked") end)
    ui.DissolveBtnEx.onClick:AddListener(function()
        LuaHelper.SetDissolve(ui.FadingGo, true)
        Demo.Log("Dissolve started")
    end)
    ui.ShakeBtnEx.onClick:AddListener(function()
        LuaHelper.ShakeTransform()
        Demo.Log("Camera shake")
    end)
    ui.RaiseBtnEx.onClick:AddListener(function()
        local before = self.uiBase.sortingOrder
        self.uiBase:SetSortingOrder(before + 200)
        self:ShowOrders()
        Demo.Log("Effects2 raised from %d to %d, skeleton at %d", before, self.uiBase.sortingOrder, self:CritterOrder())
    end)
    ui.BackBtnEx.onClick:AddListener(function() LuaHelper.HideUI("Effects2") end)
    -- The shake is set for UI units (pixels).
    local shake = LuaHelper.uiCamera.quarl:GetComponent("ShakeTransform")
    if shake then shake.maximumTranslationShake = Engine.Vector3(18, 18, 0) end
    Demo.Log("Effects2 loaded")
end

function Effects2:CritterOrder()
    return self.ui.quarl.transform:Find("@Mask/@Critter").quarl:GetComponent("Renderer").sortingOrder
end

function Effects2:ShowOrders()
    self.ui.OrdersTxtEx.text = string.format("window %d\nskeleton %d", self.uiBase.sortingOrder, self:CritterOrder())
end

function Effects2:OnShow()
    self.shown = self.shown + 1
    -- The notch inset is shared before the top bar's window loads: its adapter acts on creation.
    LuaHelper.AdapterUI(60)
    LuaHelper.ShowUI("TopBar")
    -- The sorting-order components apply on their first frame: show the orders a moment later.
    LuaHelper.ToFloat(0, 1, 0, 0.1, nil, function() self:ShowOrders() end)
    Demo.Log("Effects2 shown")
    Demo.Screen("effects2", self.shown)
end

function Effects2:OnHide()
    LuaHelper.HideUI("TopBar")
    Demo.Log("Effects2 hidden")
end

function Effects2:OnUnload() end

return Effects2
