-- Dialog: a popup over the lobby. Dialogs do not touch the window stack; this one is destroyed
-- every time it is hidden (its template's destroy mode), so each show loads it afresh.
local Dialog = {}

function Dialog.Clone(module)
    return setmetatable({}, {__index = module})
end

function Dialog:OnLoad()
    self.ui.OkBtnEx.onClick:AddListener(function()
        LuaHelper.HideUI("Dialog")
        if self.purchase then LuaHelper.ShowUI("Lobby", nil, true) end
    end)
    Demo.Log("Dialog loaded")
end

-- A purchase (an item and the day's limit), or a message alone.
function Dialog:OnShow(item, limit)
    self.purchase = limit ~= nil
    if not self.purchase then
        self.ui.MessageTxtEx.text = item
        Demo.Log("Dialog shown: message")
        Demo.Screen("message", 1)
        return
    end
    self.ui.MessageTxtEx.text = string.format("%s\n<color=#c0601a>%d shells</color>\n(%d left today)",
                                              item, self.ui.Const.price, limit)
    Demo.Log("Dialog shown: %s", item)
    Demo.Screen("dialog", 1)
end

function Dialog:OnUpdate() end

function Dialog:OnHide()
    Demo.Log("Dialog hidden")
end

function Dialog:OnUnload()
    Demo.Log("Dialog unloaded")
end

return Dialog
