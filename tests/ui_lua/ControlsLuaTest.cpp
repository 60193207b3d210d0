// The controls from scripts: the list's fill callback (assigned, read back, called with the item
// and its index), the dropdown's listener, the button's interactable decorations.
#include "../ui/WindowFixture.h"

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "widgets/ButtonEx.h"
#include "widgets/DropdownMenuEx.h"
#include "widgets/ScrollRectEx.h"
#include "widgets/ToggleEx.h"

namespace {

// Many callers below drop the returned reference, so an object made here has to stay alive through
// its parent. The size goes into sizeDelta.
kelp::Ref<kelp::Quarl> uiObject(const std::string& name, kelp::Transform* parent, kelp::Vector2 size) {
    auto q = kelp::Quarl::CreateUI(name, parent);
    q->rectTransform()->setSizeDelta(size);
    return q;
}

class ControlsLuaTest : public WindowFixture {};

TEST_F(ControlsLuaTest, ScriptsFillTheListChooseInTheDropdownAndDecorateButtons) {
    start();
    kelp::Transform* root = manager->uiRoot();
    auto view = uiObject("CtlList", root, {300, 500});
    auto content = uiObject("Content", view->transform(), {300, 500});
    uiObject("Item", content->transform(), {300, 100});
    view->AddComponent<Framework::ScrollRectEx>()->setContent(content->rectTransform());

    auto menu = uiObject("CtlMenu", root, {300, 100});
    // Off until m_toggles and both toggles are in place, so the dropdown does not become active
    // half built.
    menu->SetActive(false);
    auto* dropdown = menu->AddComponent<Framework::DropdownMenuEx>();
    dropdown->m_toggles = uiObject("Items", menu->transform(), {300, 300});
    // Two toggles, so SelectToggle(1) in the script picks the second and last one.
    for (int i = 0; i < 2; ++i) uiObject("Item" + std::to_string(i), dropdown->m_toggles->transform(), {300, 100})->AddComponent<Framework::ToggleEx>();
    menu->SetActive(true);

    auto button = uiObject("CtlButton", root, {100, 100});
    button->SetActive(false);
    auto* b = button->AddComponent<Framework::ButtonEx>();
    b->m_normal = uiObject("Normal", button->transform(), {10, 10});
    b->m_disabled = uiObject("Disabled", button->transform(), {10, 10});
    button->SetActive(true);
    frame();

    // Every result goes through rec, so the log also shows the order of the calls. UpdateTo makes
    // no log entry of its own and shows only through the fill callback.
    run(R"(
local list = Engine.Quarl.Find("CtlList"):GetComponent("ScrollRectEx")
local fill = function(item, index) rec(item.name .. "=" .. index) end
list.onItemUpdate = fill
rec(tostring(list.onItemUpdate == fill))
list:Init(3)
rec("count " .. list.Count .. " groups " .. list.GroupCnt .. " bottom " .. tostring(list.bottom))
list:UpdateTo(3, 1)
local menu = Engine.Quarl.Find("CtlMenu"):GetComponent("DropdownMenuEx")
menu:AddDropdownListener(function(i) rec("first " .. i) end)
menu:AddDropdownListener(function(i) rec("chose " .. i) end)
menu:SelectToggle(1)
local button = Engine.Quarl.Find("CtlButton"):GetComponent("ButtonEx")
button.interactable = false
rec("long press " .. tostring(button.longPress))
)");
    // Init(3) fills items 0 to 2 before "count 3" is recorded, and UpdateTo fills the same three
    // again. Items carry their index as name, hence "0=0". Only "chose 1" appears because the
    // second listener replaces the first.
    EXPECT_EQ(drain(), "true 0=0 1=1 2=2 count 3 groups 9 bottom false 0=0 1=1 2=2 chose 1 long press false");
    // Setting interactable to false swaps the two decorations: m_normal goes off and m_disabled
    // on.
    EXPECT_FALSE(b->m_normal->activeSelf());
    EXPECT_TRUE(b->m_disabled->activeSelf());
}

} // namespace
