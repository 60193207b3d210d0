// Script references and bindings through real templates: keys with kind codes, @-names, nested
// references and scripts, constants, table paths, script paths with '/' and '\', Clone, and
// references the kind table does not know.
#include "../ui/WindowFixture.h"

#include "engine/asset/ComponentRegistry.h"
#include "widgets/TextEx.h"

using kelp::lua::LuaTable;
using kelp::lua::Value;

namespace {

class ReferenceTest : public WindowFixture {
protected:
    // The window's script records what it finds in self.ui.
    static constexpr const char* kProbe = R"(
local M = {}
function M.Clone(t) return setmetatable({}, {__index = t}) end
function M:OnLoad() probe = self; probeUi = self.ui end
function M:OnShow() end
function M:OnUpdate() end
function M:OnHide() end
function M:OnUnload() end
return M
)";
    void SetUp() override {
        WindowFixture::SetUp();
        script("ui/Probe", kProbe);
        script("ui/Item", "return {kind = 'item'}");
    }
    std::string lua(const std::string& expr) {
        Lua::instance()->luaEnv()->run("result = tostring(" + expr + ")", "probe");
        return global<std::string>("result");
    }
};

TEST_F(ReferenceTest, ReferenceTableKeysObjectsByNameAndKind) {
    using json = nlohmann::json;
    // The list mixes normal and awkward entries. The object "title" appears twice, once as a
    // component and once as the bare object, to get two keys from one name. The null entry sits in
    // the middle to show that the entries after it are still built. Among the constants, a type
    // may be text or a number, "deep.value" has no type, and the one with an empty name must cause
    // no error.
    json doc = {
        {"name", "Shop"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "UIBase"},
           {"fields",
            {{"m_path", "ui/Probe"},
             {"m_uiType", "Dialog"},
             {"m_data",
              {{{"m_list",
                 {{{"ref", "title"}, {"type", "TextEx"}},
                  {{"ref", "title"}},
                  {{"ref", "btn"}, {"type", "ButtonEx"}},
                  nullptr,
                  {{"ref", "item"}, {"type", "UIToLua"}},
                  {{"ref", "panel"}, {"type", "UIReference"}},
                  {{"ref", "dotted"}}}}}}},
             {"m_paramData",
              {{{"m_name", "speed"}, {"m_type", "Number"}, {"m_double", 2.5}},
               {{"m_name", "label"}, {"m_type", 1}, {"m_string", "first"}},
               {{"m_name", "label"}, {"m_type", "String"}, {"m_string", "second"}},
               {{"m_name", "on"}, {"m_type", "Boolean"}, {"m_bool", true}},
               {{"m_name", "tint"}, {"m_type", "Color"}, {"m_color", {1, 0, 0, 0.5}}},
               {{"m_name", "deep.value"}, {"m_double", 7}},
               {{"m_name", ""}, {"m_double", 9}}}}}}}}},
        {"children",
         {{{"id", "title"}, {"name", "@Title"}, {"components", {{{"type", "RectTransform"}}, {{"type", "TextEx"}}}}},
          {{"id", "btn"}, {"name", "@"}, {"components", {{{"type", "RectTransform"}}, {{"type", "ButtonEx"}}}}},
          {{"id", "item"}, {"name", "@Item"}, {"components", {{{"type", "UIToLua"}, {"fields", {{"m_path", "ui/"}}}}}}},
          {{"id", "panel"},
           {"name", "@Panel"},
           {"components",
            {{{"type", "UIReference"}, {"fields", {{"m_data", {{{"m_list", {{{"ref", "inner"}}}}}}}}}}}},
           {"children", {{{"id", "inner"}, {"name", "@Inner"}}}}},
          {{"id", "dotted"}, {"name", "@a.b"}}}}};
    prefab("Shop", doc);
    start();
    manager->ShowUIImmediate("Shop");
    ASSERT_TRUE(errors().empty()) << errors()[0].text;

    EXPECT_EQ(lua("probeUi.name"), "Shop");
    EXPECT_EQ(lua("probeUi.quarl.name"), "Shop");
    EXPECT_EQ(lua("probeUi.rectTransform == probeUi.transform"), "true");
    // One object gives two different values: "@Title" becomes "Title", then "TxtEx" is added for
    // the component and "Go" for the object itself.
    EXPECT_EQ(lua("probeUi.TitleTxtEx ~= nil and probeUi.TitleTxtEx ~= probeUi.TitleGo"), "true");
    EXPECT_EQ(lua("probeUi.TitleGo.name"), "@Title");
    EXPECT_EQ(lua("probeUi.BtnEx ~= nil"), "true") << "a name of one character leaves the code alone";
    EXPECT_EQ(lua("probeUi.ItemScript.kind"), "item") << "a nested script becomes its instance";
    EXPECT_EQ(lua("probeUi.ItemScript.uiBase.name"), "@Item");
    EXPECT_EQ(lua("probeUi.ItemScript.ui.name"), "@Item");
    EXPECT_EQ(lua("probeUi.PanelRef.InnerGo.name"), "@Inner") << "a nested reference becomes its table";
    // The key "a.bGo" is split at the dot, so bGo is a field of the table a. The object keeps its
    // full name.
    EXPECT_EQ(lua("probeUi.a.bGo.name"), "@a.b") << "a dot in a key addresses a nested table";
    EXPECT_EQ(lua("probeUi.Const.speed"), "2.5");
    // Both constants named label are applied in list order, so the later one wins.
    EXPECT_EQ(lua("probeUi.Const.label"), "second");
    EXPECT_EQ(lua("probeUi.Const.on"), "true");
    EXPECT_EQ(lua("probeUi.Const.tint.r .. ',' .. probeUi.Const.tint.a"), "1.0,0.5");
    EXPECT_EQ(lua("probeUi.Const.deep.value"), "7.0");
    EXPECT_EQ(lua("probe.uiBase == LuaHelper.GetUIBase('Shop')"), "true");
    EXPECT_EQ(lua("probe.uiBase:GetReferenceTable() == probeUi"), "true") << "built once, the same table after";
    EXPECT_EQ(lua("probe.uiBase.table == probe"), "true");
    // The nested binding's path is only "ui/", so the object name "@Item" completes it to ui/Item,
    // bound as ui.Item.
    EXPECT_EQ(global<std::string>("scriptPaths"), "[ui.Probe][ui.Item]") << "the window's script first, then nested ones";
}

