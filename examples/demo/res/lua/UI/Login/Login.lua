-- Login: the first window. Its template lists the title, a hint, the start button and the two
-- platform buttons (WeChat login, a reward video for shells) as references and carries two
-- constants (the player's name and the title colour). The platform buttons go through
-- SDKManager: the development implementation answers at once, a Java host a few frames later.
local Login = {}

local AD_REWARD = 10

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
    ui.WeChatBtnEx.onClick:AddListener(function() self:WeChatLogin() end)
    ui.AdBtnEx.onClick:AddListener(function() self:WatchAd() end)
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

function Login:WeChatLogin()
    Demo.platformPending = Demo.platformPending + 1
    SDKManager.instance:OnWXLogin(function(code, text)
        Demo.platformPending = Demo.platformPending - 1
        local ok = code == SDKBase.LoginCode.SUCCESSFUL
        Demo.Log("WeChat login %s", ok and "succeeded" or "failed")
        self.ui.HintTxtEx.text = ok and "WeChat login succeeded." or "WeChat login failed, try again."
    end)
end

function Login:WatchAd()
    Demo.platformPending = Demo.platformPending + 1
    SDKManager.instance:RewardVideoAdShow("login_shells", function(msg)
        Demo.platformPending = Demo.platformPending - 1
        if not msg:find('"status":true', 1, true) then
            Demo.Log("ad not watched: %s", msg)
            return
        end
        Demo.shells = (Demo.shells or 0) + AD_REWARD
        Demo.Log("ad watched, +%d shells (%d in all)", AD_REWARD, Demo.shells)
        self.ui.HintTxtEx.text = string.format("+%d shells! You have %d.", AD_REWARD, Demo.shells)
    end)
end

function Login:OnUpdate() end

function Login:OnHide()
    Demo.Log("Login hidden")
end

function Login:OnUnload() end

return Login
