// Gray of TextEx through the UI effect material: on, off, never-grayed elements left alone, and
// the template's m_grayColor.
#include "EffectFixture.h"

#include "engine/asset/Template.h"
#include "widgets/TextEx.h"

using Framework::TextEx;

TEST_F(EffectFixture, TextExGrayOnOffAndFromItsTemplate) {
    auto* t = kelp::Quarl::CreateUI("Text")->AddComponent<TextEx>();
    t->SetGray(false, 1);
    EXPECT_FALSE(t->material());  // never grayed: untouched
    t->SetGray(true, 0.5f);
    ASSERT_TRUE(t->material());
    EXPECT_EQ(t->material()->name(), "UI/UIEffect");
    EXPECT_TRUE(t->material()->IsKeywordEnabled("TONE_GRAY"));
    t->SetGray(false, 1);
    EXPECT_FALSE(t->material()->IsKeywordEnabled("TONE_GRAY"));

    std::string error;
    auto doc = nlohmann::json::parse(R"({"name": "G", "components": [{"type": "RectTransform"},
        {"type": "TextEx", "fields": {"text": "gray", "m_grayColor": true}}]})");
    auto tmpl = kelp::Template::FromJson("G", doc, {}, &error);
    ASSERT_TRUE(tmpl) << error;
    auto* grayed = tmpl->Instantiate()->GetComponent<TextEx>();
    ASSERT_TRUE(grayed->material());
    EXPECT_TRUE(grayed->material()->IsKeywordEnabled("TONE_GRAY"));
}
