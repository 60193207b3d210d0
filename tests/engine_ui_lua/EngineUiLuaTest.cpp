// Scripts and the UI components: properties read and write through Engine.<Class>, enumerations by
// name or number (bad ones raise a clear error), control events reach Lua listeners when input is
// dispatched, and subclasses find the members of their bases.
#include <gtest/gtest.h>

#include "TestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/lua/Docs.h"
#include "engine/lua/State.h"
#include "engine/world/EngineBindings.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/PolygonCollider.h"
#include "engine/render/scene/Screen.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"

using namespace kelp;
using kelp::lua::Value;

namespace {

// A text class of a shell module: no binding of its own.
class LabelText : public Text {
    KELP_OBJECT(LabelText, Text)
};

// gtest builds a new fixture object for each test, so Lua globals such as `clicks`, `got` or
// `seen` do not carry over from one test to the next.
class EngineUiLuaTest : public ::testing::Test {
protected:
    // Every frame advances by the same 0.02 step. The 1280x720 screen is the base of numbers used
    // below: its centre is (640, 360), and half its width is the 640 expected of the camera. The
    // event system and the canvas are created first, so widgets always have a parent.
    void SetUp() override {
        Time::setFixedStepMode(0.02);
        Screen::SetResolution(1280, 720);
        lua::OpenEngineBindings(lua);
        Quarl::Create("EventSystem")->AddComponent<EventSystem>();
        canvasObject = Quarl::CreateUI("Canvas");
        canvasObject->AddComponent<Canvas>();
        frames(1);
    }
    // The step set in SetUp is static state that outlives the fixture, so it is put back to 0
    // here.
    void TearDown() override {
        Time::setFixedStepMode(0);
    }
    void frames(int n) {
        // The qualified name is needed: a plain `frames()` would find this member, which takes an
        // int, and not the helper in kelp::test.
        for (int i = 0; i < n; ++i) kelp::test::frames();
    }
    // A 200x80 rectangle `at` pixels from the centre, under the canvas, with an image so raycasts hit it.
    Ref<Quarl> widget(const std::string& name, Vector2 at = {}) {
        auto q = Quarl::CreateUI(name, canvasObject->transform());
        q->rectTransform()->setSizeDelta({200, 80});
        q->rectTransform()->setAnchoredPosition(at);
        // Tests for Image therefore fetch this component with GetComponent and do not add a second
        // one.
        q->AddComponent<Image>();
        return q;
    }
    // Runs a JSON list of input events to its end by stepping frames, then takes the source away
    // so that a second call in the same test starts with its own events only. It must return void
    // because ASSERT_TRUE leaves by a plain return, which ends this helper but not the calling
    // test.
    void play(const std::string& events) {
        std::string error;
        auto timeline = InputTimeline::Parse(events, error);
        ASSERT_TRUE(timeline) << error;
        Input::AddSource(timeline);
        // The guard ends the loop after 10000 frames, so a timeline that does not finish cannot
        // hang the test run.
        for (int guard = 0; guard < 10000 && !timeline->finished(); ++guard) frames(1);
        frames(1);
        Input::RemoveSource(timeline.get());
    }
    template <class T>
    void expose(const char* name, T* object) { lua.setPath(name, object); }
    // Yields the first value the chunk returns, or a default Value if it returns nothing. A
    // LuaError is not caught here and goes on to the caller.
    Value run(const std::string& code) {
        auto r = lua.run(code, "=test");
        return r.empty() ? Value() : r.front();
    }
    // Expects the script to fail and hands back the message. If the script succeeds, the failure
    // is recorded and an empty string returned, so a following search for a message fragment fails
    // as well.
    std::string error(const std::string& code) {
        try {
            lua.run(code, "=test");
        } catch (const lua::LuaError& e) {
            return e.message();
        }
        ADD_FAILURE() << "no error from: " << code;
        return {};
    }

