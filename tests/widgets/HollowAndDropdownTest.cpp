// Clicks through and not through the hollow mask and the pass-through catcher, the hollow mesh,
// and the dropdown's open state, caption and listener rules, all by input timelines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/controls/Button.h"
#include "widgets/ButtonEx.h"
#include "widgets/DropdownMenuEx.h"
#include "widgets/TextEx.h"
#include "widgets/ToggleEx.h"
#include "widgets/UIHollowComponent.h"
#include "widgets/UIPenetrateEvent.h"

using Framework::UI::UIHollowComponent;
using Framework::UI::UIPenetrateEvent;
using kelp::Vector2;

namespace {

class ClickThroughTest : public UIEventTest {
protected:
    // A button at the left of the screen (centre (-300, 0), 200 x 100) with a label child that
    // sticks out 100 units above it.
    void SetUp() override {
        // Has to run first: the button is created under the canvas object the base class provides.
        UIEventTest::SetUp();
        auto q = image("Button", canvasObject->transform(), {-300, 0}, {200, 100});
        button = q->AddComponent<kelp::Button>();
        button->onClick().AddListener({1, [this] { ++buttonClicks; }});
        // The label takes no part in hit tests at first; the catcher test switches that on when it
        // needs the label to be hit.
        image("Label", q->transform(), {0, 100}, {100, 100})->GetComponent<kelp::Graphic>()->setRaycastTarget(false);
    }
    // Taps the screen at UI point (x, y) from the screen's centre.
    void tapAt(float x, float y) {
        // The screen is 1280 x 720 with its centre at (640, 360), so the button's centre (-300, 0)
        // is tapped at (340, 360).
        play(R"([{"frame": 0, "type": "tap", "at": [)" + std::to_string(640 + x) + ", " + std::to_string(360 + y) + "]}]");
    }
    kelp::Button* button = nullptr;
    int buttonClicks = 0;
};

TEST_F(ClickThroughTest, HollowMaskPassesClicksInsideTheTargetsOwnRectangleOnly) {
    // Covers the whole screen and is added after the button, so it is asked about a tap before the
    // button is.
    auto* hollow = add<UIHollowComponent>(canvasObject->transform(), {0, 0}, {1280, 720}, "Hollow");
    frames(1);
    EXPECT_EQ(hollow->mesh().vertices().size(), 4u) << "no target: one plain quad";
    tapAt(-300, 0);
    EXPECT_EQ(buttonClicks, 0) << "without a target the overlay catches everything";

    hollow->SetTarget(button->transform()->quarl()->rectTransform());
    frames(1);
    // Four outer corners and four of the hole. The frame between them has four sides of two
    // triangles each: 4 x 2 x 3 = 24 indices.
    ASSERT_EQ(hollow->mesh().vertices().size(), 8u);
    EXPECT_EQ(hollow->mesh().indices().size(), 24u);
    // The drawn hole spans the label above the button too.
    EXPECT_FLOAT_EQ(hollow->m_targetMin.x, -400);
    EXPECT_FLOAT_EQ(hollow->m_targetMin.y, -50);
    // The button's own top edge is at 50; the label, centred 100 above the button and 100 high,
    // reaches 150. The left edge at -400 comes from the button, as the label begins only at -350.
    EXPECT_FLOAT_EQ(hollow->m_targetMax.y, 150);
    struct Case {
        Vector2 at;
        int clicks;
        const char* what;
    };
    const Case cases[] = {{{-300, 0}, 1, "inside the target"},
                          {{-300, 100}, 0, "on the label sticking out: drawn as hole, still caught"},
                          {{200, 0}, 0, "elsewhere"}};
    for (const Case& c : cases) {
        buttonClicks = 0;
        tapAt(c.at.x, c.at.y);
        EXPECT_EQ(buttonClicks, c.clicks) << c.what;
    }
    // The hole does not follow the target until UpdateTarget.
    button->transform()->quarl()->rectTransform()->setAnchoredPosition({300, 0});
    frames(1);
    EXPECT_FLOAT_EQ(hollow->m_targetMin.x, -400);
    hollow->UpdateTarget();
    // The button is now centred at 300 and is 200 wide, so its left edge lies at 200.
    EXPECT_FLOAT_EQ(hollow->m_targetMin.x, 200);
    // The same corners again rebuild nothing.
    frames(1);
    // Read after a frame, so that the rebuild caused by UpdateTarget is already counted and only a
    // further one would change the version.
    const uint64_t version = hollow->meshVersion();
    hollow->SetTarget(hollow->m_targetMin, hollow->m_targetMax);
    frames(1);
    EXPECT_EQ(hollow->meshVersion(), version);
}

TEST_F(ClickThroughTest, CatcherCatchesPassesAndLetsThroughByItsTargets) {
    auto* catcher = add<UIPenetrateEvent>(canvasObject->transform(), {0, 0}, {1280, 720}, "Catcher");
    int caught = 0;
    catcher->onClick().AddListener({1, [&] { ++caught; }});
    // Spans 250 to 350 in x, well away from the button at -400 to -200, so the taps on the button
    // in the cases below are outside this target.
    auto other = rect("Other", canvasObject->transform(), {300, 0}, {100, 100});
    struct Case {
        const char* what;
        bool penetrate;
        int targets;  // 0: none; 1: the other rectangle, alive; 2: the other rectangle, destroyed
        int caught, clicks;
    };
    // Every case taps the button's centre. The caught column counts the catcher's own clicks and
    // the clicks column the button's, so 1 and 1 means that a single tap reached both.
    const Case cases[] = {{"empty list, passing", true, 0, 1, 1},
                          {"empty list, not passing", false, 0, 1, 0},
                          {"live target elsewhere: caught and passed", true, 1, 1, 1},
                          {"every target destroyed: let through", true, 2, 0, 1}};
    for (const Case& c : cases) {
        catcher->m_penetrate = c.penetrate;
        // One catcher serves all the cases, so the targets of the previous one have to go.
        catcher->m_target.clear();
        if (c.targets == 1) catcher->m_target.push_back(other->rectTransform());
        if (c.targets == 2) {
            auto gone = rect("Gone", canvasObject->transform(), {300, 0}, {100, 100});
            catcher->m_target.push_back(gone->rectTransform());
            // Destroyed after it was put in the list, so the list is not empty but holds only a
            // dead reference. That has to behave differently from an empty list: the tap is not
            // caught at all.
            gone->destroyObject();
        }
        caught = buttonClicks = 0;
        tapAt(-300, 0);
        EXPECT_EQ(caught, c.caught) << c.what;
        EXPECT_EQ(buttonClicks, c.clicks) << c.what;
    }
    // Inside a live target the catcher is not hit; the label of the button (no click handler) as
    // the first object beneath makes the passed click do nothing.
    catcher->m_target = {other->rectTransform()};
    caught = 0;
    tapAt(300, 0);
    EXPECT_EQ(caught, 0);
    catcher->m_target.clear();
    // m_penetrate is still true from the last case. The tap at (-300, 100) lies on the label,
    // which spans 50 to 150 in y, and outside the button's own rectangle, which ends at 50.
    button->transform()->quarl()->transform()->Find("Label")->quarl()->GetComponent<kelp::Graphic>()->setRaycastTarget(true);
    buttonClicks = caught = 0;
    tapAt(-300, 100);
    EXPECT_EQ(caught, 1);
    EXPECT_EQ(buttonClicks, 0) << "passed to the label alone, not up to its button";
}

class DropdownTest : public UIEventTest {
protected:
    void SetUp() override {
        UIEventTest::SetUp();
        auto root = kelp::Quarl::CreateUI("Dropdown", canvasObject->transform());
        // Kept inactive until the mask, header, arrows and items are all wired up, so the dropdown
        // never becomes active with some of its fields unset.
        root->SetActive(false);
        dropdown = root->AddComponent<Framework::DropdownMenuEx>();
        // Created before the header and the items, which makes it the first sibling, so these lie
        // above it and get their taps although it fills the screen.
        auto mask = rect("Mask", root->transform(), {0, 0}, {1280, 720});
        dropdown->m_maskBtnEx = mask->AddComponent<UIPenetrateEvent>();
        // A tap on the mask only closes the menu and is not passed on to what lies beneath.
        dropdown->m_maskBtnEx->m_penetrate = false;
        auto header = image("Header", root->transform(), {0, 300}, {300, 80});
        dropdown->m_menuBtnEx = header->AddComponent<Framework::ButtonEx>();
        dropdown->m_menuTxtEx = add<Framework::TextEx>(header->transform(), {0, 0}, {300, 80}, "Caption");
        // Keeps the caption out of hit tests, so that a tap on it lands on the header button; the
        // item labels below are treated the same way.
        dropdown->m_menuTxtEx->setRaycastTarget(false);
        dropdown->m_arrowOpenGo = rect("Open", header->transform(), {120, 0}, {20, 20});
        dropdown->m_arrowCloseGo = rect("Closed", header->transform(), {120, 0}, {20, 20});
        dropdown->m_toggles = rect("Items", root->transform(), {0, 0}, {300, 300});
        const char* names[] = {"By name", "By count", "By kind"};
        for (int i = 0; i < 3; ++i) {
            // The items are centred at 180, 80 and -20 and are 80 high, so gaps of 20 keep them
            // from overlapping.
            auto item = image("Item" + std::to_string(i), dropdown->m_toggles->transform(), {0, 180.f - 100 * i}, {300, 80});
            item->AddComponent<Framework::ToggleEx>();
            auto* label = add<Framework::TextEx>(item->transform(), {0, 0}, {300, 80}, "Label");
            label->setRaycastTarget(false);
            label->setText(names[i]);
        }
        root->SetActive(true);
        dropdown->AddDropdownListener({1, [this](int i) { chosen.push_back(i); }});
        dropdown->AddMenuListener({2, [this](bool open) { opened.push_back(open); }});
        frames(1);
    }
    Framework::DropdownMenuEx* dropdown = nullptr;
    std::vector<int> chosen;
    std::vector<bool> opened;
};

TEST_F(DropdownTest, HeaderOpensItemChoosesMaskCloses) {
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_FALSE(dropdown->m_toggles->activeSelf());
    EXPECT_TRUE(dropdown->m_arrowCloseGo->activeSelf());
    // The items are the three toggles under m_toggles, collected although that object is inactive
    // while the menu is closed.
    ASSERT_EQ(dropdown->items().size(), 3u);
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Dropdown/Header"}])");
    // Comparing the whole list also shows that the listener was called exactly once.
    EXPECT_EQ(opened, std::vector<bool>{true});
    EXPECT_TRUE(dropdown->m_toggles->activeSelf());
    EXPECT_TRUE(dropdown->m_maskBtnEx->quarl()->activeSelf());
    EXPECT_TRUE(dropdown->m_arrowOpenGo->activeSelf());
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Dropdown/Items/Item1"}])");
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_FALSE(dropdown->expanded());
    // The caption takes the text of the chosen item's label.
    EXPECT_EQ(dropdown->m_menuTxtEx->text(), "By count");
    // Open again and close on the mask: no choice.
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Dropdown/Header"}])");
    // This is UI point (560, -320), clear of the items and the header, whose half width is 150, so
    // only the mask is there to be hit.
    play(R"([{"frame": 0, "type": "tap", "at": [1200, 40]}])");
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST_F(DropdownTest, SelectToggleRaisesOnlyForAChangeAndListenersReplaceEachOther) {
    // Works with the menu closed and without any tap, and raises the same listener as a choice by
    // hand.
    dropdown->SelectToggle(2);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(dropdown->m_menuTxtEx->text(), "By kind");
    dropdown->SelectToggle(2);
    EXPECT_EQ(chosen, std::vector<int>{2}) << "already on: nothing";
    // The valid indices are 0 to 2.
    dropdown->SelectToggle(7);
    EXPECT_EQ(chosen, std::vector<int>{2}) << "outside the items: nothing";
    std::vector<int> second;
    // The new listener replaces the first one although their ids differ (3 and 1), so only second
    // grows from here on.
    dropdown->AddDropdownListener({3, [&](int i) { second.push_back(i); }});
    dropdown->SelectToggle(0);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(second, std::vector<int>{0});
}

} // namespace
