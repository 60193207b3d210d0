// The Script API's placing functions (EntityIdentity, ChangeLayer), the rapid-tap listener and
// the gesture component seen from scripts.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/scene/Quarl.h"
#include "input/GestureProcessorMono.h"
#include "input/MouseClick.h"

namespace {

class LuaHelperEntityTest : public ScriptFixture {};

TEST_F(LuaHelperEntityTest, EntityIdentityPlacesUnderAParentWithAnIdentityPose) {
    EXPECT_EQ(run(R"(
        local parent = Engine.Quarl.Create('Parent')
        parent.transform.position = Engine.Vector3(10, 0, 0)
        parent.transform.localScale = Engine.Vector3(2, 2, 2)
        local go = Engine.Quarl.Create('Go')
        go.transform.position = Engine.Vector3(14, 6, 0)
        go.transform.localEulerAngles = Engine.Vector3(0, 0, 30)
        go.transform.localScale = Engine.Vector3(3, 3, 3)

        LuaHelper.EntityIdentity(go, '  ', parent.transform, true)
        assert(go.name == 'Go', 'a blank name renames nothing')
        assert(go.transform.parent == parent.transform)
        local p = go.transform.position
        assert(math.abs(p.x - 14) < 1e-4 and math.abs(p.y - 6) < 1e-4, 'the world position stays')
        local s, r = go.transform.localScale, go.transform.localEulerAngles
        assert(s.x == 1 and s.y == 1 and s.z == 1, 'unit local scale')
        assert(math.abs(r.z) < 1e-4, 'identity local rotation')

        go.transform.localPosition = Engine.Vector3(5, 5, 5)
        LuaHelper.EntityIdentity(go, 'Placed', parent.transform, false)
        assert(go.name == 'Placed')
        local l = go.transform.localPosition
        assert(l.x == 0 and l.y == 0 and l.z == 0, 'local (0, 0, 0) when the world position does not stay')

        LuaHelper.EntityIdentity(go, '', nil, true)
        assert(go.transform.parent == nil, 'none: a scene root')
        LuaHelper.EntityIdentity(nil, 'x', nil, true))"),
              "");
}

TEST_F(LuaHelperEntityTest, ChangeLayerReachesEveryDescendant) {
    EXPECT_EQ(run(R"(
        local root = Engine.Quarl.Create('Root')
        local a = Engine.Quarl.Create('A', root.transform)
        local b = Engine.Quarl.Create('B', a.transform)
        a:SetActive(false)
        LuaHelper.ChangeLayer(root, 'UI')
        assert(root.layer == 5 and a.layer == 5 and b.layer == 5, 'inactive descendants too')
        LuaHelper.ChangeLayer(root, 'No Such Layer')
        assert(root.layer == 5 and b.layer == 5, 'an unknown name changes nothing')
        LuaHelper.ChangeLayer(nil, 'UI'))"),
              "");
    EXPECT_EQ(countLines("A layer must be from 0 to 31, not -1"), 1) << "the engine's error, once";
}

TEST_F(LuaHelperEntityTest, SetLinkerClickListenerReachesTheSingleton) {
    EXPECT_EQ(run(R"(
        LuaHelper.SetLinkerClickListener(30, 50, function() end)
        LuaHelper.SetLinkerClickListener(1, 2, nil))"),
              "");
    EXPECT_EQ(MouseClick::instance()->intervalTime(), 10);
    EXPECT_EQ(MouseClick::instance()->clickNum(), 20) << "nil changes nothing";
}

TEST_F(LuaHelperEntityTest, ScriptListenersReplaceEachOtherAndTheirErrorsAreLogged) {
    auto* ges = kelp::Quarl::Create("Gestures")->AddComponent<GestureProcessorMono>();
    vm->setPath("ges", ges);
    EXPECT_EQ(run(R"(
        got = {}
        ges:AddSingleTouchBeginListener(function(p) table.insert(got, 'first') end)
        ges:AddSingleTouchBeginListener(function(p) table.insert(got, 'second ' .. p.x) end)
        ges:AddDoubleMovingListener(function(p, d) table.insert(got, 'double ' .. d) end)
        ges:AddUpdateListener(function() error('hook failed') end)
        ges.allowTag = 'Map'
        assert(ges.allowTag == 'Map' and ges.forbiddenTag == '' and ges.UIObstacle)
        assert(ges.currentSelectedQuarl == nil))"),
              "");
    ges->gestureProcessor().onSingleTouchBegin.Invoke({3, 4});
    ges->gestureProcessor().onDoubleMoving.Invoke({0, 0}, 0.5f);
    EXPECT_EQ(run(R"(assert(#got == 2 and got[1] == 'second 3.0' and got[2] == 'double 0.5', table.concat(got, ',')))"), "");
    kelp::test::frames(1);
    EXPECT_TRUE(errorContains("hook failed")) << "logged by the callback, the frame goes on";
}

} // namespace