    // The member has the same name as the namespace. Lookup before `::` ignores objects, so
    // `lua::LuaError` still means the namespace, while `lua.run` means this state.
    lua::State lua;
    Ref<Quarl> canvasObject;
};

// Script lines setting properties, then the C++ check of the result.
struct PropertyCase {
    // Serves both as the trace label and as the name of the widget made for the case.
    const char* what;
    const char* script;   // `c` is the component
    // Returns the component the script will see as `c`, either one already on the object or a new
    // one.
    std::function<Component*(Quarl&)> add;
    std::function<void(Component&)> check;
};

// An object from `widget` already has an Image, so `adds<Image>` returns that one, while
// `adds<Slider>` adds its own component beside it.
template <class T>
std::function<Component*(Quarl&)> adds() {
    return [](Quarl& q) -> Component* { return q.GetComponent<T>() ? q.GetComponent<T>() : q.AddComponent<T>(); };
}
// Wraps a check written for T so that it fits the common Component signature. The cast is
// unchecked, so T must be the same type as in the `adds` of that case.
template <class T>
std::function<void(Component&)> then(std::function<void(T&)> f) {
    return [f](Component& c) { f(static_cast<T&>(c)); };
}

// Each case gets a new widget, runs its script on the component and then checks the result from
// C++. The asserts inside a script cover reading back through Lua, and the lambda covers what was
// really stored.
TEST_F(EngineUiLuaTest, PropertiesReadAndWrite) {
    // Statement order inside a script matters. The input field gets its content type and limit
    // before its text, so "12a345" loses the letter and then the fifth digit, leaving "1234". In
    // the polygon case the triangle (0,0), (10,0), (0,10) contains (2,2), since 2+2 is below 10,
    // but not (9,9). OverlapPoint is given points passed through TransformPoint, once as a Vector3
    // and once as a Vector2.
    const PropertyCase cases[] = {
        {"image", R"(c.type = "Filled"; c.fillAmount = 0.5; c.fillMethod = Engine.Image.FillMethod.Vertical
                     c.color = Engine.Color(1, 0, 0, 1); c.raycastTarget = false; c.maskable = false
                     assert(c.type == Engine.Image.Type.Filled and c.fillAmount == 0.5 and c.rectTransform ~= nil))",
         adds<Image>(), then<Image>([](Image& i) {
             // The type was set by name and the fill method by an Engine constant; both must end
             // as the same kind of C++ enumerator.
             EXPECT_EQ(i.imageType(), Image::Type::Filled);
             EXPECT_EQ(i.fillMethod(), Image::FillMethod::Vertical);
             EXPECT_EQ(i.color(), (Color{1, 0, 0, 1}));
             EXPECT_FALSE(i.raycastTarget());
             EXPECT_FALSE(i.maskable());
         })},
        {"text", R"(c.text = "Hi"; c.fontSize = 30; c.alignment = "MiddleCenter"; c.fontStyle = 1
                    c.horizontalOverflow = "Overflow"; c.supportRichText = false
                    assert(c.text == "Hi" and c.alignment == Engine.TextAnchor.MiddleCenter and c.fontStyle == Engine.FontStyle.Bold))",
         adds<Text>(), then<Text>([](Text& t) {
             EXPECT_EQ(t.text(), "Hi");
             EXPECT_EQ(t.fontSize(), 30);
             EXPECT_EQ(t.alignment(), TextAnchor::MiddleCenter);
             // The script wrote the plain number 1, which is the value of Bold.
             EXPECT_EQ(t.fontStyle(), FontStyle::Bold);
             EXPECT_EQ(t.horizontalOverflow(), HorizontalWrapMode::Overflow);
             EXPECT_FALSE(t.supportRichText());
         })},
        {"raw image", R"(c.uvRect = {x = 0.5, width = 0.5}; local r = c.uvRect; assert(r.x == 0.5 and r.height == 1))",
         adds<RawImage>(), then<RawImage>([](RawImage& i) { EXPECT_EQ(i.uvRect(), (Rect{0.5f, 0, 0.5f, 1})); })},
        {"slider", R"(c.maxValue = 10; c.wholeNumbers = true; c.value = 3.4; c.direction = "BottomToTop"
                      assert(c.value == 3 and math.abs(c.normalizedValue - 0.3) < 1e-6))",
         adds<Slider>(), then<Slider>([](Slider& s) {
             // `wholeNumbers` is set before the value, so 3.4 is stored as 3, and 3 out of a
             // maximum of 10 gives the normalised 0.3.
             EXPECT_EQ(s.value(), 3);
             EXPECT_EQ(s.direction(), Slider::Direction::BottomToTop);
         })},
        {"input field", R"(c.contentType = "IntegerNumber"; c.characterLimit = 4; c.text = "12a345"
                           assert(c.text == "1234"))",
         adds<InputField>(), then<InputField>([](InputField& f) { EXPECT_EQ(f.text(), "1234"); })},
        {"scroll view", R"(c.horizontal = false; c.movementType = "Clamped"; c.decelerationRate = 2
                           assert(c.decelerationRate == 1 and c.movementType == Engine.ScrollView.MovementType.Clamped))",
         adds<ScrollView>(), then<ScrollView>([](ScrollView& s) {
             // The script also sets a deceleration rate of 2 and reads back 1, so values above the
             // range are limited without an error.
             EXPECT_FALSE(s.horizontal());
             EXPECT_EQ(s.movementType(), ScrollView::MovementType::Clamped);
         })},
        {"toggle", R"(c.isOn = true; c.graphic = c.quarl:GetComponent("Image"); assert(c.isOn and c.graphic ~= nil))",
         adds<Toggle>(), then<Toggle>([](Toggle& t) {
             // The graphic is the widget's own Image, reached from the component through
             // `c.quarl`.
             EXPECT_TRUE(t.isOn());
             EXPECT_TRUE(t.graphic());
         })},
        {"button colours", R"(c.interactable = false; c.pressedColor = Engine.Color(0, 0, 1, 1); c.transition = "None"
                              assert(not c:IsInteractable() and c.targetGraphic ~= nil))",
         adds<Button>(), then<Button>([](Button& b) {
             // The script never assigns `targetGraphic` yet finds it set, on an object that had an
             // Image before the Button was added.
             EXPECT_FALSE(b.interactable());
             // Lua sets the pressed colour directly on the component, while C++ reads it from the
             // colour block.
             EXPECT_EQ(b.colors().pressedColor, (Color{0, 0, 1, 1}));
             EXPECT_EQ(b.transition(), Selectable::Transition::None);
         })},
        {"grid", R"(c.cellSize = Engine.Vector2(10, 20); c.constraint = "FixedRowCount"; c.padding = {left = 3, bottom = 4}
                    assert(c.padding.left == 3 and c.padding.top == 0 and c.constraint == 2))",
         adds<GridLayoutGroup>(), then<GridLayoutGroup>([](GridLayoutGroup& g) {
             EXPECT_EQ(g.cellSize, (Vector2{10, 20}));
             // Set by name but compared with 2 in the script: enumerations read back as numbers.
             EXPECT_EQ(g.constraint, GridLayoutGroup::Constraint::FixedRowCount);
             // The order is left, right, top, bottom. Sides the script's table leaves out are 0.
             EXPECT_EQ(g.padding(), (RectOffset{3, 0, 0, 4}));
         })},
        {"camera", R"(c.orthographicSize = 7; c.clearFlags = "Nothing"; c.rect = {width = 0.5}
                      assert(c.pixelRect.width == 640 and Engine.Camera.allCameras()[1] == c))",
         adds<Camera>(), then<Camera>([](Camera& c) {
             EXPECT_EQ(c.orthographicSize(), 7);
             EXPECT_EQ(c.clearFlags, CameraClearFlags::Nothing);
             // Only the width was given; the origin is 0 and the height 1. Half of the 1280 pixel
             // screen is the 640 the script asserts.
             EXPECT_EQ(c.rect(), (Rect{0, 0, 0.5f, 1}));
         })},
        {"sprite renderer", R"(c.flipX = true; c.sortingOrder = 4; assert(c.sprite == nil))",
         adds<SpriteRenderer>(), then<SpriteRenderer>([](SpriteRenderer& s) {
             // A sprite that is not set reaches Lua as nil.
             EXPECT_TRUE(s.flipX);
             EXPECT_EQ(s.sortingOrder(), 4);
         })},
        {"polygon", R"(c.points = {Engine.Vector2(0, 0), Engine.Vector2(10, 0), Engine.Vector2(0, 10)}
                       local t = c.transform
                       assert(#c.points == 3 and c:OverlapPoint(t:TransformPoint(Engine.Vector3(2, 2, 0))))
                       assert(not c:OverlapPoint(t:TransformPoint(Engine.Vector3(9, 9, 0))))
                       local p = t:TransformPoint(Engine.Vector3(1, 1, 0))
                       assert(c:OverlapPoint(Engine.Vector2(p.x, p.y))))",
         adds<PolygonCollider>(), then<PolygonCollider>([](PolygonCollider& p) { EXPECT_EQ(p.points.size(), 3u); })},
    };
    for (const PropertyCase& c : cases) {
        // All cases share one loop, so the label is what tells a failure message which case it
        // belongs to.
        SCOPED_TRACE(c.what);
        Ref<Quarl> q = widget(c.what);
        Component* component = c.add(*q);
        // Replaces the `c` of the previous case.
        expose("c", component);
        // A failing assert in the script is recorded here instead of ending the test, so the C++
        // check and the remaining cases still run.
        try {
            run(c.script);
        } catch (const lua::LuaError& e) {
            ADD_FAILURE() << e.what();
        }
        c.check(*component);
    }
}

