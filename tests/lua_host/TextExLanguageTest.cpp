// Language texts of TextEx through the Lua host's GetLanguage: format arguments that are ids or
// values, line breaks, chaining, a missing argument, and the text stored with an element.
#include "HostFixture.h"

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
