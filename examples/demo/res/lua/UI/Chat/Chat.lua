-- Chat: a popup over the lobby that talks to a frame server on 127.0.0.1 (run `kelp netecho`).
-- It connects, sends one message and shows the echoed reply; without a server it shows the
-- failure the connect callback reported. The network decides the frame its answers arrive in,
-- so showing the window waits (at most two seconds) until the exchange has settled.
local Chat = {}

local HOST = "127.0.0.1"
local CODE = 1
local GREETING = "Hello from the Kelp demo"

function Chat.Clone(module)
    return setmetatable({}, {__index = module})
end

function Chat:OnLoad()
    self.ui.CloseBtnEx.onClick:AddListener(function()
        LuaHelper.HideUI("Chat")
    end)
end

function Chat:Status(text)
    self.ui.StatusTxtEx.text = text
    Demo.Log("Chat: %s", (text:gsub("\n", " ")))
end

function Chat:OnShow()
    local net = NetMessage.instance
    local port = self.ui.Const.port
    self.settled = false
    self:Status(string.format("Connecting to %s:%d...", HOST, port))
    net:ListenRecieve(function(code, bytes)
        self:Status(string.format("Connected to %s:%d\n\nSent: %s\nEchoed (code %d): %s", HOST, port, GREETING, code, bytes))
        self.settled = true
    end)
    net:SetExceptionAction(function()
        self:Status("The connection broke.")
        self.settled = true
    end)
    net:Connect(HOST, port, function(ok)
        if ok then
            net:Send(CODE, GREETING)
        else
            self:Status(string.format("Connect failed: no server on %s:%d\n\nStart one with\nkelp netecho --port %d", HOST, port, port))
            self.settled = true
        end
    end)
    local deadline = os.clock() + 2
    while not self.settled and os.clock() < deadline do
        net:Update()
    end
end

function Chat:OnUpdate() end

function Chat:OnHide()
    NetMessage.instance:DisConnect()
end

function Chat:OnUnload() end

return Chat
