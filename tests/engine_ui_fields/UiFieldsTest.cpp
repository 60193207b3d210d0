// UI and scene-rendering components in templates: every registered field sets from JSON (names
// or numbers for enumerations), bad values are logged and skipped, live trees clone field for field.
#include <gtest/gtest.h>

#include <climits>

#include <functional>

#include "engine/asset/AssetResolver.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/Template.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/PolygonCollider.h"
#include "engine/render/scene/Screen.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"

using namespace kelp;
using json = nlohmann::json;

namespace {

// Gives each test a fixed screen size, a resolver that knows three asset paths and a log captured
// in m_log.
class UiFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1280, 720);
        Log::SetStderrEnabled(false);
        // Collects messages of every level, so a test can demand that a message came or that none
        // did. m_logId is kept because TearDown needs it to remove the callback.
        m_logId = Log::AddThreadedCallback([this](const std::string& m, const std::string&, LogType) { m_log.push_back(m); });
        m_texture = makeRef<Texture>(8, 4);
        m_sprite = makeRef<Sprite>(m_texture, Rect{0, 0, 8, 4});
        m_material = makeRef<Material>(std::string("UI/Default"));
        AssetResolver::Set([this](const std::string& path, const TypeInfo* t) -> Ref<Object> {
            // One path serves two kinds of field: a request for a Sprite gets the sprite, one for
            // another type or for none gets the texture. The test for null has to come first,
            // since t is dereferenced next. A path that matches none of the three gives null.
            if (path == "res/ui/icon.png") return t && t->isA(Sprite::staticType()) ? Ref<Object>(m_sprite) : Ref<Object>(m_texture);
            if (path == "res/material/gray.mat") return m_material;
            if (path == "res/font/main.ttf") return Ref<Object>(Font::Default());
            return nullptr;
        });
    }
    // The resolver and the log callback both capture this, so they would point to a dead fixture
    // if they stayed registered after the test.
    void TearDown() override {
        AssetResolver::Set({});
        Log::RemoveThreadedCallback(m_logId);
        Log::SetStderrEnabled(true);
    }
    // Builds a template from doc and returns a live instance. If the template cannot be made, the
    // error text is reported as a failure and the result is null, so callers assert on it before
    // use. ASSERT would not compile here, because it returns without a value.
    Ref<Quarl> build(const json& doc) {
        std::string error;
        Ref<Template> t = Template::FromJson("panel", doc, AssetResolver::Resolve, &error);
        EXPECT_TRUE(t) << error;
        return t ? t->Instantiate() : nullptr;
    }
    // Searches the messages collected so far for a substring, so a test may quote just the telling
    // part of a long one.
    bool logged(const std::string& part) const {
        for (const auto& m : m_log)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> m_log;
    int m_logId = 0;
    Ref<Texture> m_texture;
    Ref<Sprite> m_sprite;
    Ref<Material> m_material;
};

// One component on the root of a template (a canvas object with a child "Child" holding an image
// with id "img" and a text with id "txt"), then a check of it.
struct Case {
    const char* type;
    const char* fields;
    // Runs on the built component and again on its clone, each time with the Child of the same
    // tree. References therefore have to be compared with child and not with anything kept from
    // the first run.
    std::function<void(Component&, Quarl& child)> check;
};

// Wraps a check written for class T in the common signature, so that cases of different classes
// fit in one array. T is named at the call because it cannot be deduced from a lambda.
template <class T>
std::function<void(Component&, Quarl&)> on(std::function<void(T&, Quarl&)> f) {
    return [f](Component& c, Quarl& child) {
        // The cast gives null for a component of another class. ASSERT leaves just this lambda, so
        // the check is skipped while the test goes on.
        T* t = as<T>(&c);
        ASSERT_TRUE(t) << "component of class " << c.className();
        f(*t, child);
    };
}

