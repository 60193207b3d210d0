/*
 * Builds object trees from JSON templates and checks the fields, references, layers and assets of
 * the result. Template::FromJson validates a document and takes the function that finds its
 * assets; Instantiate then creates the objects, sets registered fields and links references by id.
 * The fixture replaces the process-wide AssetResolver with one that knows a single icon, and
 * collects log messages so that tests can check which faults were reported. Live objects are
 * cloned by the static Template::Instantiate, which starts from an object instead of a document.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AssetFixture.h"
#include "engine/asset/Archive.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/AssetDecoder.h"
#include "engine/asset/Template.h"
#include "engine/core/Log.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"

using namespace kelp;
using namespace kelp::test;
using json = nlohmann::json;

namespace {

// A behaviour with one field of each kind.
class Holder : public Behaviour {
    KELP_OBJECT(Holder, Behaviour)
public:
    float speed = 0;
    int count = 0;
    std::string label;
    Color tint = Color::white();
    Ref<Quarl> target;
    Ref<Transform> targetTransform;
    Ref<Holder> peer;
    Ref<Sprite> sprite;
    Ref<Texture> texture;
    // Stays -1 until Awake runs, which tells an object that never woke from one that woke while
    // speed was still 0.
    float speedAtAwake = -1;
    void Awake() override { speedAtAwake = speed; }
    // Drops references, so behaviours that refer to each other do not keep each other alive.
    void OnDestroy() override {
        peer.reset();
        target.reset();
        targetTransform.reset();
    }
};

// The names given here are the keys that documents use under "fields", and the value type of each
// setter decides what JSON is accepted: a number for speed, an id reference for target and peer,
// an asset path for sprite and texture. A key without an entry is reported as a missing field.
void registerHolder() {
    ComponentRegistry::instance()
        .add<Holder>()
        .field("speed", [](const Holder& h) { return h.speed; }, [](Holder& h, float v) { h.speed = v; })
        .field("count", [](const Holder& h) { return h.count; }, [](Holder& h, int v) { h.count = v; })
        .field("label", [](const Holder& h) { return h.label; }, [](Holder& h, std::string v) { h.label = std::move(v); })
        .field("tint", [](const Holder& h) { return h.tint; }, [](Holder& h, Color v) { h.tint = v; })
        .field("target", [](const Holder& h) { return h.target; }, [](Holder& h, Ref<Quarl> v) { h.target = v; })
        .field("targetTransform", [](const Holder& h) { return h.targetTransform; },
               [](Holder& h, Ref<Transform> v) { h.targetTransform = v; })
        .field("peer", [](const Holder& h) { return h.peer; }, [](Holder& h, Ref<Holder> v) { h.peer = v; })
        .field("sprite", [](const Holder& h) { return h.sprite; }, [](Holder& h, Ref<Sprite> v) { h.sprite = v; })
        .field("texture", [](const Holder& h) { return h.texture; }, [](Holder& h, Ref<Texture> v) { h.texture = v; });
}

// Ids name both objects and components: "child" is an object, while "h" and "ch" are Holder
// components. The root refers forward to objects that come later in the text, and ch refers back
// to h, so the two peers form a cycle. One asset path serves both a sprite and a texture field.
const char* kPanel = R"({
  "name": "Panel", "layer": 5,
  "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [300, 200], "anchoredPosition": [10, 20]}},
    {"type": "Holder", "id": "h", "fields": {"speed": 2.5, "count": 3, "label": "root", "tint": [1, 0, 0],
      "target": {"ref": "child"}, "targetTransform": {"ref": "child"}, "peer": {"ref": "ch"},
      "sprite": {"asset": "res/ui/icon.png"}, "texture": {"asset": "res/ui/icon.png"}}}
  ],
  "children": [
    {"id": "child", "name": "Child", "tag": "Item",
     "components": [
       {"type": "RectTransform", "fields": {"pivot": [0, 1]}},
       {"type": "Holder", "id": "ch", "fields": {"peer": {"ref": "h"}, "target": null}}
     ],
     "children": [{"name": "Hidden", "active": false, "components": [{"type": "Holder", "fields": {"speed": 9}}]}]}
  ]
})";

class TemplateTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        registerHolder();
        Log::SetStderrEnabled(false);
        // The callback captures the fixture, so TearDown has to remove it by this id before the
        // fixture is destroyed; a later log message would otherwise write into a dead m_log.
        m_logId = Log::AddThreadedCallback([this](const std::string& m, const std::string&, LogType) { m_log.push_back(m); });
        m_icon = makeRef<Texture>(4, 4);
        m_iconSprite = makeRef<Sprite>(m_icon, Rect{0, 0, 4, 4});
        // The requested type picks the result for the one known path: a Sprite field gets
        // m_iconSprite, while another type, or none, gets the texture. Other paths give null,
        // which the tests use as a missing asset.
        AssetResolver::Set([this](const std::string& path, const TypeInfo* t) -> Ref<Object> {
            if (path != "res/ui/icon.png") return nullptr;
            return t && t->isA(Sprite::staticType()) ? Ref<Object>(m_iconSprite) : Ref<Object>(m_icon);
        });
    }
    void TearDown() override {
        // The resolver also captures the fixture and is shared by the process, so it is cleared
        // before the members it returns go away.
        AssetResolver::Set({});
        Log::RemoveThreadedCallback(m_logId);
        Log::SetStderrEnabled(true);
        TempDirTest::TearDown();
    }
    // Passes the name "panel", which appears in log messages as "Template panel:". Assets go
    // through AssetResolver::Resolve and so reach the resolver set in SetUp. On failure the error
    // text is printed and a null template is returned.
    Ref<Template> parse(const char* text) {
        std::string error;
        Ref<Template> t = Template::FromJson("panel", json::parse(text), AssetResolver::Resolve, &error);
        EXPECT_TRUE(t) << error;
        return t;
    }
    bool logged(const std::string& part) const {
        for (const auto& m : m_log)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> m_log;
    int m_logId = 0;
    Ref<Texture> m_icon;
    Ref<Sprite> m_iconSprite;
};

TEST_F(TemplateTest, InstantiateBuildsTheTreeWithFieldsReferencesAndAssets) {
    Ref<Template> t = parse(kPanel);
    Ref<Quarl> root = t->Instantiate();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Panel(Clone)");
    EXPECT_EQ(root->layer(), 5);
    ASSERT_TRUE(root->rectTransform());
    EXPECT_EQ(root->rectTransform()->sizeDelta(), (Vector2{300, 200}));
    EXPECT_EQ(root->rectTransform()->anchoredPosition(), (Vector2{10, 20}));
    auto* h = root->GetComponent<Holder>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->speedAtAwake, 2.5f) << "Awake runs after the fields are set";
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->label, "root");
    // The document gives three components, [1, 0, 0], and alpha is filled in as 1.
    EXPECT_EQ(h->tint, (Color{1, 0, 0, 1}));
    // Both fields name res/ui/icon.png, so this pair shows that the type of the field is passed on
    // to the resolver.
    EXPECT_EQ(h->sprite, m_iconSprite);
    EXPECT_EQ(h->texture, m_icon);

    ASSERT_EQ(root->transform()->childCount(), 1);
    Quarl* child = root->transform()->GetChild(0)->quarl();
    EXPECT_EQ(child->name(), "Child");
    EXPECT_EQ(child->tag(), "Item");
    EXPECT_EQ(child->rectTransform()->pivot(), (Vector2{0, 1}));
    // The root comes first in the document, so its references can be linked only once the objects
    // after it exist.
    EXPECT_EQ(h->target.get(), child) << "forward reference to a later object";
    EXPECT_EQ(h->targetTransform.get(), child->transform()) << "an object id read as its transform";
    auto* ch = child->GetComponent<Holder>();
    EXPECT_EQ(h->peer.get(), ch);
    EXPECT_EQ(ch->peer.get(), h);

    Quarl* hidden = child->transform()->GetChild(0)->quarl();
    EXPECT_FALSE(hidden->activeSelf());
    // The document sets speed to 9 here, so -1 means that Awake did not run at all, not that it
    // ran early.
    EXPECT_EQ(hidden->GetComponent<Holder>()->speedAtAwake, -1) << "an inactive object does not wake";
    EXPECT_FALSE(hidden->rectTransform()) << "a plain transform without a RectTransform entry";

    // The second copy hangs below the first, where a lookup of "child" in the live tree could find
    // the wrong object. Ids have to be resolved within the instance being built.
    Ref<Quarl> second = t->Instantiate(root->transform());
    EXPECT_EQ(second->transform()->parent(), root->transform());
    EXPECT_NE(second->GetComponent<Holder>()->target.get(), child) << "each instance refers to its own objects";
}

TEST_F(TemplateTest, UnknownClassesAndBadFieldsAreLoggedAndSkipped) {
    // One component has an unknown class, and the other mixes four bad fields with a good one.
    // Only count may take effect: speed keeps its initial 0, and each fault has to leave a log
    // message of its own.
    Ref<Template> t = parse(R"({"name": "P", "components": [
        {"type": "NoSuchWidget", "fields": {"x": 1}},
        {"type": "Holder", "fields": {"speed": "fast", "count": 4, "peer": {"ref": "nowhere"},
                                      "sprite": {"asset": "res/none.png"}, "colour": [1,1,1]}}]})");
    Ref<Quarl> root = t->Instantiate();
    ASSERT_TRUE(root);
    auto* h = root->GetComponent<Holder>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->count, 4) << "the rest builds";
    EXPECT_EQ(h->speed, 0);
    EXPECT_TRUE(logged("unknown component class NoSuchWidget"));
    EXPECT_TRUE(logged("Holder.speed"));
    EXPECT_TRUE(logged("nowhere"));
    EXPECT_TRUE(logged("res/none.png"));
    EXPECT_TRUE(logged("Holder has no field colour"));
}

TEST_F(TemplateTest, EachFaultOfATemplateIsLoggedOnceWhateverTheNumberOfClones) {
    Ref<Template> t = parse(R"({"name": "Row", "components": [{"type": "Holder", "fields": {"speed": "fast", "colour": 1}}]})");
    // The document has two faults, a wrong value type and an unknown field, so 50 clones must
    // still leave exactly two messages. Logging per clone would give 100.
    for (int i = 0; i < 50; ++i) t->Instantiate();
    EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(), [](auto& m) { return m.find("Holder.speed") != std::string::npos; }), 1);
    EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(), [](auto& m) { return m.find("no field colour") != std::string::npos; }), 1);
    EXPECT_EQ(m_log.size(), 2u);
}

TEST_F(TemplateTest, ObjectsWithoutALayerTakeTheirParentsAndARootItsCanvases) {
    // Only Fx names a layer. Label tests inheritance from the root, and Deep tests that it carries
    // on one level further down.
    const char* doc = R"({"name": "Row", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"}],
                      "children": [{"name": "Deep", "components": [{"type": "RectTransform"}]}]},
                     {"name": "Fx", "layer": 2}]})";
    // The template is a temporary that is released at the end of this statement, so an instance
    // has to stay usable without it.
    Ref<Quarl> free = parse(doc)->Instantiate();
    EXPECT_EQ(free->layer(), 0) << "a root of the scene keeps the default";

    Ref<Quarl> ui = Quarl::CreateUI("UIRoot");
    ui->setLayer(5);
    ui->AddComponent<Canvas>();
    Ref<Quarl> container = Quarl::CreateUI("Default", ui->transform());  // a container left on layer 0
    // The direct parent is on layer 0 and the canvas above it on layer 5. Getting 5 shows that the
    // root looks up to its canvas and does not copy the parent's layer.
    Ref<Quarl> row = parse(doc)->Instantiate(container->transform());
    EXPECT_EQ(row->layer(), 5) << "the root takes its canvas's layer";
    Quarl* label = row->transform()->GetChild(0)->quarl();
    EXPECT_EQ(label->layer(), 5);
    EXPECT_EQ(label->transform()->GetChild(0)->quarl()->layer(), 5);
    EXPECT_EQ(row->transform()->GetChild(1)->quarl()->layer(), 2) << "a layer of its own stays";
}

TEST_F(TemplateTest, ObjectsOnALayerTheirCanvasCameraNeverDrawsAreWarnedOnce) {
    Ref<Quarl> camObject = Quarl::Create("UICamera");
    auto* camera = camObject->AddComponent<Camera>();
    // A mask with just bit 5 set draws layer 5 and nothing else, so objects on layer 0 are
    // invisible to this camera.
    camera->cullingMask = 1u << 5;
    Ref<Quarl> ui = Quarl::CreateUI("UIRoot");
    ui->setLayer(5);
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(camera);
    // Badge sets layer 0 itself and Icon inherits it, so both are invisible to the camera. Hud is
    // on layer 5 and is drawn.
    Ref<Template> t = parse(R"({"name": "Hud", "layer": 5, "components": [{"type": "RectTransform"}],
        "children": [{"name": "Badge", "layer": 0, "components": [{"type": "RectTransform"}],
                      "children": [{"name": "Icon", "components": [{"type": "RectTransform"}]}]}]})");
    t->Instantiate(ui->transform());
    // A second clone has the same problem, and must not repeat the warning.
    t->Instantiate(ui->transform());
    const std::string warning = "Template panel: object UIRoot/Hud(Clone)/Badge is on layer 0, which the camera of its "
                                "canvas never draws (it is invisible and cannot be clicked)";
    // Comparing the whole log also proves that Icon, which is below Badge, gets no message of its
    // own.
    EXPECT_EQ(m_log, (std::vector<std::string>{warning})) << "one warning, for the topmost object only";
}

TEST_F(TemplateTest, RectTransformOffsetsAreTemplateFields) {
    Ref<Quarl> parent = Quarl::CreateUI("Parent");
    // The parent's size does not enter the expected values, since offsets are measured from the
    // anchors.
    parent->rectTransform()->setSizeDelta({200, 100});
    Ref<Quarl> q = parse(R"({"name": "Fill", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 5], "offsetMax": [-10, -5],
        "anchoredPosition3D": [0, 0, 3]}}]})")->Instantiate(parent->transform());
    EXPECT_EQ(q->rectTransform()->offsetMin(), (Vector2{10, 5}));
    EXPECT_EQ(q->rectTransform()->offsetMax(), (Vector2{-10, -5}));
    // With anchors at the parent's corners, sizeDelta is offsetMax minus offsetMin: (-10 - 10, -5
    // - 5) = (-20, -10). The negative size means that the rect is smaller than its parent by that
    // much.
    EXPECT_EQ(q->rectTransform()->sizeDelta(), (Vector2{-20, -10}));
    // With a centred pivot these offsets put the anchored position at (0, 0), so
    // anchoredPosition3D agrees with them and adds just the depth.
    EXPECT_EQ(q->transform()->localPosition().z, 3);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TemplateTest, LiveObjectsCloneWithReferencesRemapped) {
    Ref<Quarl> original = parse(kPanel)->Instantiate();
    Ref<Quarl> outside = Quarl::Create("Outside");
    auto* h = original->GetComponent<Holder>();
    // These edits are made after instantiation, so finding them in the clone shows that live state
    // is copied and the document is not built again.
    h->label = "changed";
    h->count = 42;
    Quarl* child = original->transform()->GetChild(0)->quarl();
    // This replaces the null target from the document with an object outside the tree, the case in
    // which a reference must not be remapped.
    child->GetComponent<Holder>()->target = outside;
    original->transform()->setLocalScale({2, 2, 2});

    Ref<Quarl> clone = Template::Instantiate(*original);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "Panel(Clone)(Clone)");
    // Here ch is the Holder on the root of the clone, not the child's component that has the id
    // "ch" in the document.
    auto* ch = clone->GetComponent<Holder>();
    EXPECT_EQ(ch->label, "changed");
    EXPECT_EQ(ch->count, 42);
    EXPECT_EQ(ch->sprite, m_iconSprite) << "assets are shared";
    EXPECT_EQ(clone->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(clone->rectTransform()->sizeDelta(), (Vector2{300, 200}));
    Quarl* cloneChild = clone->transform()->GetChild(0)->quarl();
    EXPECT_EQ(ch->target.get(), cloneChild) << "references inside the tree point into the clone";
    EXPECT_EQ(cloneChild->GetComponent<Holder>()->peer.get(), ch);
    EXPECT_EQ(cloneChild->GetComponent<Holder>()->target, outside) << "references outside the tree are kept";
    EXPECT_FALSE(cloneChild->transform()->GetChild(0)->quarl()->activeSelf());
    ch->count = 1;
    EXPECT_EQ(h->count, 42) << "clones are independent";
    // An object that was never built from a template can be cloned too, and its clone gains no
    // components.
    EXPECT_FALSE(Template::Instantiate(*outside)->GetComponent<Holder>());
}

TEST_F(TemplateTest, TemplatesLoadFromArchivesWithAssetsBesideThem) {
    // The document asks for res/ui/item/star.png and the entry lies under assets/, so the lookup
    // has to allow for that prefix. icon.png is left out of the archive on purpose of the resolver
    // check at the end.
    std::string path = writeZip("ui.ostra3d", {
        {"assets/res/ui/prefab/item.prefab",
         R"({"name":"Item","components":[{"type":"Holder","fields":{"sprite":{"asset":"res/ui/item/star.png"},
                                                                     "texture":{"asset":"res/ui/icon.png"}}}]})"},
        {"assets/res/ui/item/star.png", pngOf(2, 2, {255, 255, 0, 255})}});
    Ref<Archive> a = Archive::LoadFromFile(path);
    Ref<Template> t = as<Template>(a->LoadAsset("assets/res/ui/prefab/item.prefab"));
    ASSERT_TRUE(t);
    // The name comes from the file name item.prefab, not from "Item" inside the document.
    EXPECT_EQ(t->name(), "item");
    a->Unload(false);  // the template keeps what it resolved
    Ref<Quarl> q = t->Instantiate();
    auto* h = q->GetComponent<Holder>();
    ASSERT_TRUE(h->sprite);
    // The star is 2 pixels wide and the resolver's icon 4, so the width tells which source the
    // sprite came from.
    EXPECT_EQ(h->sprite->texture()->width(), 2);
    EXPECT_EQ(h->texture, m_icon) << "found through the resolver";
}

TEST_F(TemplateTest, BadDocumentsAreRefused) {
    // Each entry breaks one rule, such as a component without a type, a layer number that is too
    // high, or an id used twice in one tree. An empty resolver is enough, as no entry names an
    // asset.
    const char* bad[] = {
        R"([])", R"({"name": 3})", R"({"components": {}})", R"({"components": [{"fields": {}}]})",
        R"({"components": [{"type": "Holder", "fields": []}]})", R"({"children": [1]})", R"({"layer": 40})",
        R"({"id": "a", "children": [{"id": "a"}]})", R"({"active": "yes"})"};
    for (const char* d : bad) {
        std::string error;
        EXPECT_FALSE(Template::FromJson("x", json::parse(d), {}, &error)) << d;
        EXPECT_FALSE(error.empty()) << d;
    }
    // kPanel uses the icon path twice, for a sprite and a texture, and the list holds it once.
    EXPECT_EQ(Template::AssetPaths(json::parse(kPanel)), (std::vector<std::string>{"res/ui/icon.png"}));
}

// A field value nested 100k deep is refused before anything recurses into it, from a parsed
// document and from an archive's bytes alike.
TEST_F(TemplateTest, DeeplyNestedValuesAreRefused) {
    const size_t depth = 100000;
    // The value is balanced and therefore valid JSON, so json::parse accepts it and the depth
    // limit has to come from the template code.
    std::string value = std::string(depth, '[') + std::string(depth, ']');
    std::string text = R"({"components": [{"type": "Holder", "fields": {"v": )" + value + "}}]}";
    std::string error;
    EXPECT_FALSE(Template::FromJson("deep", json::parse(text), {}, &error));
    EXPECT_NE(error.find("nest deeper than"), std::string::npos) << error;
    // Without this, the message of the first call could satisfy the second check.
    error.clear();
    EXPECT_FALSE(AssetDecoder::Decode("deep.prefab", std::vector<uint8_t>(text.begin(), text.end()), {}, &error));
    EXPECT_NE(error.find("nest deeper than"), std::string::npos) << error;
    // Three levels are accepted, with an empty result meaning no error, so the limit does not
    // reject ordinary nested arrays.
    EXPECT_TRUE(Template::Validate(json::parse(R"({"components": [{"type": "Holder", "fields": {"v": [[[1]]]}}]})")).empty());
}

} // namespace
