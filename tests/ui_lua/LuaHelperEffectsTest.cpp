// The effect, sorting-order and screen-effect functions of LuaHelper, called from scripts.
#include "../ui/WindowFixture.h"
#include "ToySkeleton.h"

#include <nlohmann/json.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/UIRaycaster.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "input/ShakeTransform.h"
#include "ui/UIAdapter.h"
#include "ui/UIDissolve.h"
#include "ui/UIEffectIns.h"
#include "widgets/ImageEx.h"

namespace {

// Runs LuaHelper calls as script snippets and checks their effect on the native objects. Each test
// boots the host with start(), builds objects in C++, publishes them as Lua globals with set() and
// runs snippets, mostly through check(), which turns a script error into a string. SetUp has to
// write window A before start(), because start() packs the content.
class LuaHelperEffectsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        window({.name = "A"});
        // _TonePower defaults to 1, so the 0.5 read back in the gray test can only come from the
        // script's argument. The field holds a reference for the whole test.
        effect = kelp::Shader::Create("UI/UIEffect", {{"_TonePower", kelp::ShaderPropertyType::Float, {1, 0, 0, 0}}});
    }
    // Publishes a raw pointer under a global name. The tests keep their own references to the
    // objects while the scripts use them.
    template <class T> void set(const char* name, T* value) { Lua::instance()->Global().set(name, value); }
    // Returns the message of a Lua error, or an empty string when the code ran through. Comparing
    // with "" therefore expects success, and EXPECT_NE against "" expects the call to raise. Other
    // exceptions pass through to the test.
    std::string check(const std::string& code) {
        try {
            run(code);
        } catch (const kelp::lua::LuaError& e) {
            return e.message();
        }
        return "";
    }
    kelp::Ref<kelp::Shader> effect;
};

TEST_F(LuaHelperEffectsTest, GrayTurnsOffOnlyWhereTheEffectMaterialIs) {
    start();
    auto root = kelp::Quarl::CreateUI("Root");
    auto* plain = root->AddComponent<kelp::Image>();
    auto* child = kelp::Quarl::CreateUI("Child", root->transform())->AddComponent<kelp::Image>();
    // Switched off so that the call on the root has to reach inactive children as well.
    child->quarl()->SetActive(false);
    set("plain", plain);
    set("child", child);
    set("root", root.get());
    EXPECT_EQ(check("LuaHelper.SetGray(plain, false, 1)"), "");
    EXPECT_EQ(plain->material(), nullptr) << "gray off on the normal material: nothing";
    EXPECT_EQ(check("LuaHelper.SetGrayInChildren(root, true, 0.5)"), "");
    ASSERT_NE(child->material(), nullptr);
    EXPECT_TRUE(child->material()->IsKeywordEnabled("TONE_GRAY")) << "inactive graphics too";
    EXPECT_FLOAT_EQ(child->material()->GetFloat("_TonePower"), 0.5f);
    // Turning gray off clears the keyword but keeps the material, which the next line still reads.
    // The strength may be left out here.
    EXPECT_EQ(check("LuaHelper.SetGray(child, false)"), "");
    EXPECT_FALSE(child->material()->IsKeywordEnabled("TONE_GRAY"));
    // Unlike the sorting-order functions, the gray functions raise a script error for nil.
    EXPECT_NE(check("LuaHelper.SetGray(nil, true, 1)"), "");
    EXPECT_NE(check("LuaHelper.SetGrayInChildren(nil, true, 1)"), "");
}

