-- Lobby: reached from the login window with the player's name. Opens the shop dialog or the
-- chat window over itself, or the effects, map, story or inventory window, and goes back to the login
-- window through the window stack.
local Lobby = {}

function Lobby.Clone(module)
    return setmetatable({visits = 0}, {__index = module})
end

function Lobby:OnLoad()
    local ui = self.ui
    ui.ShopBtnEx.onClick:AddListener(function()
        LuaHelper.ShowUI("Dialog", "Seaweed bundle", ui.Const.maxVisits)
    end)
    ui.ChatBtnEx.onClick:AddListener(function()
        LuaHelper.ShowUI("Chat")
    end)
    ui.BackBtnEx.onClick:AddListener(function()
        LuaHelper.HideUI("Lobby")
    end)
    -- Full-screen windows: closing one shows the lobby again with the player's name in its
    -- record's args.
    for _, name in ipairs({"Story", "Inventory", "Effects", "Map"}) do
        ui[name .. "BtnEx"].onClick:AddListener(function()
            LuaHelper.SetCurrentWindowInfo(self.playerName)
            LuaHelper.ShowUI(name)
        end)
    end
    Demo.Log("Lobby loaded")
end

-- Shown from the login window with the player's name; back from a full-screen window the only
-- argument is the lobby's navigation record, which holds the name.
function Lobby:OnShow(playerName)
    if type(playerName) == "userdata" then playerName = playerName.args[1] end
    self.playerName = playerName
    self.visits = self.visits + 1
    self.ui.WelcomeTxtEx.text = "Hello, " .. tostring(playerName) .. "!"
    self:ShowVisits()
    LuaHelper.ShowUI("News")
    Demo.Log("Lobby shown for %s", tostring(playerName))
    Demo.Screen("lobby", self.visits)
end

-- A show request while the lobby is already shown (the dialog's purchase refreshes it).
function Lobby:OnUpdate(playerName, bought)
    if bought then
        self.bought = (self.bought or 0) + 1
        self:ShowVisits()
        Demo.Log("Lobby updated: %d bought", self.bought)
    end
end

function Lobby:ShowVisits()
    self.ui.VisitsTxtEx.text = string.format("visit %d of %d - %d bought", self.visits,
                                             self.ui.Const.maxVisits, self.bought or 0)
end

function Lobby:OnHide()
    LuaHelper.HideUI("News")
    Demo.Log("Lobby hidden")
end

function Lobby:OnUnload() end

return Lobby
