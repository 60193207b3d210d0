// The LuaHelper window and coordinate functions, called from scripts.
#include "../ui/WindowFixture.h"

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Screen.h"

namespace {

class LuaHelperWindowsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        for (const char* n : {"A", "B"}) window({.name = n});
        window({.name = "D", .layer = "Top", .type = "Dialog", .destroyMode = "Hide"});
    }
    std::string lua(const std::string& expr) {
        run("result = tostring(" + expr + ")");
        return global<std::string>("result");
    }
};

TEST_F(LuaHelperWindowsTest, ScriptsDriveTheWindowManager) {
    start();
    run("LuaHelper.ShowUIImmediate('A', 1, 'two', true)");
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow(1,two,true)");
    EXPECT_EQ(lua("LuaHelper.IsShowUI('A')"), "true");
    EXPECT_EQ(lua("LuaHelper.GetUIBase('A').uiLayer == Framework.UI.UILayer.Default"), "true");
    EXPECT_EQ(lua("LuaHelper.GetUIBase('A').sortingOrder"), "2000");
    EXPECT_EQ(lua("LuaHelper.GetUIBase('nothing')"), "nil");
    run("LuaHelper.ShowUI('B', 'x')");
    settle("B");
    run("LuaHelper.ShowUI('D')");
    settle("D");
    EXPECT_EQ(drain(), "B:OnLoad A:OnHide B:OnShow(x) D:OnLoad D:OnShow()");
    EXPECT_EQ(lua("LuaHelper.GetUIBase('D').sortingOrder"), "6000");
    run("LuaHelper.HideUI('D')");
    EXPECT_EQ(drain(), "D:OnHide D:OnUnload");
    run("LuaHelper.HideUI('B')");
    EXPECT_EQ(drain(), "A:OnShow(record:A) B:OnHide");

    run("LuaHelper.ShowUI('B'); LuaHelper.RemoveWindowStackData('A'); LuaHelper.RemoveAllWindowStackData(false)");
    settle("B");
    EXPECT_TRUE(manager->windowStack().empty());
    run("LuaHelper.RemoveAllUI({'B'})");
    EXPECT_TRUE(manager->GetUI("B"));
    EXPECT_FALSE(manager->GetUI("A"));
    run("LuaHelper.ClearUI()");
    EXPECT_EQ(manager->recordCount(), 0u);
    run("LuaHelper.HideUI(nil); LuaHelper.ShowUI(nil)");
    EXPECT_TRUE(logged("UI:  is null or empty!"));

    run("done = false; LuaHelper.RefreshAllText(function() done = true end)");
    step(3);
    EXPECT_TRUE(global("done").truthy());
}

TEST_F(LuaHelperWindowsTest, AScriptErrorInACallbackEndsTheCallAsAScriptError) {
    script("ui/Broken", "local M = {}\nfunction M:OnLoad() end\nfunction M:OnShow() error('boom') end\n"
                        "function M:OnUpdate() end\nfunction M:OnHide() end\nfunction M:OnUnload() end\nreturn M");
    window({.name = "Broken", .type = "Dialog", .path = "ui/Broken"});
    start();
    run("ok, err = pcall(LuaHelper.ShowUIImmediate, 'Broken')");
    EXPECT_TRUE(logged("boom")) << "the load completion logs it with its traceback";
    run("LuaHelper.ShowUIImmediate('A')");
    EXPECT_TRUE(manager->IsShow("A"));
    run("LuaHelper.HideUI('Broken'); ok, err = pcall(LuaHelper.ShowUI, 'Broken')");
    EXPECT_FALSE(global("ok").truthy()) << "a shown window's error reaches the calling script";
    EXPECT_NE(lua("err"), "nil");
}

TEST_F(LuaHelperWindowsTest, UIRootAndCoordinates) {
    start();
    frame();
    run("camera = LuaHelper.uiCamera");
    EXPECT_EQ(global("camera").object(), manager->uiCamera());
    EXPECT_EQ(lua("LuaHelper.uiTemp.name"), "Temp");
    run("size = LuaHelper.GetCanvasSize()");
    EXPECT_EQ(lua("size.y"), "1920.0");
    // The centre of the screen is the centre of the UI root.
    run("local s = LuaHelper.WorldToScreenPoint(LuaHelper.uiRoot.position)\n"
        "centre = s\n"
        "local p = LuaHelper.ScreenPointToUIPoint(LuaHelper.uiRoot, s)\n"
        "local w = LuaHelper.ScreenPointToWorldPoint(LuaHelper.uiRoot, s)\n"
        "ui = math.abs(p.x) < 0.01 and math.abs(p.y) < 0.01\n"
        "world = (w - LuaHelper.uiRoot.position).magnitude < 0.01\n"
        "inside = LuaHelper.RectangleContainsScreenPoint(LuaHelper.uiRoot, s, LuaHelper.uiCamera)\n"
        "outside = LuaHelper.RectangleContainsScreenPoint(LuaHelper.uiRoot, Engine.Vector2(-10, -10), LuaHelper.uiCamera)");
    EXPECT_EQ(lua("ui"), "true");
    EXPECT_EQ(lua("world"), "true");
    EXPECT_EQ(lua("inside"), "true");
    EXPECT_EQ(lua("outside"), "false");
    EXPECT_EQ(lua("LuaHelper.WorldPosToUiLocalPointIn3DScene(LuaHelper.uiCamera, LuaHelper.uiRoot.position, LuaHelper.uiRoot).x"),
              lua("LuaHelper.ScreenPointToUIPoint(LuaHelper.uiRoot, centre).x"));
}

} // namespace
