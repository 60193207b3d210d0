// The scene-object, tween, trigger and skeleton functions of LuaHelper, called from scripts:
// liveness under the engine's rule, placing and activating, tweens with and without ids (and the
// same positions on every fixed-step run), trigger entries by kind, skeleton animations.
#include "ScriptFixture.h"

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "ToySkeleton.h"
#include "engine/core/Time.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PointerEvent.h"
#include "scriptapi/LuaHelper.h"

namespace {

class LuaHelperSceneTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        kelp::Time::setFixedStepMode(0.02);
    }
    template <class T> void global(const char* name, T* value) { vm->globals().set(name, value); }
};

TEST_F(LuaHelperSceneTest, LivenessFollowsTheEnginesRule) {
    auto a = kelp::Quarl::Create("A");
    auto b = kelp::Quarl::Create("B");
    auto gone = kelp::Quarl::Create("Gone");
    global("a", a.get());
    global("b", b.get());
    global("gone", gone.get());
    EXPECT_EQ(run(R"(
        LuaHelper.DestroyImmediate(gone)
        local cases = {
          {LuaHelper.IsNull(nil), true}, {LuaHelper.IsNull(a), false}, {LuaHelper.IsNull(gone), true},
          {LuaHelper.IsNotNull(a), true}, {LuaHelper.IsNotNull(gone), false},
          {LuaHelper.IsEquals(a, a), true}, {LuaHelper.IsEquals(a, b), false}, {LuaHelper.IsEquals(a, nil), false},
          {LuaHelper.IsEquals(nil, a), false}, {LuaHelper.IsEquals(nil, gone), true}, {LuaHelper.IsEquals(gone, nil), true},
          {LuaHelper.IsEquals(nil, nil), true},
        }
        for i, c in ipairs(cases) do assert(c[1] == c[2], 'case ' .. i) end
        LuaHelper.Destroy(b)
        assert(LuaHelper.IsNotNull(b), 'Destroy waits for the end of the frame')
        LuaHelper.Destroy(gone) LuaHelper.DestroyImmediate(nil))"),
              "");
    kelp::test::frames(1);
    EXPECT_FALSE(b->alive());
}

TEST_F(LuaHelperSceneTest, InstantiateClonesRenamesAndPlaces) {
    auto parent = kelp::Quarl::Create("Parent");
    parent->transform()->setPosition({10, 0, 0});
    auto original = kelp::Quarl::Create("Coin");
    original->transform()->setPosition({1, 2, 3});
    kelp::Quarl::Create("Inner", original->transform());
    global("parent", parent->transform());
    global("coin", original.get());
    EXPECT_EQ(run(R"(
        local empty = LuaHelper.Instantiate(nil, '  ', nil, false)
        assert(empty.name == 'New Game Object', empty.name)
        local kept = LuaHelper.Instantiate(coin, 'Kept', parent, true)
        assert(kept.name == 'Kept' and kept.transform.parent == parent)
        local p = kept.transform.position
        assert(p.x == 1 and p.y == 2 and p.z == 3, 'world position kept')
        assert(kept.transform:Find('Inner') ~= nil, 'children cloned')
        local moved = LuaHelper.Instantiate(coin, '', parent, false)
        assert(moved.transform.position.x == 11, 'local values kept')
        assert(moved.name ~= 'Coin' and moved.name:find('Coin'), 'blank name: the clone keeps its own'))"),
              "");
}

TEST_F(LuaHelperSceneTest, ParentingActivationAndToward) {
    auto root = kelp::Quarl::Create("Root");
    auto child = kelp::Quarl::Create("Child", root->transform());
    auto other = kelp::Quarl::Create("Other");
    global("root", root.get());
    global("child", child->transform());
    global("other", other->transform());
    EXPECT_EQ(run(R"(
        LuaHelper.SetActive(child, false)                 -- a component: its object
        assert(not child.quarl.activeSelf)
        LuaHelper.SetActive(child.quarl, true)
        LuaHelper.SetParentActive(child, false)           -- the parent's object
        assert(not root.activeSelf)
        LuaHelper.SetActive(root, true)
        LuaHelper.SetParent(child.quarl, other)
        assert(child.parent == other)
        LuaHelper.SetActive(nil, false) LuaHelper.SetParent(nil, other)
        LuaHelper.SetToward(other, Engine.Vector2(1, 0))
        LuaHelper.SetToward(nil, Engine.Vector2(1, 0))
        LuaHelper.DontDestroyOnLoad(root))"),
              "");
    const kelp::Vector3 up = other->transform()->rotation() * kelp::Vector3{0, 1, 0};
    EXPECT_NEAR(up.x, 1, 1e-5f);
    EXPECT_NEAR(up.y, 0, 1e-5f);
    EXPECT_TRUE(root->dontDestroyOnLoad());
    EXPECT_NE(run("LuaHelper.SetParentActive(root, true)").find("has no parent"), std::string::npos);
}

