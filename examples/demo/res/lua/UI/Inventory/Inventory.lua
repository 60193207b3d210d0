-- Inventory: reached from the lobby. A recycling list of 1,000 items (three per row) that the
-- player scrolls by dragging, a jump to item 500, an animated delete, a long-press "+" that
-- repeats, a dropdown picking the sort order, a toggle marking rare items, an endless strip at
-- the list's side, and on the first visit a tutorial step that dims the screen except the
-- "Go to 500" button.
local Inventory = {}

local PLAIN, RARE = "#334D6B", "#8A6A20"

function Inventory.Clone(module)
    return setmetatable({shown = 0, plus = 0, markRare = false}, {__index = module})
end

function Inventory:OnLoad()
    local ui = self.ui
    self.items = {}
    for i = 1, ui.Const.items do
        self.items[i] = {id = i, rare = i % 7 == 0}
    end
    self:Sort(0)
    ui.ListScrollEx.onItemUpdate = function(item, index) self:Fill(item, index) end
    ui.JumpBtnEx.onClick:AddListener(function() self:Jump() end)
    ui.DeleteBtnEx.onClick:AddListener(function() self:DeleteFirstShown() end)
    ui.PlusBtnEx.onClick:AddListener(function()
        self.plus = self.plus + 1
        ui.CountTxtEx.text = "x " .. self.plus
        Demo.Log("Inventory: + (%d)", self.plus)
    end)
    ui.BackBtnEx.onClick:AddListener(function() LuaHelper.HideUI("Inventory") end)
    ui.SortDdMenuEx:AddDropdownListener(function(index)
        self:Sort(index)
        ui.ListScrollEx:UpdateAll(-1)
        Demo.Log("Inventory: sorted by order %d, first item %d", index, self.items[self.order[1]].id)
    end)
    ui.RareToggleEx.onValueChanged:AddListener(function(on)
        self.markRare = on
        ui.ListScrollEx:UpdateAll(-1)
        Demo.Log("Inventory: rare items %s", on and "marked" or "plain")
    end)
end

-- order 0: by number; 1: reversed; 2: rare items first, each part by number.
function Inventory:Sort(order)
    local ids = {}
    for i, item in ipairs(self.items) do ids[i] = i end
    if order == 1 then
        table.sort(ids, function(a, b) return self.items[a].id > self.items[b].id end)
    elseif order == 2 then
        table.sort(ids, function(a, b)
            local ra, rb = self.items[a].rare, self.items[b].rare
            if ra ~= rb then return ra end
            return self.items[a].id < self.items[b].id
        end)
    end
    self.order = ids
end

function Inventory:Fill(item, index)
    local data = self.items[self.order[index + 1]]
    item:GetComponentInChildren("TextEx").text = "Item " .. data.id .. (data.rare and " *" or "")
    item:GetComponent("ImageEx"):SetColorHtml((self.markRare and data.rare) and RARE or PLAIN)
end

function Inventory:Jump()
    self.ui.ListScrollEx:UpdateTo(#self.order, 499)
    Demo.Log("Inventory: jumped to item %d", self.items[self.order[500]].id)
    if self.ui.TutorialGo.activeSelf then
        self.ui.TutorialGo:SetActive(false)
        Demo.Log("Inventory: tutorial done")
    end
end

-- Deletes the first item of the row at the top of the list.
function Inventory:DeleteFirstShown()
    local list = self.ui.ListScrollEx
    local row = math.floor(list.content.anchoredPosition.y / 102 + 0.5)
    local index = row * 3
    local removed = table.remove(self.order, index + 1)
    list:Delete(index)
    Demo.Log("Inventory: deleted item %d, %d left", self.items[removed].id, #self.order)
end

function Inventory:OnShow()
    self.shown = self.shown + 1
    self.ui.ListScrollEx:Init(#self.order)
    self.ui.TutorialGo:SetActive(self.shown == 1)
    Demo.Log("Inventory shown")
    Demo.Screen("inventory", self.shown)
end

function Inventory:OnHide()
    Demo.Log("Inventory hidden")
end

function Inventory:OnUnload() end

return Inventory
