-- Map: a sea chart reached from the lobby. One finger pans it, two fingers zoom it, through the
-- window's gesture component; the chart's graphics are no raycast targets, so touches on them
-- are gestures while the Back button stays an obstacle.
local Map = {}

function Map.Clone(module)
    return setmetatable({shown = 0, zoom = 1}, {__index = module})
end

function Map:OnLoad()
    local ui = self.ui
    ui.BackBtnEx.onClick:AddListener(function()
        LuaHelper.HideUI("Map")
    end)
    local gestures = ui.GesturesGes
    gestures:AddSingleTouchBeginListener(function(pos) self.last = pos end)
    gestures:AddSingleMovingListener(function(pos)
        if self.last then self:Pan(pos.x - self.last.x, pos.y - self.last.y) end
        self.last = pos
    end)
    gestures:AddSingleTouchEndListener(function() self.last = nil end)
    gestures:AddDoubleTouchBeginListener(function(center, distance)
        self.pinch = {distance = distance, zoom = self.zoom}
        self.last = nil
    end)
    gestures:AddDoubleMovingListener(function(center, distance)
        local pinch = self.pinch
        if pinch and pinch.distance > 0 then self:Zoom(pinch.zoom * distance / pinch.distance) end
    end)
    gestures:AddDoubleTouchEndListener(function() self.pinch = nil end)
    Demo.Log("Map loaded")
end

-- Moves the chart by screen pixels (the UI root is not scaled in the demo).
function Map:Pan(dx, dy)
    local chart = self.ui.ChartRectTf
    local p = chart.anchoredPosition
    chart.anchoredPosition = Engine.Vector2(p.x + dx, p.y + dy)
end

function Map:Zoom(zoom)
    local c = self.ui.Const
    self.zoom = math.max(c.minZoom, math.min(c.maxZoom, zoom))
    self.ui.ChartRectTf.localScale = Engine.Vector3(self.zoom, self.zoom, 1)
    self.ui.ZoomTxtEx.text = string.format("zoom %.2fx", self.zoom)
end

function Map:OnShow()
    self.shown = self.shown + 1
    Demo.Log("Map shown")
    Demo.Screen("map", self.shown)
end

function Map:OnHide()
    local chart = self.ui.ChartRectTf.anchoredPosition
    Demo.Log("Map hidden at zoom %.2f, offset (%.0f, %.0f)", self.zoom, chart.x, chart.y)
end

function Map:OnUnload() end

return Map