// The first entry has to stay this Image case: ClonesWriteTheSameFields finds it by position and
// expects its type and fillMethod. A class may appear more than once. Enumerations are given by
// name in some fields and by number in others, and each ref names an id from the shared tree.
const Case kCases[] = {
    {"Image", R"({"color": [1, 0, 0, 0.5], "raycastTarget": false, "material": {"asset": "res/material/gray.mat"},
                  "sprite": {"asset": "res/ui/icon.png"}, "type": "Filled", "fillAmount": 0.25, "fillMethod": 1,
                  "fillOrigin": 1, "preserveAspect": true, "fillCenter": false, "maskable": false})",
     on<Image>([](Image& i, Quarl&) {
         EXPECT_EQ(i.color(), (Color{1, 0, 0, 0.5f}));
         EXPECT_FALSE(i.raycastTarget());
         EXPECT_TRUE(i.material());
         ASSERT_TRUE(i.sprite());
         EXPECT_EQ(i.sprite()->texture(), i.mainTexture());
         EXPECT_EQ(i.imageType(), Image::Type::Filled);
         EXPECT_EQ(i.fillAmount(), 0.25f);
         // Given as the number 1 in the JSON, unlike type, which is given by name.
         EXPECT_EQ(i.fillMethod(), Image::FillMethod::Vertical);
         EXPECT_EQ(i.fillOrigin(), 1);
         EXPECT_TRUE(i.preserveAspect());
         EXPECT_FALSE(i.fillCenter());
         EXPECT_FALSE(i.maskable());
     })},
    {"Image", R"({"type": 1})", on<Image>([](Image& i, Quarl&) { EXPECT_EQ(i.imageType(), Image::Type::Sliced); })},
    {"RawImage", R"({"texture": {"asset": "res/ui/icon.png"}, "uvRect": [0.5, 0, 0.5, 1]})",
     on<RawImage>([](RawImage& i, Quarl&) {
         ASSERT_TRUE(i.texture());
         // The same path as the sprite of the Image case, but a texture field gets the texture
         // itself, which is 8 wide.
         EXPECT_EQ(i.texture()->width(), 8);
         EXPECT_EQ(i.uvRect(), (Rect{0.5f, 0, 0.5f, 1}));
     })},
    {"Text", R"({"text": "Start", "font": {"asset": "res/font/main.ttf"}, "fontSize": 28, "fontStyle": "BoldAndItalic",
                 "lineSpacing": 1.5, "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
                 "verticalOverflow": 1, "supportRichText": false, "resizeTextForBestFit": true,
                 "resizeTextMinSize": 12, "resizeTextMaxSize": 30, "color": [0, 1, 0]})",
     on<Text>([](Text& t, Quarl&) {
         EXPECT_EQ(t.text(), "Start");
         EXPECT_EQ(t.font(), Font::Default());
         EXPECT_EQ(t.fontSize(), 28);
         EXPECT_EQ(t.fontStyle(), FontStyle::BoldAndItalic);
         EXPECT_EQ(t.lineSpacing(), 1.5f);
         EXPECT_EQ(t.alignment(), TextAnchor::MiddleCenter);
         EXPECT_EQ(t.horizontalOverflow(), HorizontalWrapMode::Overflow);
         EXPECT_EQ(t.verticalOverflow(), VerticalWrapMode::Overflow);
         EXPECT_FALSE(t.supportRichText());
         EXPECT_TRUE(t.resizeTextForBestFit());
         EXPECT_EQ(t.resizeTextMinSize(), 12);
         EXPECT_EQ(t.resizeTextMaxSize(), 30);
         // The JSON has three numbers, so alpha becomes 1.
         EXPECT_EQ(t.color(), (Color{0, 1, 0, 1}));
     })},
    {"Canvas", R"({"renderMode": "ScreenSpaceCamera", "worldCamera": {"ref": "cam"}, "planeDistance": 50,
                   "overrideSorting": true, "sortingOrder": 7, "sortingLayerName": "Default", "pixelPerfect": true})",
     on<Canvas>([](Canvas& c, Quarl&) {
         EXPECT_EQ(c.renderMode(), RenderMode::ScreenSpaceCamera);
         ASSERT_TRUE(c.worldCamera());
         // The id cam belongs to an object, yet the field holds a Camera: the reference is turned
         // into the component on that object.
         EXPECT_EQ(c.worldCamera()->quarl()->name(), "Cam");
         EXPECT_EQ(c.planeDistance(), 50);
         EXPECT_TRUE(c.overrideSorting());
         EXPECT_EQ(c.sortingOrder(), 7);
         EXPECT_EQ(c.sortingLayerName(), "Default");
         EXPECT_TRUE(c.pixelPerfect());
     })},
    {"CanvasScaler", R"({"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 960],
                         "screenMatchMode": "Expand", "matchWidthOrHeight": 1, "scaleFactor": 2})",
     on<CanvasScaler>([](CanvasScaler& s, Quarl&) {
         EXPECT_EQ(s.uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
         EXPECT_EQ(s.referenceResolution, (Vector2{640, 960}));
         EXPECT_EQ(s.screenMatchMode, CanvasScaler::ScreenMatchMode::Expand);
         EXPECT_EQ(s.matchWidthOrHeight, 1);
         EXPECT_EQ(s.scaleFactor, 2);
     })},
    {"VerticalLayoutGroup", R"({"padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": "LowerRight",
                                "childControlWidth": false, "childControlHeight": false,
                                "childForceExpandWidth": false, "childForceExpandHeight": false})",
     on<VerticalLayoutGroup>([](VerticalLayoutGroup& g, Quarl&) {
         // The numbers follow the member order of RectOffset. As the next case shows, the first
         // two make up horizontal() and the last two vertical().
         EXPECT_EQ(g.padding(), (RectOffset{1, 2, 3, 4}));
         EXPECT_EQ(g.spacing, 6);
         EXPECT_EQ(g.childAlignment(), TextAnchor::LowerRight);
         EXPECT_FALSE(g.childControlWidth || g.childControlHeight || g.childForceExpandWidth || g.childForceExpandHeight);
     })},
    // Paddings beyond the int range clamp, and their sums saturate instead of overflowing.
    {"HorizontalLayoutGroup", R"({"padding": [1e30, 3e9, -1e30, -3e9]})",
     on<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g, Quarl&) {
         // With a 32-bit int, 3e9 is already above INT_MAX (2147483647) and -3e9 below INT_MIN, so
         // the smaller values clamp as well. A plain cast of such a number to int would be
         // undefined.
         EXPECT_EQ(g.padding(), (RectOffset{INT_MAX, INT_MAX, INT_MIN, INT_MIN}));
         // INT_MAX + INT_MAX would overflow a signed int; the sum has to stop at INT_MAX, and the
         // vertical pair at INT_MIN.
         EXPECT_EQ(g.padding().horizontal(), INT_MAX);
         EXPECT_EQ(g.padding().vertical(), INT_MIN);
     })},
    {"HorizontalLayoutGroup", R"({"spacing": 3})",
     on<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g, Quarl&) { EXPECT_EQ(g.spacing, 3); })},
    {"GridLayoutGroup", R"({"cellSize": [64, 32], "spacing": [4, 2], "constraint": "FixedColumnCount", "constraintCount": 5})",
     on<GridLayoutGroup>([](GridLayoutGroup& g, Quarl&) {
         EXPECT_EQ(g.cellSize, (Vector2{64, 32}));
         EXPECT_EQ(g.spacing, (Vector2{4, 2}));
         EXPECT_EQ(g.constraint, GridLayoutGroup::Constraint::FixedColumnCount);
         EXPECT_EQ(g.constraintCount, 5);
     })},
    {"LayoutElement", R"({"ignoreLayout": true, "minWidth": 1, "minHeight": 2, "preferredWidth": 3,
                          "preferredHeight": 4, "flexibleWidth": 5, "flexibleHeight": 6})",
     on<LayoutElement>([](LayoutElement& e, Quarl&) {
         EXPECT_TRUE(e.ignoreLayout);
         // The six values all differ, so one stored in a neighbour's field makes the vectors
         // unequal.
         EXPECT_EQ((std::vector<float>{e.minWidth, e.minHeight, e.preferredWidth, e.preferredHeight, e.flexibleWidth,
                                       e.flexibleHeight}),
                   (std::vector<float>{1, 2, 3, 4, 5, 6}));
     })},
    {"ContentSizeFitter", R"({"horizontalFit": "PreferredSize", "verticalFit": 1})",
     on<ContentSizeFitter>([](ContentSizeFitter& f, Quarl&) {
         EXPECT_EQ(f.horizontalFit(), ContentSizeFitter::FitMode::PreferredSize);
         EXPECT_EQ(f.verticalFit(), ContentSizeFitter::FitMode::MinSize);
     })},
    {"Gradient", R"({"direction": "Horizontal", "color1": [1, 0, 0], "color2": [0, 0, 1, 0.5]})",
     on<Gradient>([](Gradient& g, Quarl&) {
         EXPECT_EQ(g.direction(), Gradient::Direction::Horizontal);
         EXPECT_EQ(g.color1(), (Color{1, 0, 0, 1}));
         EXPECT_EQ(g.color2(), (Color{0, 0, 1, 0.5f}));
     })},
    {"Button", R"({"interactable": false, "targetGraphic": {"ref": "img"}, "transition": "None",
                   "pressedColor": [0.5, 0.5, 0.5], "normalColor": [1, 1, 0], "colorMultiplier": 2})",
     on<Button>([](Button& b, Quarl& child) {
         EXPECT_FALSE(b.interactable());
         // The id img belongs to the Image component on Child. In the second run child is the
         // clone's own Child, so a reference that still pointed into the first tree would fail
         // here.
         EXPECT_EQ(b.targetGraphic(), child.GetComponent<Image>());
         EXPECT_EQ(b.transition(), Selectable::Transition::None);
         EXPECT_EQ(b.colors().pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
         EXPECT_EQ(b.colors().normalColor, (Color{1, 1, 0, 1}));
         EXPECT_EQ(b.colors().colorMultiplier, 2);
     })},
    {"Toggle", R"({"isOn": true, "graphic": {"ref": "img"}, "group": {"ref": "groupObject"}})",
     on<Toggle>([](Toggle& t, Quarl& child) {
         EXPECT_TRUE(t.isOn());
         EXPECT_EQ(t.graphic(), child.GetComponent<Image>());
         // Here the id names the Group object, and the field has to find the ToggleGroup on it.
         ASSERT_TRUE(t.group());
         EXPECT_EQ(t.group()->quarl()->name(), "Group");
     })},
    {"Slider", R"({"minValue": 10, "maxValue": 20, "value": 15.5, "wholeNumbers": true, "direction": "TopToBottom",
                   "fillRect": {"ref": "child"}, "handleRect": {"ref": "img"}})",
     on<Slider>([](Slider& s, Quarl& child) {
         EXPECT_EQ(s.minValue(), 10);
         EXPECT_EQ(s.maxValue(), 20);
         // 15.5 rounds up to 16 under wholeNumbers and lies within 10 to 20. By default
         // nlohmann::json keeps object keys sorted, so the order in the case text is lost in
         // parsing and cannot be relied on to set value after the range.
         EXPECT_EQ(s.value(), 16) << "set after the range and rounding";
         EXPECT_TRUE(s.wholeNumbers());
         EXPECT_EQ(s.direction(), Slider::Direction::TopToBottom);
         EXPECT_EQ(s.fillRect(), child.rectTransform());
         EXPECT_EQ(s.handleRect(), child.rectTransform()) << "a component id read as its object's rectangle";
     })},
    {"InputField", R"({"text": "12345", "characterLimit": 3, "contentType": "IntegerNumber",
                       "textComponent": {"ref": "txt"}, "placeholder": {"ref": "img"}, "readOnly": true})",
     on<InputField>([](InputField& f, Quarl& child) {
         // With a limit of 3, the text 12345 keeps its first three characters.
         EXPECT_EQ(f.text(), "123") << "capped by the limit set before it";
         EXPECT_EQ(f.characterLimit(), 3);
         EXPECT_EQ(f.contentType(), InputField::ContentType::IntegerNumber);
         EXPECT_EQ(f.textComponent(), child.GetComponent<Text>());
         EXPECT_EQ(f.placeholder(), child.GetComponent<Image>());
         EXPECT_TRUE(f.readOnly());
     })},
    {"ScrollView", R"({"content": {"ref": "child"}, "viewport": {"ref": "groupObject"}, "horizontal": false,
                       "vertical": true, "movementType": "Clamped", "elasticity": 0.3, "inertia": false,
                       "decelerationRate": 0.5, "scrollSensitivity": 20})",
     on<ScrollView>([](ScrollView& s, Quarl& child) {
         EXPECT_EQ(s.content(), child.rectTransform());
         ASSERT_TRUE(s.viewport());
         // The viewport refers to Group and the content to Child, so swapping the two would be
         // noticed.
         EXPECT_EQ(s.viewport()->quarl()->name(), "Group");
         EXPECT_FALSE(s.horizontal());
         EXPECT_TRUE(s.vertical());
         EXPECT_EQ(s.movementType(), ScrollView::MovementType::Clamped);
         // 0.3 has no exact float, hence the comparison with a tolerance. Values such as 0.5 or
         // 0.25 are exact and can use plain equality.
         EXPECT_FLOAT_EQ(s.elasticity(), 0.3f);
         EXPECT_FALSE(s.inertia());
         EXPECT_EQ(s.decelerationRate(), 0.5f);
         EXPECT_EQ(s.scrollSensitivity(), 20);
     })},
    {"EventTrigger", "{}", on<EventTrigger>([](EventTrigger& t, Quarl&) { EXPECT_TRUE(t.triggers().empty()); })},
    {"EventSystem", R"({"pixelDragThreshold": 4, "sendNavigationEvents": false})",
     on<EventSystem>([](EventSystem& s, Quarl&) {
         EXPECT_EQ(s.pixelDragThreshold(), 4);
         EXPECT_FALSE(s.sendNavigationEvents());
     })},
    {"Camera", R"({"orthographic": false, "orthographicSize": 3, "fieldOfView": 45, "depth": 2, "cullingMask": 32,
                   "clearFlags": "Depth", "backgroundColor": [0, 0, 0], "rect": [0, 0, 0.5, 1]})",
     on<Camera>([](Camera& c, Quarl&) {
         EXPECT_FALSE(c.orthographic());
         EXPECT_EQ(c.orthographicSize(), 3);
         EXPECT_EQ(c.fieldOfView(), 45);
         EXPECT_EQ(c.depth, 2);
         EXPECT_EQ(c.cullingMask, 32u);
         EXPECT_EQ(c.clearFlags, CameraClearFlags::Depth);
         EXPECT_EQ(c.backgroundColor, (Color{0, 0, 0, 1}));
         EXPECT_EQ(c.rect(), (Rect{0, 0, 0.5f, 1}));
     })},
    {"SpriteRenderer", R"({"sprite": {"asset": "res/ui/icon.png"}, "color": [1, 1, 1, 0.25], "flipX": true,
                           "flipY": true, "sortingOrder": -3, "material": {"asset": "res/material/gray.mat"}})",
     on<SpriteRenderer>([](SpriteRenderer& s, Quarl&) {
         ASSERT_TRUE(s.sprite());
         EXPECT_EQ(s.color, (Color{1, 1, 1, 0.25f}));
         EXPECT_TRUE(s.flipX);
         EXPECT_TRUE(s.flipY);
         EXPECT_EQ(s.sortingOrder(), -3);
         EXPECT_TRUE(s.sharedMaterial());
     })},
    {"ParticleSystem", R"({"startLifetime": 2, "emissionRate": 4, "maxParticles": 9, "loop": false, "playOnAwake": false,
                           "startColor": [1, 0, 0]})",
     on<ParticleSystem>([](ParticleSystem& p, Quarl&) {
         EXPECT_EQ(p.startLifetime, 2);
         EXPECT_EQ(p.emissionRate, 4);
         EXPECT_EQ(p.maxParticles, 9);
         EXPECT_FALSE(p.loop);
         // The fields have to be in place before the component wakes: if playOnAwake were set
         // afterwards, the system could already be playing. The same goes for the clone.
         EXPECT_FALSE(p.isPlaying()) << "playOnAwake was off when it woke";
         EXPECT_EQ(p.startColor, (Color{1, 0, 0, 1}));
     })},
    {"PolygonCollider", R"({"points": [[0, 0], [10, 0], [0, 10]], "offset": [1, 2]})",
     on<PolygonCollider>([](PolygonCollider& c, Quarl&) {
         EXPECT_EQ(c.points, (std::vector<Vector2>{{0, 0}, {10, 0}, {0, 10}}));
         EXPECT_EQ(c.offset, (Vector2{1, 2}));
     })},
};

