// The controls' template fields: read by member name, references inside the tree, and a bad
// value (a list with no items per row) refused on its own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UIFixture.h"
#include "engine/asset/Template.h"
#include "widgets/ButtonEx.h"
#include "widgets/ScrollRectEx.h"
#include "widgets/UIPenetrateEvent.h"

namespace {

class ControlFieldsTest : public UIEventTest {};

// Builds one object node of a template. The id is written only when given; it is the name by which
// a "ref" in another object's fields finds this one.
nlohmann::json objectWith(const char* name, nlohmann::json components, const char* id = nullptr) {
    nlohmann::json o = {{"name", name}, {"components", std::move(components)}};
    if (id) o["id"] = id;
    return o;
}

TEST_F(ControlFieldsTest, TemplatesSetTheControlsFieldsByName) {
    nlohmann::json doc = objectWith("Root", nlohmann::json::array({{{"type", "RectTransform"}}}));
    // Button refers to "normal" before the object with that id appears in the list, and Catcher
    // refers to it afterwards, so both directions are covered.
    doc["children"] = {
        objectWith("Button",
                   {{{"type", "RectTransform"}},
                    {{"type", "ButtonEx"},
                     {"fields",
                      {{"m_clickIntervalTime", 0.5}, {"m_supportLongPress", true}, {"m_longPressTime", 1},
                       {"m_normal", {{"ref", "normal"}}}, {"m_transitionScale", {0.5, 0.5, 0.5}}, {"m_supportTransition", true}}}}}),
        objectWith("Normal", {{{"type", "RectTransform"}}}, "normal"),
        objectWith("List", {{{"type", "RectTransform"}},
                            {{"type", "ScrollRectEx"},
                             {"fields", {{"m_direction", "Horizontal"}, {"m_columnOrRow", 3}, {"m_spacing", {4, 6}}, {"m_centerShow", true}}}}}),
        objectWith("Bad", {{{"type", "RectTransform"}}, {{"type", "ScrollRectEx"}, {"fields", {{"m_columnOrRow", 0}}}}}),
        objectWith("Catcher", {{{"type", "RectTransform"}},
                               {{"type", "UIPenetrateEvent"}, {"fields", {{"m_penetrate", false}, {"m_target", {{{"ref", "normal"}}}}}}}}),
    };
    std::string error;
    // The document names no assets, so the asset loader can return null for everything. The bad
    // value in Bad must not fail the template as a whole, which is why success is required here.
    auto t = kelp::Template::FromJson("controls", doc, [](const std::string&, const kelp::TypeInfo*) { return kelp::Ref<kelp::Object>(); }, &error);
    ASSERT_TRUE(t) << error;
    auto root = t->Instantiate(canvasObject->transform());
    auto* button = root->transform()->Find("Button")->quarl()->GetComponent<Framework::ButtonEx>();
    EXPECT_FLOAT_EQ(button->m_clickIntervalTime, 0.5f);
    EXPECT_TRUE(button->m_supportLongPress);
    EXPECT_FLOAT_EQ(button->m_longPressTime, 1);
    // The reference has to point to the object of this instance, found by its path under root.
    EXPECT_EQ(button->m_normal.get(), root->transform()->Find("Normal")->quarl());
    // The two transition fields stand directly among the button's fields in the template but end
    // up in its m_press member.
    EXPECT_TRUE(button->m_press.m_supportTransition);
    EXPECT_FLOAT_EQ(button->m_press.m_transitionScale.x, 0.5f);
    auto* list = root->transform()->Find("List")->quarl()->GetComponent<Framework::ScrollRectEx>();
    EXPECT_EQ(list->m_direction, Framework::ScrollRectEx::Direction::Horizontal);
    EXPECT_EQ(list->m_columnOrRow, 3);
    EXPECT_FLOAT_EQ(list->m_spacing.y, 6);
    EXPECT_TRUE(list->m_centerShow);
    // The template asks for 0, which is refused, and the field reads 1.
    EXPECT_EQ(root->transform()->Find("Bad")->quarl()->GetComponent<Framework::ScrollRectEx>()->m_columnOrRow, 1)
        << "at least one item per row";
    auto* catcher = root->transform()->Find("Catcher")->quarl()->GetComponent<Framework::UI::UIPenetrateEvent>();
    EXPECT_FALSE(catcher->m_penetrate);
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(catcher->m_target.size(), 1u);
    // The same id gives the object itself in m_normal but its RectTransform here, as the type of
    // the field demands.
    EXPECT_EQ(catcher->m_target[0].get(), root->transform()->Find("Normal")->quarl()->rectTransform());
}

} // namespace