TEST_F(ReferenceTest, ScriptPathsAddTheObjectNameToFolders) {
    struct Case {
        const char* object;
        const char* path;
        const char* bound;
    };
    // A path ending in a separator is a folder and gets the object name without its @: "UI/Login/"
    // and "@Login" give UI/Login/Login, then slashes turn into dots. A path with a file name stays
    // as it is. A backslash also marks a folder but is not turned into a dot, and the script
    // stored under UI/Shop/Shop is still found.
    const Case cases[] = {
        {"@Login", "UI/Login/", "UI.Login.Login"},
        {"@Login", "UI/Login/LoginMain", "UI.Login.LoginMain"},
        {"Shop", "UI\\Shop\\", "UI\\Shop\\Shop"},
    };
    script("UI/Login/Login", "return {id = 'login'}");
    script("UI/Login/LoginMain", "return {id = 'main'}");
    script("UI/Shop/Shop", "return {id = 'shop'}");
    start();
    for (const Case& c : cases) {
        kelp::Ref<kelp::Quarl> q = kelp::Quarl::CreateUI(c.object);
        auto* binding = q->AddComponent<Framework::UI::UIToLua>();
        binding->setPath(c.path);
        // Cleared for each case so that the expected text holds just the one path bound by this
        // binding.
        run("scriptPaths = ''");
        LuaTable t = binding->GetScriptTable();
        EXPECT_EQ(global<std::string>("scriptPaths"), std::string("[") + c.bound + "]") << c.path;
        EXPECT_TRUE(t.get<Value>("ui").table().valid());
        EXPECT_EQ(t.get<Value>("uiBase").object(), binding);
    }
}

TEST_F(ReferenceTest, WithoutCloneBindingsShareTheModuleTable) {
    script("ui/Shared", "return {}");
    start();
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::CreateUI("x");
    auto* a = q->AddComponent<Framework::UI::UIToLua>();
    a->setPath("ui/Shared");
    auto* b = kelp::Quarl::CreateUI("y")->AddComponent<Framework::UI::UIToLua>();
    b->setPath("ui/Shared");
    // Without Clone both bindings hand out the module table, so the fields ui and uiBase written
    // for one are seen through the other.
    EXPECT_EQ(a->GetScriptTable(), b->GetScriptTable());
    auto* p = kelp::Quarl::CreateUI("z")->AddComponent<Framework::UI::UIToLua>();
    p->setPath("ui/Probe");
    // Both calls are made on the same binding, so a new instance comes from each GetScriptTable
    // call; a caller that needs one identity has to keep the returned table.
    EXPECT_FALSE(p->GetScriptTable() == p->GetScriptTable()) << "Clone makes a new instance per binding";
}