// The shared tree: root (canvas, the case's component), children Cam (camera), Group (toggle
// group) and Child (image "img", text "txt").
json treeWith(const json& component) {
    // In initialiser lists nlohmann::json makes an object of a list whose items are all pairs
    // starting with a string, and an array of other lists; the doubled braces around a single pair
    // depend on this. Tests index into the result: the components are RectTransform, Canvas and
    // then the given one, and the children Cam, Group and Child take places 0 to 2.
    return json{{"name", "Panel"},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}, component}},
                {"children",
                 {{{"name", "Cam"}, {"id", "cam"}, {"components", {{{"type", "Camera"}}}}},
                  {{"name", "Group"}, {"id", "groupObject"},
                   {"components", {{{"type", "RectTransform"}}, {{"type", "ToggleGroup"}, {"fields", {{"allowSwitchOff", true}}}}}}},
                  {{"name", "Child"}, {"id", "child"},
                   {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"id", "img"}},
                                   {{"type", "Text"}, {"id", "txt"}}}}}}}};
}

TEST_F(UiFieldsTest, TemplatesSetEveryField) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        // Messages are judged per case, so those of the previous case and its clone must not count
        // against this one.
        m_log.clear();
        json component = {{"type", c.type}, {"fields", json::parse(c.fields)}};
        // The root of the tree already has a Canvas, so this case writes its fields into that one,
        // at index 1, and fills the third place with a plain CanvasScaler. A second Canvas would
        // leave it unclear which of the two the lookup below returns.
        if (std::string(c.type) == "Canvas") component = {{"type", "CanvasScaler"}};
        json doc = treeWith(component);
        if (std::string(c.type) == "Canvas") doc["components"][1]["fields"] = json::parse(c.fields);
        Ref<Quarl> root = build(doc);
        ASSERT_TRUE(root);
        // Good fields build without a message, so anything logged fails the case, even if the
        // values checked below are right.
        for (const auto& m : m_log) ADD_FAILURE() << "logged: " << m;
        Quarl* child = root->transform()->Find("Child")->quarl();
        // The registry turns the class name into its type, so the component can be fetched without
        // naming the C++ class here.
        const ComponentClass* cls = ComponentRegistry::instance().find(c.type);
        ASSERT_TRUE(cls);
        Component* made = root->GetComponent(*cls->type);
        ASSERT_TRUE(made);
        c.check(*made, *child);
        // The live tree clones with the same values.
        Ref<Quarl> clone = Template::Instantiate(*root);
        Quarl* cloneChild = clone->transform()->Find("Child")->quarl();
        c.check(*clone->GetComponent(*cls->type), *cloneChild);
        // Both trees go before the next case, so that no camera, canvas or event system of one
        // case is still live in another.
        DestroyImmediate(clone.get());
        DestroyImmediate(root.get());
    }
}