TEST_F(LuaHelperSceneTest, TweensWithAndWithoutIdsAndFloatSteps) {
    auto mover = kelp::Quarl::Create("Mover");
    auto other = kelp::Quarl::Create("Other");
    global("mover", mover->transform());
    global("other", other->transform());
    EXPECT_EQ(run(R"(
        done = {}
        values = {}
        LuaHelper.DOLocalMoveY(mover, 10, 0, 1, function() done[#done + 1] = 'mover' end, 'glide')
        LuaHelper.DOLocalMoveY(other, 5, 0.1, 0.2, function() done[#done + 1] = 'other' end, '')
        LuaHelper.ToFloat(0, 1, 0, 0.1, function(v) values[#values + 1] = v end, function() done[#done + 1] = 'float' end)
        LuaHelper.GlideKill('', true))"),
              "");
    kelp::test::frames(20); // 0.4 s
    EXPECT_EQ(run("assert(table.concat(done, ',') == 'float,other', table.concat(done, ','))"
                  " assert(values[#values] == 1 and #values >= 5)"),
              "");
    EXPECT_FLOAT_EQ(other->transform()->localPosition().y, 5);
    const float midway = mover->transform()->localPosition().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 10);
    EXPECT_EQ(run("LuaHelper.GlideKill('glide', false)"), "");
    kelp::test::frames(60);
    EXPECT_FLOAT_EQ(mover->transform()->localPosition().y, midway) << "killed without completing";
    EXPECT_EQ(run("assert(#done == 2)"), "");
    EXPECT_NE(run("LuaHelper.DOLocalMoveY(nil, 1, 0, 1, nil, '')"), "");
}

TEST_F(LuaHelperSceneTest, TriggerEntriesByKind) {
    auto go = kelp::Quarl::CreateUI("Button");
    global("go", go.get());
    EXPECT_EQ(run(R"(
        got = {}
        LuaHelper.AddEventTrigger(go, 'PointerClick', function(e) got[#got + 1] = 'a' .. e.kind end)
        LuaHelper.AddEventTrigger(go, Engine.EventTriggerType.PointerClick, function(e) got[#got + 1] = 'b' end)
        LuaHelper.AddEventTrigger(go, 'PointerDown', function(e) got[#got + 1] = 'down' end)
        LuaHelper.RemoveEventTrigger(go, 'Drag'))"),
              "");
    auto* trigger = go->GetComponent<kelp::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->triggers().size(), 3u);
    kelp::PointerEvent click;
    trigger->OnPointerClick(click);
    EXPECT_EQ(run("assert(table.concat(got, ',') == 'a4,b', table.concat(got, ','))"), "");
    EXPECT_EQ(run("LuaHelper.RemoveEventTrigger(go, 'PointerClick')"), "");
    EXPECT_EQ(trigger->triggers().size(), 1u);
    EXPECT_EQ(run("LuaHelper.RemoveAllEventTrigger(go) LuaHelper.RemoveAllEventTrigger(nil)"), "");
    EXPECT_TRUE(trigger->triggers().empty());
    EXPECT_NE(run("LuaHelper.AddEventTrigger(nil, 'PointerClick', function() end)"), "");
}

TEST_F(LuaHelperSceneTest, PlaySinewAnimationReachesAnInactiveSkeleton) {
    auto data = kelp::test::ToySkeleton(R"({
      "atlases": [{"name": "a", "texture": "t.png", "regions": {"r": [0, 0, 4, 4]}}],
      "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "r", "attachments": {"r": {}}}],
      "animations": {"idle": {}, "jump": {"bones": {"root": {"translate": [{"time": 0, "y": 0}, {"time": 1, "y": 5}]}}}}
    })");
    ASSERT_TRUE(data);
    auto root = kelp::Quarl::Create("Root");
    auto* anim = kelp::test::InactiveSkeletonBelow(*root, data);
    global("root", root.get());
    EXPECT_EQ(run("LuaHelper.PlaySinewAnimation(root, 'jump', true) LuaHelper.PlaySinewAnimation(root, '', false)"
                  " LuaHelper.PlaySinewAnimation(nil, 'jump', true)"),
              "");
    ASSERT_NE(anim->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(anim->state()->GetCurrent(0)->animation->name, "jump");
    EXPECT_TRUE(anim->state()->GetCurrent(0)->loop);
    EXPECT_EQ(run("LuaHelper.PlaySinewAnimation(root, 'dance', true)"), "");
    EXPECT_TRUE(errorContains("Animation not found: dance"));
}

// The local y of a tween frame by frame.
std::vector<float> tweenTrack() {
    kelp::Time::setFixedStepMode(0.02);
    auto q = kelp::Quarl::Create("Mover");
    LuaHelper::DOLocalMoveY(q->transform(), 3, 0.05f, 0.5f, nullptr, "m");
    std::vector<float> ys;
    for (int i = 0; i < 30; ++i) {
        kelp::test::frames(1);
        ys.push_back(q->transform()->localPosition().y);
    }
    return ys;
}

TEST(LuaHelperSceneRuns, TweensRepeatOnEveryFixedStepRun) {
    const std::vector<float> first = tweenTrack();
    kelp::test::restartWorld();
    EXPECT_EQ(tweenTrack(), first);
    EXPECT_EQ(first.back(), 3);
    EXPECT_EQ(first.front(), 0) << "the delay holds the start";
}

} // namespace
