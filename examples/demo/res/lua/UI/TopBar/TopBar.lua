-- TopBar: a bar along the top of the screen; its safe area moved below the notch by UIAdapter.
local TopBar = {}

function TopBar.Clone(module)
    return setmetatable({}, {__index = module})
end

function TopBar:OnLoad() Demo.Log("TopBar loaded") end
function TopBar:OnShow() Demo.Log("TopBar shown") end
function TopBar:OnHide() end
function TopBar:OnUnload() end

return TopBar
