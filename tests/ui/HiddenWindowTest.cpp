// Hidden windows with children: neither drawn nor hit in either hide mode, and showing again
// gives every child its own layer back. The screen is 1280x720, the UI root's reference height
// 1920: one reference pixel is 0.375 screen pixels.
#include "WindowFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/controls/Button.h"
#include "engine/world/SceneRenderer.h"

namespace {

using nlohmann::json;

const kelp::Color32 kBlack{0, 0, 0, 255};
const kelp::Color32 kWhite{255, 255, 255, 255};
const kelp::Color32 kRed{255, 0, 0, 255};

class HiddenWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The dialog's root is transparent, so wherever no panel or button is drawn a pixel reads
        // as this black.
        kelp::SceneRenderer::instance().clearColor = kBlack;
        kelp::SceneRenderer::instance().Attach(kelp::makeRef<kelp::RenderTarget>(1280, 720));
        window({.name = "A"});
    }

    // A dialog: a transparent full-screen root, a white panel 800x800 above the centre and a red
    // button 200x200 on the panel's upper half. The panel's child "Mark" sits on layer 8.
    void dialog(const std::string& name, const char* showMode) {
        // 200 reference pixels are 75 on screen, so around its centre at y 585 the button covers
        // about 548 to 622.
        json button = {{"name", "Btn"},
                       {"layer", 5},
                       {"components",
                        {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {200, 200}}, {"anchoredPosition", {0, 200}}}}},
                         {{"type", "Image"}, {"fields", {{"color", {1, 0, 0, 1}}}}},
                         {{"type", "Button"}}}}};
        // Every other object of the dialog is on layer 5. This one differs so that a restore
        // writing a single layer to the whole subtree would be noticed.
        json mark = {{"name", "Mark"}, {"layer", 8}, {"components", {{{"type", "RectTransform"}}}}};
        // 800 reference pixels are 300 on screen, so around its centre at y 510 the panel covers
        // 360 to 660.
        json panel = {{"name", "Panel"},
                      {"layer", 5},
                      {"components",
                       {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {800, 800}}, {"anchoredPosition", {0, 400}}}}},
                        {{"type", "Image"}, {"fields", {{"color", {1, 1, 1, 1}}}}}}},
                      {"children", {button, mark}}};
        // The anchors stretch the root over its whole parent. With raycastTarget off, its image
        // takes no taps, so a click can't be lost to the root.
        json doc = {{"name", name},
                    {"layer", 5},
                    {"components",
                     {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
                      {{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 0}}, {"raycastTarget", false}}}},
                      {{"type", "UIBase"},
                       {"fields",
                        {{"m_uiLayer", "Popup"},
                         {"m_uiType", "Dialog"},
                         {"m_showOrHideMode", showMode},
                         {"m_path", "ui/Win"}}}}}},
                    {"children", {panel}}};
        prefab(name, doc);
    }

    void show(const std::string& name) {
        manager->ShowUI(name);
        settle(name);
        frame();
    }
    // Taps at a screen point (y up) and returns how many clicks the button raised.
    int tapClicks(kelp::Button* button, kelp::Vector2 at) {
        int clicks = 0;
        // The listener holds a reference to the local counter, so it must be gone before this
        // returns. RemoveAllListeners also drops whatever else was listening on the button.
        button->onClick().AddListener(kelp::Callback<>(1, [&clicks] { ++clicks; }));
        std::string error;
        auto timeline = kelp::InputTimeline::Parse(
            json::array({{{"frame", 0}, {"type", "tap"}, {"at", {at.x, at.y}}}}).dump(), error);
        EXPECT_TRUE(timeline) << error;
        kelp::Input::AddSource(timeline);
        // The limit of 100 frames ends the loop even if the timeline never finishes. One more
        // frame runs before the source is removed.
        for (int guard = 0; guard < 100 && !timeline->finished(); ++guard) frame();
        frame();
        kelp::Input::RemoveSource(timeline.get());
        button->onClick().RemoveAllListeners();
        return clicks;
    }
    static kelp::Color32 pixelAt(int x, int y) {
        auto* t = kelp::SceneRenderer::instance().target();
        // Rows of the target count from the top while y counts up from the bottom: on 720 rows, y
        // 585 is row 134.
        return t->pixel(x, t->height() - 1 - y);
    }
};

