-- Story: reached from the lobby. A typewriter intro, then a paragraph with an underline, a link
-- that opens the rules dialog, an animated pearl drawn inline, and a Chinese line.
local Story = {}

local kIntro = "Welcome, diver./nThe <color=#9fd8b0>kelp forest</color> opens at dawn."

local kBody = "Every dive starts with <u>the safety notes</u>. Tap "
    .. "<url color=#6cc3ff href=\"rules\">the rules of the reef</url> before you go. "
    .. "Pearls <img name=\"pearl\"></img> are worth ten shells./n"
    .. "潜水前请阅读<u color=#f2c14e>安全须知</u>。"

function Story.Clone(module)
    return setmetatable({shown = 0}, {__index = module})
end

function Story:OnLoad()
    local ui = self.ui
    ui.BackBtnEx.onClick:AddListener(function()
        LuaHelper.HideUI("Story")
    end)
    ui.BodyTxtEx.onHrefClick:AddListener(function(href)
        Demo.Log("Story link clicked: %s", href)
        LuaHelper.ShowUI("Dialog", "The rules of the reef:\nstay with your buddy.")
    end)
    ui.IntroTxtEx.onTypeWriterComplete:AddListener(function(text)
        Demo.Log("Story intro written")
    end)
    Demo.Log("Story loaded")
end

function Story:OnShow()
    self.shown = self.shown + 1
    self.ui.IntroTxtEx.typewriterText = kIntro
    self.ui.BodyTxtEx.text = kBody
    Demo.Log("Story shown")
    Demo.Screen("story", self.shown)
end

function Story:OnHide()
    self.ui.IntroTxtEx:StopTypewriter()
    Demo.Log("Story hidden")
end

function Story:OnUnload() end

return Story