// The panel starts without a canvas, with a nested canvas and an inactive particle renderer below
// it. The steps build on each other: each one starts from the canvases, raycasters and orders the
// previous one left.
TEST_F(LuaHelperEffectsTest, UISortingOrdersOfCanvasesAndRenderers) {
    start();
    auto go = kelp::Quarl::CreateUI("Panel");
    auto nested = kelp::Quarl::CreateUI("Nested", go->transform());
    auto* nestedCanvas = nested->AddComponent<kelp::Canvas>();
    auto fx = kelp::Quarl::Create("Fx", go->transform());
    auto* spark = fx->AddComponent<kelp::ParticleSystemRenderer>();
    fx->SetActive(false);
    set("go", go.get());
    // No canvas of its own: neither a canvas nor a raycaster, but the nested canvas gets 5.
    EXPECT_EQ(check("LuaHelper.SetUISortingOrder(go, 5, false, true)"), "");
    EXPECT_EQ(go->GetComponent<kelp::Canvas>(), nullptr);
    EXPECT_EQ(go->GetComponent<kelp::UIRaycaster>(), nullptr);
    // The order is given to the nested canvas together with overrideSorting, without which a
    // nested canvas follows its parent's order.
    EXPECT_TRUE(nestedCanvas->overrideSorting());
    EXPECT_EQ(nestedCanvas->sortingOrder(), 5);
    // Its own canvas only; the nested one stays.
    EXPECT_EQ(check("LuaHelper.TrySetUISortingOrder(go, 9, true)"), "");
    ASSERT_NE(go->GetComponent<kelp::Canvas>(), nullptr);
    EXPECT_EQ(go->GetComponent<kelp::Canvas>()->sortingOrder(), 9);
    EXPECT_NE(go->GetComponent<kelp::UIRaycaster>(), nullptr);
    EXPECT_EQ(nestedCanvas->sortingOrder(), 5);
    // With the third argument true the panel's own canvas is set too, so both go to 7, from 9 and
    // 5.
    EXPECT_EQ(check("LuaHelper.SetUISortingOrder(go, 7, true, true)"), "");
    EXPECT_EQ(go->GetComponent<kelp::Canvas>()->sortingOrder(), 7);
    EXPECT_EQ(nestedCanvas->sortingOrder(), 7);
    // With false only the canvas goes and the raycaster stays. TryDelUISortingOrder then removes
    // the raycaster that is left.
    EXPECT_EQ(check("LuaHelper.RemoveUISortingOrder(go, false)"), "");
    EXPECT_EQ(go->GetComponent<kelp::Canvas>(), nullptr);
    EXPECT_NE(go->GetComponent<kelp::UIRaycaster>(), nullptr);
    EXPECT_EQ(check("LuaHelper.TryDelUISortingOrder(go)"), "");
    EXPECT_EQ(go->GetComponent<kelp::UIRaycaster>(), nullptr);

    EXPECT_EQ(check("LuaHelper.SetParticleSortingOrder(go, 12)"), "");
    EXPECT_EQ(spark->sortingOrder(), 12) << "inactive renderers too";
    // The same particle renderer goes from 12 to 13, so this function covers particle renderers
    // too.
    EXPECT_EQ(check("LuaHelper.SetSinewSortingOrder(go, 13)"), "");
    EXPECT_EQ(spark->sortingOrder(), 13);
    // For all six functions nil is a quiet no-op, not a script error.
    for (const char* none : {"SetParticleSortingOrder(nil, 1)", "SetSinewSortingOrder(nil, 1)", "SetUISortingOrder(nil, 1, true, true)",
                             "TrySetUISortingOrder(nil, 1, true)", "RemoveUISortingOrder(nil, true)", "TryDelUISortingOrder(nil)"})
        EXPECT_EQ(check(std::string("LuaHelper.") + none), "") << none;
}

TEST_F(LuaHelperEffectsTest, ParentSortingOrderIsTheWindowsCurrentOrder) {
    start();
    // The immediate show has the window ready on return, so its transform can serve as a parent on
    // the next line without running frames.
    run("LuaHelper.ShowUIImmediate('A')");
    auto inside = kelp::Quarl::CreateUI("Inside", manager->GetUIBase("A")->transform());
    auto outside = kelp::Quarl::CreateUI("Outside");
    set("inside", inside.get());
    set("outside", outside.get());
    // The results are globals, not locals, because the C++ side reads them back by name.
    run("a, b, c = LuaHelper.GetParentSortingOrder(inside), LuaHelper.GetParentSortingOrder(outside), "
        "LuaHelper.GetParentSortingOrder(nil)");
    // 2000 is the order of window A, found from a child object below it. An object outside any
    // window and nil both give 0.
    EXPECT_EQ(global<int>("a"), 2000);
    EXPECT_EQ(global<int>("b"), 0);
    EXPECT_EQ(global<int>("c"), 0);
}

TEST_F(LuaHelperEffectsTest, ScreenEffectsShakeTheUICameraAndSetTheSharedInset) {
    start();
    EXPECT_EQ(check("LuaHelper.ShakeTransform()"), "") << "no ShakeTransform on the camera: nothing";
    // The first call had no component to act on. With one on the UI camera's object, the same call
    // without arguments sets start and a trauma of 1.
    auto* shake = manager->uiCamera()->quarl()->AddComponent<ShakeTransform>();
    EXPECT_EQ(check("LuaHelper.ShakeTransform()"), "");
    EXPECT_TRUE(shake->start);
    EXPECT_FLOAT_EQ(shake->trauma, 1);
    EXPECT_EQ(check("LuaHelper.AdapterUI(44)"), "");
    EXPECT_FLOAT_EQ(Framework::UI::UIAdapter::staticTopY(), 44);
}