// Panel centre: 400 reference px above the screen's centre -> (640, 510); the button's: 600
// above -> (640, 585).
TEST_F(HiddenWindowTest, AHiddenDialogIsNeitherDrawnNorHitWithItsWholeSubtree) {
    const char* modes[] = {"Layer", "Active"};
    // Both dialogs have the same geometry and differ only in hide mode, so the same points and
    // colours serve for each.
    for (const char* mode : modes) dialog(std::string("Dlg") + mode, mode);
    start();
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        std::string name = std::string("Dlg") + mode;
        show("A");
        show(name);
        // These pointers are taken once and used again after hiding and reshowing, so the test
        // relies on the window's objects outliving a hide.
        kelp::Quarl* root = manager->GetUIBase(name)->quarl();
        auto* button = root->transform()->Find("Panel/Btn")->quarl()->GetComponent<kelp::Button>();
        ASSERT_TRUE(button);
        EXPECT_EQ(pixelAt(640, 585), kRed);
        // Between the panel's lower edge at 360 and the button's at about 548, only the white
        // panel shows.
        EXPECT_EQ(pixelAt(640, 420), kWhite);
        EXPECT_EQ(pixelAt(640, 360 - 40), kBlack) << "below the panel: a y-flip would draw here";
        EXPECT_EQ(tapClicks(button, {640, 585}), 1);
        // 135 is 720 - 585, the place where the button would react if taps were read from the top.
        EXPECT_EQ(tapClicks(button, {640, 135}), 0) << "the mirrored point is empty";

        manager->HideUI(name);
        frame();
        EXPECT_FALSE(manager->IsShow(name));
        EXPECT_EQ(pixelAt(640, 585), kBlack);
        EXPECT_EQ(pixelAt(640, 420), kBlack);
        // tapClicks puts its listener on the button directly, so zero here means the tap didn't
        // reach it, not that nobody was listening.
        EXPECT_EQ(tapClicks(button, {640, 585}), 0);

        show(name);
        EXPECT_EQ(pixelAt(640, 585), kRed);
        EXPECT_EQ(tapClicks(button, {640, 585}), 1);
        // Both windows go before the next mode starts: a dialog left on show would cover the same
        // points and spoil the black readings after the hide.
        manager->HideUI(name);
        manager->HideUI("A");
    }
}

TEST_F(HiddenWindowTest, ShowingAgainRestoresEveryChildsOwnLayer) {
    dialog("Dlg", "Layer");
    start();
    show("Dlg");
    kelp::Quarl* root = manager->GetUIBase("Dlg")->quarl();
    kelp::Quarl* panel = root->transform()->Find("Panel")->quarl();
    kelp::Quarl* btn = root->transform()->Find("Panel/Btn")->quarl();
    kelp::Quarl* mark = root->transform()->Find("Panel/Mark")->quarl();
    // The baseline: showing the window for the first time leaves the layer given in the prefab.
    EXPECT_EQ(mark->layer(), 8);
    manager->HideUI("Dlg");
    // Hiding moves the root and all its descendants to layer 31, overwriting the 5s and the 8
    // alike.
    for (kelp::Quarl* q : {root, panel, btn, mark}) EXPECT_EQ(q->layer(), 31) << q->name();
    EXPECT_TRUE(btn->activeInHierarchy()) << "layer mode keeps the window running";
    show("Dlg");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(panel->layer(), 5);
    EXPECT_EQ(btn->layer(), 5);
    // Returning to 8 rather than the root's 5 means the layer of each object has to be kept from
    // before the hide; it can't be derived from the root.
    EXPECT_EQ(mark->layer(), 8);
}

} // namespace