// Every field written from a live tree reads back unchanged into the clone.
TEST_F(UiFieldsTest, ClonesWriteTheSameFields) {
    json doc = treeWith({{"type", "Slider"}, {"fields", {{"maxValue", 5}, {"value", 2}}}});
    // Puts the remaining cases into one document, each as a child with a rectangle and the
    // component. Repeated classes give children of equal name, such as two called HolderImage; the
    // test reaches them by index and not by name. References such as img and cam resolve because
    // the whole tree is one document.
    for (const Case& c : kCases)
        if (std::string(c.type) != "Canvas" && std::string(c.type) != "EventSystem")
            doc["children"].push_back({{"name", std::string("Holder") + c.type},
                                       {"components", {{{"type", "RectTransform"}}, {{"type", c.type}, {"fields", json::parse(c.fields)}}}}});
    Ref<Quarl> root = build(doc);
    ASSERT_TRUE(root);
    Ref<Quarl> clone = Template::Instantiate(*root);
    // Writing both live trees back to documents compares every field that gets written, without a
    // check for each class.
    json a = Template::FromObject(*root)->document();
    json b = Template::FromObject(*clone)->document();
    // The name of the root is left out of the comparison; names further down still count.
    a.erase("name");
    b.erase("name");
    EXPECT_EQ(a, b);
    // Enumerations are written by name.
    const json& image = a["children"][3]["components"][1];
    // Children 0 to 2 are Cam, Group and Child, so index 3 is the first entry of kCases, and its
    // component 0 is the RectTransform. The test stops here if that order has changed, before the
    // fields of some other class are read as those of an Image.
    ASSERT_EQ(image["type"], "Image");
    EXPECT_EQ(image["fields"]["type"], "Filled");
    // The case text gives the number 1; the name shows that the writer does not copy the original
    // JSON.
    EXPECT_EQ(image["fields"]["fillMethod"], "Vertical");
}

