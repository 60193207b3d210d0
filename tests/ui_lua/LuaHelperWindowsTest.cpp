// The LuaHelper window and coordinate functions, called from scripts.
#include "../ui/WindowFixture.h"

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Screen.h"
#include "engine/ui/events/EventSystem.h"

namespace {

// Drives the window manager through LuaHelper and checks the result from both sides: drain() gives
// the callbacks the window scripts recorded, lua() evaluates an expression in the script, and the
// manager is asked directly. SetUp writes the window prefabs before start() packs them, and tests
// that need more windows or scripts add them before start() too. A load begun with ShowUI needs
// settle() before its callbacks are checked.
class LuaHelperWindowsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        for (const char* n : {"A", "B"}) window({.name = n});
        // A dialog in another layer that is destroyed on hiding, in contrast to A and B, which
        // keep the default Window type and SceneChange mode.
        window({.name = "D", .layer = "Top", .type = "Dialog", .destroyMode = "Hide"});
    }
    // Takes one expression, not a statement, and returns its tostring text, so nil comes back as
    // "nil" and a float keeps its decimal, as in "1920.0". Each call overwrites the global result.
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
    // A is hidden only once B has loaded, just before B's OnShow. The dialog D hides nothing, so B
    // gets no OnHide.
    EXPECT_EQ(drain(), "B:OnLoad A:OnHide B:OnShow(x) D:OnLoad D:OnShow()");
    EXPECT_EQ(lua("LuaHelper.GetUIBase('D').sortingOrder"), "6000");
    run("LuaHelper.HideUI('D')");
    // Destroy mode Hide makes OnUnload follow OnHide at once. B below is only hidden, as its mode
    // is SceneChange.
    EXPECT_EQ(drain(), "D:OnHide D:OnUnload");
    run("LuaHelper.HideUI('B')");
    // Hiding B goes back to A, which is shown before B is hidden. A receives its window record as
    // argument, which argstr prints as "record:A".
    EXPECT_EQ(drain(), "A:OnShow(record:A) B:OnHide");

    run("LuaHelper.ShowUI('B'); LuaHelper.RemoveWindowStackData('A'); LuaHelper.RemoveAllWindowStackData(false)");
    settle("B");
    EXPECT_TRUE(manager->windowStack().empty());
    // The table names the windows to keep: B survives and A is dropped.
    run("LuaHelper.RemoveAllUI({'B'})");
    EXPECT_TRUE(manager->GetUI("B"));
    EXPECT_FALSE(manager->GetUI("A"));
    run("LuaHelper.ClearUI()");
    EXPECT_EQ(manager->recordCount(), 0u);
    // A nil name is logged as an empty one, which leaves the two spaces in the expected message.
    run("LuaHelper.HideUI(nil); LuaHelper.ShowUI(nil)");
    EXPECT_TRUE(logged("UI:  is null or empty!"));

    run("done = false; LuaHelper.RefreshAllText(function() done = true end)");
    step(3);
    EXPECT_TRUE(global("done").truthy());
}

TEST_F(LuaHelperWindowsTest, AScriptErrorInACallbackEndsTheCallAsAScriptError) {
    script("ui/Broken", "local M = {}\nfunction M:OnLoad() end\nfunction M:OnShow() error('boom') end\n"
                        "function M:OnUpdate() end\nfunction M:OnHide() end\nfunction M:OnUnload() end\nreturn M");
    // A dialog, so showing it does not hide or stack other windows.
    window({.name = "Broken", .type = "Dialog", .path = "ui/Broken"});
    start();
    run("ok, err = pcall(LuaHelper.ShowUIImmediate, 'Broken')");
    EXPECT_FALSE(global("ok").truthy()) << "the first OnShow's error reaches the caller of an immediate show";
    EXPECT_NE(lua("err").find("boom"), std::string::npos) << lua("err");
    EXPECT_FALSE(logged("boom")) << "and is not logged as well";
    // The failed show must not leave the manager unable to show other windows.
    run("LuaHelper.ShowUIImmediate('A')");
    EXPECT_TRUE(manager->IsShow("A"));
    // The window is already loaded, so ShowUI runs OnShow within the call and pcall catches its
    // error without any frame in between.
    run("LuaHelper.HideUI('Broken'); ok, err = pcall(LuaHelper.ShowUI, 'Broken')");
    EXPECT_FALSE(global("ok").truthy()) << "a shown window's error reaches the calling script";
    EXPECT_NE(lua("err"), "nil");
}

TEST_F(LuaHelperWindowsTest, AnImmediateShowRaisesTheErrorOfOnLoad) {
    script("ui/BadLoad", "local M = {}\nfunction M:OnLoad() error('load boom') end\nreturn M");
    window({.name = "BadLoad", .type = "Dialog", .path = "ui/BadLoad"});
    start();
    run("ok, err = pcall(LuaHelper.ShowUIImmediate, 'BadLoad')");
    EXPECT_FALSE(global("ok").truthy());
    EXPECT_NE(lua("err").find("load boom"), std::string::npos) << lua("err");
    EXPECT_TRUE(errors().empty()) << "raised, not logged";
}