TEST_F(ReferenceTest, PlainTransformsAndMissingEntries) {
    start();
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::Create("Plain");
    auto* ref = q->AddComponent<Framework::UI::UIReference>();
    kelp::Ref<kelp::Quarl> gone = kelp::Quarl::Create("@Gone", q->transform());
    auto group = std::make_shared<Framework::UI::ReferenceComponent>();
    group->AddObj(gone.get());
    group->AddObj(nullptr);
    ref->m_data.push_back(group);
    // Destroyed after it was added, so the group still lists an entry whose object is dead when
    // the table is built. Like the null entry, it is passed over without an error.
    kelp::DestroyImmediate(gone.get());
    LuaTable t = ref->GetReferenceTable();
    // Create gives an object with a plain transform, where CreateUI gives a RectTransform, so this
    // key stays nil. Const is a table even with no constants listed.
    EXPECT_TRUE(t.get<Value>("rectTransform").isNil());
    EXPECT_TRUE(t.get<Value>("GoneGo").isNil());
    EXPECT_TRUE(t.get<Value>("Const").table().valid());
}

TEST_F(ReferenceTest, UnknownKindsAndEmptyNamesStopTheBuildingWithAnError) {
    EXPECT_EQ(Framework::UI::ReferenceComponent::GetName(*kelp::Quarl::CreateUI("@Title")->transform()), "TitleRectTf");
    EXPECT_TRUE(Framework::UI::ReferenceComponent::Contains("TextEx"));
    EXPECT_FALSE(Framework::UI::ReferenceComponent::Contains("UIBase"));
    start();
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::CreateUI("Win");
    auto* ref = q->AddComponent<Framework::UI::UIReference>();
    kelp::Ref<kelp::Quarl> first = kelp::Quarl::CreateUI("@First", q->transform());
    kelp::Ref<kelp::Quarl> sub = kelp::Quarl::CreateUI("@Sub", q->transform());
    auto* base = sub->AddComponent<Framework::UI::UIBase>();
    auto group = std::make_shared<Framework::UI::ReferenceComponent>();
    group->AddObj(first.get());
    group->AddObj(base);
    group->AddObj(kelp::Quarl::CreateUI("@After", q->transform()).get());
    ref->m_data.push_back(group);
    try {
        ref->GetReferenceTable();
        FAIL() << "a UIBase is not a reference kind";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("UIBase"), std::string::npos) << e.what();
    }
    LuaTable partial = ref->GetReferenceTable();
    EXPECT_FALSE(partial.get<Value>("FirstGo").isNil()) << "later calls return the partly filled table";
    EXPECT_TRUE(partial.get<Value>("AfterGo").isNil());
    EXPECT_THROW(Framework::UI::ReferenceComponent::GetName(*kelp::Quarl::Create("")), std::runtime_error);

    // In a window loaded at the end of a frame, the failure is logged with the window left
    // unbound; the game goes on. (An immediate show raises it to its caller.)
    prefab("BadRef", {{"name", "BadRef"},
                      {"components",
                       {{{"type", "RectTransform"}},
                        {{"type", "UIBase"},
                         {"fields", {{"m_path", "ui/Probe"}, {"m_data", {{{"m_list", {{{"ref", "me"}, {"type", "UIBase"}}}}}}}}}}}},
                      {"children", {{{"id", "me"}, {"name", "@Me"}, {"components", {{{"type", "UIBase"}}}}}}}});
    pack();
    manager->ShowUI("BadRef");
    settle("BadRef");
    step(1);
    EXPECT_TRUE(logged("which is not a reference kind"));
    EXPECT_FALSE(manager->IsShow("BadRef"));
}