TEST_F(EngineUiLuaTest, ButtonClickReachesTheListener) {
    Ref<Quarl> q = widget("Button");
    expose("button", q->AddComponent<Button>());
    // `onClick` is a global because a later chunk must pass the very same function value to
    // RemoveListener; a local would be gone by then.
    run(R"(clicks = 0
           function onClick() clicks = clicks + 1 end
           button.onClick:AddListener(onClick))");
    frames(1);
    // The target is a path of object names, so it depends on the names given to the canvas and the
    // widget.
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Button"}])");
    EXPECT_EQ(run("return clicks").integer(), 1);
    run("button.onClick:RemoveListener(onClick)");
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Button"}])");
    EXPECT_EQ(run("return clicks").integer(), 1) << "removed by the same function";
}

TEST_F(EngineUiLuaTest, ControlEventsPassTheirValues) {
    Ref<Quarl> q = widget("Toggle");
    expose("toggle", q->AddComponent<Toggle>());
    // The widgets are 80 high, so offsets of 200 keep them clear of the toggle at the centre,
    // which is the one tapped.
    expose("slider", widget("Slider", {0, 200})->AddComponent<Slider>());
    expose("field", widget("Field", {0, -200})->AddComponent<InputField>());
    // Slider and field fire from assignments in the script, the end of editing from deactivating
    // the field, and the toggle only later from the tap.
    run(R"(got = {}
           toggle.onValueChanged:AddListener(function(on) got.toggle = on end)
           slider.onValueChanged:AddListener(function(v) got.slider = v end)
           field.onValueChanged:AddListener(function(t) got.text = t end)
           field.onEndEdit:AddListener(function(t) got.ended = t end)
           slider.value = 0.75; field.text = "abc"
           field:ActivateInputField(); field:DeactivateInputField())");
    frames(1);
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Toggle"}])");
    EXPECT_TRUE(run("return got.toggle").truthy());
    EXPECT_EQ(run("return got.slider").number(), 0.75);
    EXPECT_EQ(run("return got.text").string(), "abc");
    EXPECT_EQ(run("return got.ended").string(), "abc");

    // A scroll view over a content twice its height.
    Ref<Quarl> view = widget("View", {400, 0});
    Ref<Quarl> content = Quarl::CreateUI("Content", view->transform());
    // The content is 160 high in a view of 80, which leaves 80 pixels to scroll.
    content->rectTransform()->setSizeDelta({200, 160});
    expose("view", view->AddComponent<ScrollView>());
    expose("content", content->rectTransform());
    run(R"(view.content = content; view.horizontal = false
           view.onValueChanged:AddListener(function(p) got.scroll = p end))");
    frames(1);
    run("view.verticalNormalizedPosition = 1");
    frames(1);
    // The `and` yields nil when the listener has not run, in place of an error for indexing nil.
    EXPECT_EQ(run("return got.scroll and got.scroll.y").number(), 1);
}

