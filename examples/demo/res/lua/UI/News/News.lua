-- News: a panel under the lobby with the latest news from the game's web server (App.url):
-- "news.json" ({"title": "...", "body": "...", "image": "news.png"}) and its picture. Without
-- a web server address it says the news is offline; failures show a short line, never an error.
local News = {}

function News.Clone(module)
    return setmetatable({}, {__index = module})
end

-- A string field of a flat JSON object (enough for the demo's news file).
local function field(text, name)
    local value = text:match('"' .. name .. '"%s*:%s*"(.-)"')
    return value and value:gsub('\\"', '"')
end

local function serverAddress()
    local url = App.url or ""
    if url:match("^https?://") then return (url:gsub("/*$", "/")) end
end

function News:OnLoad()
    Demo.Log("News loaded")
end

function News:OnShow()
    local ui = self.ui
    local base = serverAddress()
    if not base then
        ui.HeadlineTxtEx.text = "News"
        ui.BodyTxtEx.text = "News is offline - no web server is set."
        return
    end
    ui.BodyTxtEx.text = "Loading..."
    LuaHelper.WWWGetText(base .. "news.json", function(err, text)
        if err then
            ui.BodyTxtEx.text = "News is offline right now."
            Demo.Log("News: %s", err)
            return
        end
        ui.HeadlineTxtEx.text = field(text, "title") or "News"
        ui.BodyTxtEx.text = field(text, "body") or ""
        local image = field(text, "image")
        if not image then return end
        LuaHelper.GetUrlSprite(base .. image, function(imageErr, sprite)
            if sprite then
                ui.PictureImgEx.sprite = sprite
                ui.PictureImgEx.color = Engine.Color(1, 1, 1, 1)
                Demo.Log("News picture shown")
            end
        end, 5, 1, 2)
        Demo.Log("News shown: %s", ui.HeadlineTxtEx.text)
    end, 5, 1, 3)
end

function News:OnUpdate() end
function News:OnHide() end
function News:OnUnload() end

return News