// Scripts store what going back hands to a window, ask whether they can go back and switch
// input off, through LuaHelper and through Framework.UI.UIManager alike.
TEST_F(LuaHelperWindowsTest, ScriptsStoreNavigationArgumentsAndSwitchInput) {
    // OnShow records a line only when it is handed a record, so a first show leaves no trace and
    // the log holds just the returns.
    script("ui/Back", R"(
local M = {}
function M.Clone(t) return setmetatable({}, {__index = t}) end
function M:OnLoad() end
function M:OnShow(r) if r then rec(self.ui.name .. ':back:' .. r.name .. ':' .. tostring(r.args[1]) .. ',' .. tostring(r.args[2])) end end
function M:OnUpdate() end
function M:OnHide() end
function M:OnUnload() end
return M
)");
    for (const char* n : {"Home", "Shop"}) window({.name = n, .path = "ui/Back"});
    start();
    frame();
    kelp::EventSystem* events = kelp::EventSystem::current();
    ASSERT_TRUE(events);
    // Both tables must behave alike. ClearUI at the end of a pass lets the second one start
    // without windows from the first.
    for (const char* table : {"LuaHelper", "Framework.UI.UIManager"}) {
        SCOPED_TRACE(table);
        std::string t = table;
        run("LuaHelper.ShowUIImmediate('Home')");
        // Stores the arguments for the window that is current now, Home, before Shop covers it.
        run(t + ".SetCurrentWindowInfo(42, 'x')");
        run("LuaHelper.ShowUIImmediate('Shop')");
        EXPECT_EQ(lua(t + ".CanReturnLastWindow()"), "false") << "one stacked record";
        run("LuaHelper.ShowUIImmediate('A')");
        EXPECT_EQ(lua(t + ".CanReturnLastWindow()"), "true");
        // Stores arguments by name for Shop, which is no longer the current window.
        run(t + ".SetWindowInfo('Shop', 'deal')");
        // Drops the lines A wrote while loading and showing, as A uses the recording script.
        drain();
        run("LuaHelper.HideUI('A')");
        settle("Shop");
        run("LuaHelper.HideUI('Shop')");
        settle("Home");
        // Going back runs in reverse order: Shop gets "deal" and nil for the missing second
        // argument, then Home gets 42 and x. A's OnHide comes after Shop's OnShow.
        EXPECT_EQ(drain(), "Shop:back:Shop:deal,nil A:OnHide Home:back:Home:42,x");
        run(t + ".SetEventSystemEnable(false)");
        EXPECT_FALSE(events->enabled());
        run(t + ".SetEventSystemEnable(true)");
        EXPECT_TRUE(events->enabled());
        run("LuaHelper.ClearUI()");
    }
    EXPECT_TRUE(errors().empty()) << errors()[0].text;
}

TEST_F(LuaHelperWindowsTest, UIRootAndCoordinates) {
    start();
    frame();
    kelp::EventSystem* events = kelp::EventSystem::current();
    ASSERT_TRUE(events);
    run("camera = LuaHelper.uiCamera");
    // The script sees the manager's own camera object, not another one.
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
    // Away from the centre (a flipped axis would give the mirrored point): one reference pixel
    // is 720 / 1920 screen pixels.
    run("local p = LuaHelper.ScreenPointToUIPoint(LuaHelper.uiRoot, centre + Engine.Vector2(150, 240))\n"
        "off = string.format('%.1f,%.1f', p.x, p.y)\n"
        "local w = LuaHelper.ScreenPointToWorldPoint(LuaHelper.uiRoot, centre + Engine.Vector2(150, 240))\n"
        "local back = LuaHelper.WorldToScreenPoint(w) - centre\n"
        "backOff = string.format('%.1f,%.1f', back.x, back.y)\n"
        "above = LuaHelper.RectangleContainsScreenPoint(LuaHelper.uiRoot, Engine.Vector2(5, 715), LuaHelper.uiCamera)");
    // 150 * 1920 / 720 = 400 and 240 * 1920 / 720 = 640, both with their sign kept.
    EXPECT_EQ(lua("off"), "400.0,640.0");
    // Going to a world point and back gives the same screen offset, so the two conversions are
    // inverse to each other.
    EXPECT_EQ(lua("backOff"), "150.0,240.0");
    EXPECT_EQ(lua("above"), "true");
    // Compared as text, so the route from the world position and the route through the screen
    // point must print the same x.
    EXPECT_EQ(lua("LuaHelper.WorldPosToUiLocalPointIn3DScene(LuaHelper.uiCamera, LuaHelper.uiRoot.position, LuaHelper.uiRoot).x"),
              lua("LuaHelper.ScreenPointToUIPoint(LuaHelper.uiRoot, centre).x"));
}

} // namespace
