// Language texts of TextEx through the Lua host's GetLanguage: format arguments that are ids or
// values, line breaks, chaining, a missing argument, and the text stored with an element.
#include "HostFixture.h"

#include "engine/asset/Template.h"
#include "engine/scene/Quarl.h"
#include "widgets/TextEx.h"

using Framework::TextEx;

namespace {

class TextExLanguageTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        script("main", R"(
local texts = {[1] = "Hello {0}, {1} coins", [2] = "friend", [3] = "one/ntwo", [4] = "{0}-{1}-{2}", [5] = "<u>{0}</u>"}
function GetLanguage(id) return texts[id] end
function Start() end
)");
        boot();
        text = kelp::Quarl::CreateUI("Text")->AddComponent<TextEx>();
    }
    TextEx* text = nullptr;
};

} // namespace

TEST_F(TextExLanguageTest, FormatsIdsAndValuesInPlaceholderOrder) {
    text->SetLanguageId(1).AddFormatLangId({2}).AddFormatContent({int64_t(30)}).RefreshText();
    EXPECT_EQ(text->text(), "Hello friend, 30 coins");
}

TEST_F(TextExLanguageTest, NullValuesMoveLaterOnesForward) {
    text->SetLanguageId(4).AddFormatContent({std::string("x"), std::monostate{}, int64_t(3)}).AddFormatContent({2.5});
    text->RefreshText();
    EXPECT_EQ(text->text(), "x-3-2.5");
}

TEST_F(TextExLanguageTest, LanguageTextBreaksLinesAndParsesMarkup) {
    text->setUseEx(true);
    text->SetLanguageId(3).RefreshText();
    EXPECT_EQ(text->text(), "one\ntwo");
    text->SetLanguageId(5).AddFormatLangId({2}).RefreshText();
    EXPECT_EQ(text->text(), "friend");
    ASSERT_EQ(text->markList().size(), 1u);
    EXPECT_EQ(text->markList()[0]->endIndex(), 6);
}

TEST_F(TextExLanguageTest, ShowAssignsThenTakesTheLanguageText) {
    text->Show(std::string("typed"));
    EXPECT_EQ(text->text(), "typed");
    text->SetLanguageId(2);
    text->Show(std::string("ignored"));
    EXPECT_EQ(text->text(), "friend");
    text->SetLanguageId(0);
    text->Show(std::nullopt);
    EXPECT_EQ(text->text(), "friend");
}

TEST_F(TextExLanguageTest, AMissingArgumentFailsAndKeepsTheText) {
    text->setText("before");
    text->SetLanguageId(1).AddFormatLangId({2});
    EXPECT_THROW(text->RefreshText(), std::invalid_argument);
    EXPECT_EQ(text->text(), "before");
}

TEST_F(TextExLanguageTest, SetLanguageIdDoesNotRedraw) {
    text->setText("kept");
    text->SetLanguageId(2);
    EXPECT_EQ(text->text(), "kept");
}

TEST_F(TextExLanguageTest, ScriptsChainTheSettersAndListenToEvents) {
    text->setUseEx(true);
    Lua::instance()->Global().set("txt", text);
    Lua::instance()->luaEnv()->run(R"(
txt:SetLanguageId(1):AddFormatLangId(2):AddFormatContent(30):RefreshText()
shown = txt.text
txt:SetLanguageId(4):AddFormatContent({"a", "b"}):AddFormatContent("c", nil):RefreshText()
listed = txt.text
txt.onHrefClick:AddListener(function(href) clicked = href end)
txt.onTypeWriterComplete:AddListener(function(full) written = full end)
txt.writeIntervalTime = 0.5
txt.typewriterText = "<u>ab</u>"
running = txt.typewriterText
txt:SetColorHtml("#ff0000")
txt:SetColorHtml("not a colour")
)", "test");
    EXPECT_EQ(global<std::string>("shown"), "Hello friend, 30 coins");
    EXPECT_EQ(global<std::string>("listed"), "a-b-c");
    EXPECT_TRUE(global("running").truthy());
    text->onHrefClick().Invoke("x");
    EXPECT_EQ(global<std::string>("clicked"), "x");
    frames(4);
    EXPECT_EQ(global<std::string>("written"), "<u>ab</u>");
    EXPECT_EQ(kelp::Color32::from(text->color()), (kelp::Color32{255, 0, 0, 255}));
    EXPECT_THROW(Lua::instance()->luaEnv()->run("txt:AddFormatLangId('x')", "test"), kelp::lua::LuaError);
}

TEST_F(TextExLanguageTest, AnElementWithALanguageIdTakesItsTextWhenItWakes) {
    std::string error;
    auto doc = nlohmann::json::parse(R"({"name": "T", "components": [{"type": "RectTransform"},
        {"type": "TextEx", "fields": {"text": "placeholder", "m_useEx": true, "m_languageId": 2}}]})");
    auto t = kelp::Template::FromJson("T", doc, {}, &error);
    ASSERT_TRUE(t) << error;
    auto root = t->Instantiate();
    EXPECT_EQ(root->GetComponent<TextEx>()->text(), "friend");
}