TEST_F(UiFieldsTest, BadValuesAreLoggedAndSkipped) {
    // Three bad values beside one good one: a name that is no enumerator, a number out of range,
    // and a boolean where a name or number belongs. None of them keeps the template from being
    // built.
    Ref<Quarl> root = build(treeWith({{"type", "Text"},
                                      {"fields", {{"alignment", "Middle"}, {"fontStyle", 9}, {"fontSize", 30},
                                                  {"horizontalOverflow", true}}}}));
    ASSERT_TRUE(root);
    Text* t = root->GetComponent<Text>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fontSize(), 30) << "the good fields are set";
    // This field and fontStyle keep the values they have when not given at all.
    EXPECT_EQ(t->alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(t->fontStyle(), FontStyle::Normal);
    EXPECT_TRUE(logged("field Text.alignment: unknown TextAnchor 'Middle' (expected UpperLeft, UpperCenter, UpperRight, "
                       "MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight or 0..8)"));
    // The message quotes a number or boolean as it stands in the JSON. Only its beginning is
    // matched here, not the list of accepted names.
    EXPECT_TRUE(logged("field Text.fontStyle: unknown FontStyle '9'"));
    EXPECT_TRUE(logged("field Text.horizontalOverflow: unknown HorizontalWrapMode 'true'"));
}

// Abstract bases and the log viewer (a singleton building its own panel) are not added by templates.
TEST_F(UiFieldsTest, BasesAndTheLogViewerAreNotCreatable) {
    // These classes are registered, so find returns an entry, but its create is empty: known by
    // name, yet not to be built from a template.
    for (const char* name : {"Graphic", "MaskableGraphic", "LayoutGroup", "HorizontalOrVerticalLayoutGroup", "MeshEffect", "Renderer",
                             "LogViewer"}) {
        const ComponentClass* c = ComponentRegistry::instance().find(name);
        ASSERT_TRUE(c) << name;
        EXPECT_FALSE(c->create) << name;
    }
    // The counterpart: entries of the same registry that do have a create. The pointer is tested
    // first because it is read right after.
    for (const char* name : {"RectMask", "UIRaycaster", "ToggleGroup", "Selectable", "ParticleSystemRenderer"}) {
        const ComponentClass* c = ComponentRegistry::instance().find(name);
        ASSERT_TRUE(c && c->create) << name;
    }
}

} // namespace
