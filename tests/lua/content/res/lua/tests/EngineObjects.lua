-- Covers the engine classes under Engine: Quarl, Component, Transform, RectTransform, Time,
-- Object.Destroy / DestroyImmediate, IsNull, Vector2 / Vector3, and object identity.
local t = require("kelptest")

t.test("objects, transforms and identity", function()
    local root = Engine.Quarl.Create("Root")
    local child = Engine.Quarl.Create("Child", root.transform)
    assert(child.transform.parent == root.transform, "parent")
    assert(root.transform:Find("Child") == child.transform, "Find")
    assert(child:GetComponent("Transform") == child.transform, "GetComponent by name")
    assert(child.transform.quarl == child, "component to object")
    root.transform.localPosition = Engine.Vector3(5, 0, 0)
    t.eq(child.transform.position.x, 5, "world position follows the parent")
    child:SetActive(false)
    t.eq(child.activeInHierarchy, false)
    Engine.Object.DestroyImmediate(root)
end)

t.test("rect transforms", function()
    local panel = Engine.Quarl.Create("Panel", nil, true)
    local rt = panel.rectTransform
    rt.sizeDelta = Engine.Vector2(100, 50)
    t.eq(rt.rect.width, 100)
    t.eq(#rt:GetWorldCorners(), 4)
    rt:SetSizeWithCurrentAnchors(Engine.RectTransform.Axis.Vertical, 70)
    t.eq(rt.rect.height, 70)
    Engine.Object.Destroy(panel)
    t.frames(1)
    assert(Engine.IsNull(panel), "destroyed at the end of the frame")
    t.fails(function() return panel.name end, "destroyed")
end)

t.test("time", function()
    local before = Engine.Time.frameCount
    t.frames(2)
    t.eq(Engine.Time.frameCount, before + 2)
    assert(math.abs(Engine.Time.deltaTime - 0.02) < 1e-6)
end)