TEST_F(EngineUiLuaTest, EventTriggerListenersByKind) {
    Ref<Quarl> q = widget("Pad");
    expose("trigger", q->AddComponent<EventTrigger>());
    // One listener is added by kind name and the other by constant. Both look up the global `seen`
    // when called, so assigning a new table later resets the record.
    run(R"(seen = {}
           function onDown(e) seen[#seen + 1] = "down" .. e.pointerId end
           function onClick(e) seen[#seen + 1] = "click" .. e.kind .. ":" .. e.clickCount
                               pos = e.position end
           trigger:AddListener("PointerDown", onDown)
           trigger:AddListener(Engine.EventTriggerType.PointerClick, onClick))");
    EXPECT_EQ(run("return trigger:Count('PointerDown')").integer(), 1);
    frames(1);
    // This is the screen centre in pixels, where a widget without an offset lies.
    play(R"([{"frame": 0, "type": "tap", "at": [640, 360]}])");
    // Press comes before click: pointer 0, then kind 4 with a click count of 1.
    EXPECT_EQ(run("return table.concat(seen, ',')").string(), "down0,click4:1");
    EXPECT_EQ(run("return pos.x").number(), 640);
    run(R"(trigger:RemoveListener("PointerDown", onDown); seen = {})");
    EXPECT_EQ(run("return trigger:Count('PointerDown')").integer(), 0);
    run("trigger:RemoveAll('PointerClick')");
    play(R"([{"frame": 0, "type": "tap", "at": [640, 360]}])");
    EXPECT_EQ(run("return #seen").integer(), 0);
}

TEST_F(EngineUiLuaTest, BadEnumerationsRaiseClearErrors) {
    expose("img", widget("Img")->GetComponent<Image>());
    expose("trigger", widget("Pad")->AddComponent<EventTrigger>());
    // The searches look for a fragment, so anything Lua puts before the message does not matter.
    // The inputs cover an unknown name, a number just past 0..2, a fraction and a value that is
    // neither name nor number.
    EXPECT_NE(error(R"(img.type = "Tiled")").find("unknown Image.Type 'Tiled' (expected Simple, Sliced, Filled or 0..2)"),
              std::string::npos);
    EXPECT_NE(error("img.type = 3").find("unknown Image.Type '3'"), std::string::npos);
    EXPECT_NE(error("img.type = 1.5").find("unknown Image.Type '1.5'"), std::string::npos);
    EXPECT_NE(error("img.type = {}").find("Image.Type name or number"), std::string::npos);
    // Enumerations passed as method arguments are checked like those assigned to properties.
    EXPECT_NE(error("trigger:AddListener('Tap', function() end)").find("unknown EventTriggerType 'Tap'"), std::string::npos);
    EXPECT_EQ(run("return img.type").integer(), 0) << "left unchanged";
}

TEST_F(EngineUiLuaTest, SubclassesFindTheirBasesMembers) {
    Ref<Quarl> q = widget("Label");
    // This AddComponent takes a ready-made component and returns it as a base pointer, hence the
    // cast back.
    auto* label = static_cast<LabelText*>(q->AddComponent(Ref<Component>(new LabelText())));
    expose("label", label);
    run(R"(label.text = "sub"; label.color = Engine.Color(0, 1, 0, 1); label.enabled = false)");
    EXPECT_EQ(label->text(), "sub");
    EXPECT_EQ(label->color(), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(label->enabled());
    // The comparison also shows that two lookups of one object are equal in Lua.
    EXPECT_TRUE(run("return label.quarl:GetComponent('Text') == label").truthy()) << "found by its base class name";
}

TEST_F(EngineUiLuaTest, EveryMemberIsDocumented) {
    // The text is generated from the live state, so it covers what SetUp opened. The sample takes
    // in classes, an enumeration and members, including classes no other test here uses.
    std::string docs = lua::DocsMarkdown(lua);
    for (const char* part : {"Engine.Button", "onClick", "Engine.Image.Type", "Engine.EventTrigger", "AddListener",
                             "Engine.PolygonCollider", "Engine.LogViewer", "Engine.HorizontalLayoutGroup"})
        EXPECT_NE(docs.find(part), std::string::npos) << part;
}

} // namespace