TEST_F(ReferenceTest, ABadEntryInTheTemplateListIsSkippedAloneWithTheWindowNamed) {
    prefab("Bag", {{"name", "Bag"},
                   {"components",
                    {{{"type", "RectTransform"}},
                     {{"type", "UIBase"},
                      {"fields", {{"m_path", "ui/Probe"},
                                  {"m_data", {{{"m_list", {{{"ref", "title"}, {"type", "TxtEx"}},
                                                           {{"ref", "title"}, {"type", "TextEx"}},
                                                           {{"ref", "nowhere"}},
                                                           {{"ref", "title"}}}}}}}}}}}},
                   {"children", {{{"id", "title"}, {"name", "@Title"}, {"components", {{{"type", "RectTransform"}}, {{"type", "TextEx"}}}}}}}});
    start();
    manager->ShowUIImmediate("Bag");
    EXPECT_EQ(lua("probeUi.TitleTxtEx ~= nil and probeUi.TitleGo ~= nil"), "true") << "the good entries stay";
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors()[0].text, "Template bag: UIBase on Bag(Clone): reference m_data[0].m_list[0] {\"ref\":\"title\",\"type\":\"TxtEx\"} "
                                "skipped: unknown component class TxtEx");
    EXPECT_EQ(errors()[1].text, "Template bag: UIBase on Bag(Clone): reference m_data[0].m_list[2] {\"ref\":\"nowhere\"} "
                                "skipped: no object or component has the id nowhere");
}

// A TextEx that counts the refreshes it is given.
class CountingText : public Framework::TextEx {
    KELP_OBJECT(CountingText, Framework::TextEx)
public:
    void Show(std::optional<std::string> txt) override {
        ++refreshes;
        if (throws) throw std::invalid_argument("format item {0} has no argument");
        TextEx::Show(std::move(txt));
    }
    int refreshes = 0;
    bool throws = false;
};

class RefreshTextTest : public ReferenceTest {
protected:
    // Shows a window of `count` counting texts t0, t1, ... (t`inactive` inactive) and returns them.
    std::vector<CountingText*> showTexts(int count, int inactive = -1) {
        kelp::ComponentRegistry::instance().add<CountingText>();
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            children.push_back({{"name", "t" + std::to_string(i)},
                                {"active", i != inactive},
                                {"components", {{{"type", "RectTransform"}}, {{"type", "CountingText"}}}}});
        prefab("Texts", {{"name", "Texts"},
                         {"components", {{{"type", "RectTransform"}}, {{"type", "UIBase"}, {"fields", {{"m_path", "ui/Probe"}}}}}},
                         {"children", children}});
        start();
        manager->ShowUIImmediate("Texts");
        return manager->uiRoot()->GetComponentsInChildren<CountingText>(true);
    }
};

TEST_F(RefreshTextTest, RefreshAllTextSpreadsOverFramesAndARestartDropsTheFirstCallback) {
    auto texts = showTexts(12, 3);
    ASSERT_EQ(texts.size(), 12u);
    auto total = [&] {
        int n = 0;
        for (auto* t : texts) n += t->refreshes;
        return n;
    };
    int first = 0, second = 0;
    manager->RefreshAllText([&] { ++first; });
    manager->RefreshAllText([&] { ++second; });
    frame();  // the 0.2 s wait ends in the next frame (0.5 s steps)
    std::vector<int> perFrame;
    for (int i = 0; i < 5 && second == 0; ++i) {
        int before = total();
        frame();
        perFrame.push_back(total() - before);
    }
    EXPECT_EQ(total(), 12) << "inactive texts included, each once";
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Spread over frames: at most six texts in a frame (one before the end of the frame, five after).
    int busyFrames = 0;
    for (int n : perFrame) {
        EXPECT_LE(n, 6);
        busyFrames += n > 0;
    }
    EXPECT_GE(busyFrames, 2);
}

TEST_F(RefreshTextTest, RefreshAllTextGoesOnPastATextThatThrows) {
    auto texts = showTexts(4);
    ASSERT_EQ(texts.size(), 4u);
    texts[1]->throws = true;
    int done = 0;
    manager->RefreshAllText([&] { ++done; });
    for (int i = 0; i < 4 && done == 0; ++i) frame();
    EXPECT_EQ(done, 1);
    for (auto* t : texts) EXPECT_EQ(t->refreshes, 1) << t->quarl()->name();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "UIManager: RefreshAllText: t1: format item {0} has no argument");
}

} // namespace