TEST_F(LuaHelperEffectsTest, DissolveStartsAndStopsThroughTheObject) {
    start();
    auto go = kelp::Quarl::CreateUI("Img");
    auto* img = go->AddComponent<Framework::ImageEx>();
    auto* d = go->AddComponent<Framework::UI::UIDissolve>();
    // Target and material are set before the first SetDissolve. The effect puts a material on the
    // target image, and stopping it sets that image back to none.
    d->m_target = {kelp::Ref<Framework::ImageEx>(img)};
    d->m_material = kelp::makeRef<kelp::Material>(std::string("UI/Dissolve"));
    auto bare = kelp::Quarl::CreateUI("Bare");
    set("go", go.get());
    set("bare", bare.get());
    // Both calls share one chunk, so an error from either would show. The bare object has no
    // UIDissolve and is skipped.
    EXPECT_EQ(check("LuaHelper.SetDissolve(go, true) LuaHelper.SetDissolve(bare, true)"), "");
    EXPECT_NE(img->material(), nullptr);
    EXPECT_EQ(check("LuaHelper.SetDissolve(go, false)"), "");
    EXPECT_EQ(img->material(), nullptr);
    EXPECT_NE(check("LuaHelper.SetDissolve(nil, true)"), "");
}

TEST_F(LuaHelperEffectsTest, SkeletonEffectsReachTheFirstSkeletonBelowTheObject) {
    start();
    // Both shaders are created before the script calls that switch the skeleton to gray and to
    // outline.
    auto sinew = kelp::Shader::Create("Sinew/Skeleton", {{"_TonePower", kelp::ShaderPropertyType::Float, {1, 0, 0, 0}}});
    auto outline = kelp::Shader::Create("Sinew/Outline/Skeleton", {});
    auto data = kelp::test::ToySkeleton(R"({
      "atlases": [{"name": "a", "texture": "t.png", "regions": {"r": [0, 0, 4, 4]}}],
      "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "r", "attachments": {"r": {}}}]
    })");
    ASSERT_TRUE(data);
    auto root = kelp::Quarl::Create("Root");
    auto* anim = kelp::test::InactiveSkeletonBelow(*root, data);
    set("root", root.get());
    set("anim", anim);
    // Fetched before any effect is applied, since it is the key under which the outline override
    // is looked up below.
    kelp::Material* atlas = anim->atlasMaterial();
    EXPECT_EQ(check("LuaHelper.SetSinewGray(root, true, 0.5)"), "");
    kelp::Material* effect = Framework::UIEffectIns::SinewEffectMaterial(anim);
    ASSERT_NE(effect, nullptr) << "an inactive skeleton too";
    EXPECT_TRUE(effect->IsKeywordEnabled("TONE_GRAY"));
    // Gray went on through the root object and goes off through the animation itself. Both act on
    // the same effect material, so the pointer taken above shows the change.
    EXPECT_EQ(check("LuaHelper.SetSinewGrayByAnimation(anim, false)"), "");
    EXPECT_FALSE(effect->IsKeywordEnabled("TONE_GRAY"));
    EXPECT_EQ(check("LuaHelper.SetSinewOutline(root, true)"), "");
    EXPECT_EQ(anim->materialOverride(atlas)->shaderName(), "Sinew/Outline/Skeleton");
    // The script passes neither colour nor width, so red and 6 are the defaults. They are read
    // from the skeleton's property block, not from the material.
    const kelp::Color red = anim->propertyBlock().GetColor("_OutlineColor");
    EXPECT_EQ(red, (kelp::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(anim->propertyBlock().GetFloat("_OutlineWidth"), 6);
}

TEST_F(LuaHelperEffectsTest, SkeletonEffectsNeedAnObjectAndSkipOneWithoutSkeleton) {
    start();
    auto bare = kelp::Quarl::CreateUI("Bare");
    set("bare", bare.get());
    // An object without a skeleton is skipped without an error, while nil raises one in each of
    // the three functions below.
    EXPECT_EQ(check("LuaHelper.SetSinewOutline(bare, true) LuaHelper.SetSinewGray(bare, true, 1)"), "");
    for (const char* none : {"SetSinewOutline(nil, true)", "SetSinewGray(nil, true, 1)", "SetSinewGrayByAnimation(nil, true, 1)"})
        EXPECT_NE(check(std::string("LuaHelper.") + none), "") << none;
}

} // namespace
