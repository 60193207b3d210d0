-- Login: the first window. Its template lists the title, a hint and the start button as
-- references and carries two constants (the player's name and the title colour).
local Login = {}

-- Every window bound to this module gets its own instance.
function Login.Clone(module)
    return setmetatable({}, {__index = module})
end

function Login:OnLoad()
    local ui = self.ui
    ui.TitleTxtEx.text = "Kelp Demo"
    ui.TitleTxtEx.color = ui.Const.titleColor
    ui.StartBtnEx.onClick:AddListener(function()
        Demo.Log("start pressed")
        -- Going back hands these values to OnShow in the record's args.
        LuaHelper.SetCurrentWindowInfo("from the lobby")
        LuaHelper.ShowUI("Lobby", ui.Const.playerName)
    end)
    Demo.Log("Login loaded")
end

-- First show, and again when the lobby is closed: then the only argument is the navigation
-- record of this window (its name and the values stored with SetCurrentWindowInfo).
function Login:OnShow(record)
    self.shows = (self.shows or 0) + 1
    local back = type(record) == "userdata" and string.format(" (back %s)", record.args[1]) or ""
    self.ui.HintTxtEx.text = string.format("Welcome, %s.\nPress Start to enter the lobby%s.",
                                           self.ui.Const.playerName, back)
    Demo.Log("Login shown %d time(s)%s", self.shows, back)
    Demo.Screen("login", self.shows)
end

function Login:OnUpdate() end

function Login:OnHide()
    Demo.Log("Login hidden")
end

function Login:OnUnload() end

return Login
