// Touch feedback: pooled click and drag effects on the overlay, and the rapid-tap counter.
#include "../asset/AssetTestFixture.h"

#include <regex>

#include "TestWorld.h"
#include "asset/Ledger.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Renderer.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/asset/Template.h"
#include "input/GestureProcessorMono.h"
#include "input/MouseClick.h"
#include "pool/AssetPool.h"
#include "scriptapi/LuaHelper.h"
#include "ui/UIManager.h"

using namespace asset_test;
using Framework::Pool::AssetPool;
using kelp::Vector2;
using K = kelp::InputEvent::Kind;

namespace {

// The paths serve as archive entry, manifest key and pool key at once, and a clone keeps its path
// as its object name. That is why tests tell click from drag effects by comparing name() with
// these constants.
constexpr const char* kClick = "res/fx/click.prefab";
constexpr const char* kDrag = "res/fx/drag.prefab";
// The sorting order given to the overlay's canvas. Renderers of a click effect are expected at
// this value and those of a drag effect one above it, so drags draw over clicks.
constexpr int kOverlayOrder = 30000;
// An effect with a renderer on its root and on an inactive child.
constexpr const char* kEffect = R"({"name": "%s", "components": [{"type": "SpriteRenderer"}],
    "children": [{"name": "Glow", "active": false, "components": [{"type": "SpriteRenderer"}]}]})";

// `what` is added to the failure message of each axis, which tells apart several checks of the
// same object.
void expectNear(kelp::Vector3 got, kelp::Vector3 want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// kEffect is used as a printf format, so it may hold one %s and no other percent sign. snprintf
// cuts the text at 511 characters; a longer template needs a larger buffer or the JSON ends early.
std::string effect(const char* name) {
    char buf[512];
    std::snprintf(buf, sizeof buf, kEffect, name);
    return buf;
}

class MouseClickTest : public AssetTest {
protected:
    // The clock and the resolution are set before the overlay is built, and both effects are in
    // the archive and the manifest before a touch can ask for them. googletest calls SetUp on the
    // finished object, so frameSeconds() resolves to the override of a derived fixture.
    void SetUp() override {
        AssetTest::SetUp();
        kelp::Time::setFixedStepMode(frameSeconds());
        kelp::Screen::SetResolution(1280, 720);
        archive("fx.ostra3d", {{kClick, effect("Click")}, {kDrag, effect("Drag")}});
        Framework::App::manifestMapping()->Add(kClick, "fx.ostra3d");
        Framework::App::manifestMapping()->Add(kDrag, "fx.ostra3d");
        ui = Framework::UI::UIManager::CreateDefaultRoot(1280, 720);
        click = MouseClick::CreateOverlay(ui->uiRoot(), ui->uiCamera(), kOverlayOrder, kClick, kDrag);
        // The overlay's gesture component exists only after a first frame, so this one must run
        // before a test queues touches.
        frames(1);
    }
    // Frames as Launch runs them: the asset manager's tick, then the runtime's frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Framework::OstraAsset::AssetManager::instance()->Tick();
            kelp::test::frames(1);
        }
    }
    static void touch(K kind, Vector2 at) { kelp::Input::Push(kelp::InputEvent::Touch(kind, 0, at)); }
    // Takes two frames, since down and up are queued for separate frames. The effect and the tap
    // count belong to the second one, the lift.
    void tap(Vector2 at) {
        touch(K::TouchDown, at);
        frames(1);
        touch(K::TouchUp, at);
        frames(1);
    }
    // Down at `from`, one move to `to`, up there.
    void stroke(Vector2 from, Vector2 to) {
        touch(K::TouchDown, from);
        frames(1);
        touch(K::TouchMove, to);
        frames(1);
        touch(K::TouchUp, to);
        frames(1);
    }
    // The effects under the overlay object.
    std::vector<kelp::Quarl*> shown() const {
        // Looks at direct children only and leaves out the overlay's own canvas. Inactive effects
        // are included, so a lifted drag effect still counts until it is returned to the pool.
        std::vector<kelp::Quarl*> out;
        for (const auto& child : click->transform()->children())
            if (child->quarl()->name() != "Canvas") out.push_back(child->quarl());
        return out;
    }
    // The pool's ledger line of a name: "parked=P out=O".
    static std::string poolLine(const std::string& name) {
        // Without a match the whole ledger text is returned, so a failing comparison prints what
        // the pool really held. `text` has to be a named string because the match results point
        // into it; m[1] is copied out before it goes.
        std::string text = Framework::OstraAsset::Ledger::Describe(*Framework::OstraAsset::AssetManager::instance());
        std::smatch m;
        if (!std::regex_search(text, m, std::regex("  " + name + " kind=Go (parked=\\d+ out=\\d+)"))) return text;
        return m[1];
    }

    virtual double frameSeconds() const { return 0.02; }

    Framework::UI::UIManager* ui = nullptr;
    MouseClick* click = nullptr;
};

// 1/8 s a frame: every real-time stamp is exact.
class RapidTapTest : public MouseClickTest {
protected:
    // 0.125 is a power of two, so sums of frames carry no rounding error and a span of 8 frames is
    // exactly 1 s. With 0.02, which has no exact binary form, a test of the window's edge could
    // fall on either side.
    double frameSeconds() const override { return 0.125; }
};

TEST_F(MouseClickTest, ATapShowsTheClickEffectThereForTwoSeconds) {
    ASSERT_NE(click->gestureProcessor(), nullptr) << "made at the end of the first frame";
    EXPECT_EQ(click->canvas()->sortingOrder(), kOverlayOrder);
    // Screen points count from the bottom left and the overlay from its centre: (740 - 640, 410 -
    // 360) gives the (100, 50) expected below.
    tap({740, 410});   // 100 right of and 50 above the centre
    EXPECT_TRUE(shown().empty()) << "the first instance loads";
    frames(1);
    auto effects = shown();
    ASSERT_EQ(effects.size(), 1u);
    kelp::Quarl* fx = effects[0];
    EXPECT_EQ(fx->name(), kClick) << "the pool key stays the name";
    EXPECT_TRUE(fx->activeSelf());
    expectNear(fx->transform()->localPosition(), {100, 50, 0});
    EXPECT_EQ(fx->transform()->localScale(), kelp::Vector3::one());
    // The `true` includes inactive children, so the check also covers Glow, which a search of
    // active objects would miss.
    for (kelp::Renderer* r : fx->GetComponentsInChildren<kelp::Renderer>(true)) {
        EXPECT_EQ(r->sortingOrder(), kOverlayOrder) << "the canvas's order + 0";
        EXPECT_EQ(r->quarl()->layer(), kelp::LayerMask::kUI) << r->quarl()->name();
    }
    EXPECT_EQ(poolLine(kClick), "parked=0 out=1");
    // With the frame above, 99 frames have passed since the lift, or 1.98 s. The two frames that
    // follow bring it to 2.02 s, past the 2 s limit.
    frames(98);
    EXPECT_EQ(shown().size(), 1u) << "still shown just before 2 s";
    frames(2);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(fx->transform()->parent(), AssetPool::instance()->transform());
    EXPECT_EQ(poolLine(kClick), "parked=1 out=0");
}

TEST_F(MouseClickTest, AnEffectArrivingAfterTheOverlayWentGoesBackToThePool) {
    auto* assets = Framework::OstraAsset::AssetManager::instance();
    // A loader limit of 0 holds the request back, so the overlay is destroyed while its effect is
    // still pending. After that `click` dangles: neither it nor shown(), which reads it, may be
    // used in the rest of this test.
    assets->setMaxLoader(0);
    tap({640, 360});
    kelp::DestroyImmediate(click->quarl());
    assets->setMaxLoader(6);
    frames(3);
    EXPECT_EQ(poolLine(kClick), "parked=1 out=0");
}

TEST_F(MouseClickTest, TapsOutsideTheOverlayShowNothingAndAreNotCounted) {
    int calls = 0;
    click->SetLinkerClickListener(5, 1, {1, [&] { ++calls; }});
    tap({1280, 360});   // |x| = 640, half the width: outside
    // One pixel below the bottom edge: y = -1 - 360 = -361, beyond half the height.
    tap({640, -1});
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(click->timeList().empty());
    EXPECT_EQ(calls, 0);
}

// 12 pixels make a drag, 11 do not; a drag's lift shows no click effect.
TEST_F(MouseClickTest, TheDragDistanceDecidesBetweenTapAndDrag) {
    stroke({640, 360}, {651, 360});
    frames(1);
    ASSERT_EQ(shown().size(), 1u) << "moved 11 pixels: a tap";
    EXPECT_EQ(shown()[0]->name(), kClick);
    // 100 frames of 0.02 s let the click effect expire, so shown() starts empty for the drag half.
    frames(100);

    touch(K::TouchDown, {640, 360});
    frames(1);
    touch(K::TouchMove, {652, 360});
    frames(3);   // the drag template loads
    ASSERT_NE(click->dragGo(), nullptr);
    kelp::Quarl* drag = click->dragGo();
    expectNear(drag->transform()->localPosition(), {12, 0, 0});
    for (kelp::Renderer* r : drag->GetComponentsInChildren<kelp::Renderer>(true))
        EXPECT_EQ(r->sortingOrder(), kOverlayOrder + 1);
    touch(K::TouchMove, {657, 360});
    frames(1);
    expectNear(drag->transform()->localPosition(), {12, 0, 0}, "5 pixels: the effect stays");
    // The finger moves only 1 pixel from 657, yet the effect follows, because the distance is
    // measured from where the effect was last placed: 658 - 652 = 6.
    touch(K::TouchMove, {658, 360});
    frames(1);
    expectNear(drag->transform()->localPosition(), {18, 0, 0}, "6 pixels: it follows");
    touch(K::TouchUp, {658, 360});
    frames(1);
    EXPECT_EQ(click->dragGo(), nullptr);
    EXPECT_FALSE(drag->activeSelf()) << "deactivated at once";
    // The one child is the deactivated drag effect, still under the overlay while it waits for its
    // return.
    ASSERT_EQ(shown().size(), 1u) << "no click effect";
    frames(100);
    EXPECT_EQ(poolLine(kDrag), "parked=1 out=0") << "returned 2 s later";

    click->m_openDrag = false;
    // A stroke of 60 pixels, far over the drag distance. The click template was loaded earlier in
    // this test, so the effect is there without the extra frame the first stroke needed.
    stroke({640, 360}, {700, 360});
    ASSERT_EQ(shown().size(), 1u) << "without drags every touch is a tap";
    EXPECT_EQ(shown()[0]->name(), kClick);
}

// The asset manager starts no load (loader limit 0) until the finger has lifted.
TEST_F(MouseClickTest, ADragEffectArrivingAfterTheLiftGoesBackAtOnce) {
    auto* assets = Framework::OstraAsset::AssetManager::instance();
    assets->setMaxLoader(0);
    touch(K::TouchDown, {640, 360});
    frames(1);
    touch(K::TouchMove, {700, 360});
    frames(1);
    touch(K::TouchUp, {700, 360});
    frames(1);
    EXPECT_FALSE(click->moving());
    assets->setMaxLoader(6);
    // Three frames are 0.06 s, so finding the clone parked below shows that it skipped the 2 s
    // wait of a normal lift.
    frames(3);
    EXPECT_EQ(click->dragGo(), nullptr);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(poolLine(kDrag), "parked=1 out=0");
}

// Under the fixed clock: with (1, 3) the fourth tap calls when taps 2 to 4 lie less than 1 s
// (8 frames) apart; exactly 1 s is outside the window.
TEST_F(RapidTapTest, RapidTapsCallTheListenerAtTheWindowsEdge) {
    int calls = 0;
    LuaHelper::SetLinkerClickListener(1, 3, {1, [&] { ++calls; }});
    // Taps whose lifts lie `framesApart` frames apart.
    auto taps = [&](int count, int framesApart) {
        for (int i = 0; i < count; ++i) {
            // tap() itself takes two frames, so waiting framesApart - 2 before it puts the lifts
            // framesApart frames apart. The value must be at least 2.
            frames(framesApart - 2);
            tap({640, 360});
        }
    };
    taps(3, 2);
    EXPECT_EQ(calls, 0) << "three quick taps are not enough";
    taps(1, 2);
    EXPECT_EQ(calls, 1) << "taps 2 to 4 span 0.5 s";
    EXPECT_TRUE(click->timeList().empty()) << "the count starts over";

    // Three lifts enclose two gaps: 2 * 4 frames * 0.125 s = 1 s, which no longer counts as rapid.
    taps(4, 4);
    EXPECT_EQ(calls, 1) << "taps 2 to 4 span exactly 1 s";
    EXPECT_EQ(click->timeList().size(), 3u) << "at most clickNum entries stay";
    taps(1, 4);
    EXPECT_EQ(calls, 1);
    // The gaps are now 4 and 3 frames: 7 * 0.125 s = 0.875 s, inside the window.
    taps(1, 3);
    EXPECT_EQ(calls, 1 + 1) << "the last three span 0.875 s";
}

TEST_F(MouseClickTest, TheListenerIsCappedAndNeedsAFunction) {
    // Both arguments exceed their limits: the interval of 30 is cut to 10 and the count of 50 to
    // 20.
    click->SetLinkerClickListener(30, 50, {1, [] {}});
    EXPECT_EQ(click->intervalTime(), 10);
    EXPECT_EQ(click->clickNum(), 20);
    click->SetLinkerClickListener(1, 2, {});
    EXPECT_EQ(click->clickNum(), 20) << "no function: nothing changes";
    click->SetLinkerClickListener(1, 0, {1, [] {}});
    tap({640, 360});
    EXPECT_TRUE(click->timeList().empty()) << "0 switches counting off";
}

TEST_F(MouseClickTest, WithoutEffectNamesTapsShowNothingButCount) {
    click->m_clickName.clear();
    click->m_dragName.clear();
    click->SetLinkerClickListener(1, 5, {1, [] {}});
    tap({640, 360});
    stroke({640, 360}, {700, 360});
    frames(3);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(AssetPool::instance()->pool().size(), 0u) << "the pool is not asked";
    EXPECT_EQ(click->timeList().size(), 1u) << "the tap counts, the drag does not";
    EXPECT_TRUE(errors.empty());
}

// A start scene's own overlay: the fields come from the template before the component wakes,
// which copies the canvas root's scale and finds the canvas among its children.
TEST_F(MouseClickTest, ATemplateSetsTheOverlayAndTheGestureComponent) {
    // The fixture's overlay has to go first, so that instance() can name the one made from the
    // template.
    kelp::DestroyImmediate(click->quarl());
    // The distances 20 and 8 and the order 500 differ from the 12, 6 and 30000 seen in the other
    // tests, so a field that was not applied shows up as a failure.
    const char* doc = R"({"name": "Start", "children": [
        {"name": "Root", "id": "root", "components": [{"type": "RectTransform", "id": "rootRect",
            "fields": {"localScale": [0.5, 0.5, 1], "sizeDelta": [640, 360]}}]},
        {"name": "Camera", "components": [{"type": "Transform"}, {"type": "Camera", "id": "camera"}]},
        {"name": "Overlay", "components": [{"type": "RectTransform"},
            {"type": "MouseClick", "fields": {"m_canvasRoot": {"ref": "rootRect"}, "m_camera": {"ref": "camera"},
             "m_clickName": "res/fx/click.prefab", "m_openDrag": false, "m_dragName": "res/fx/drag.prefab",
             "m_dragStartDistance": 20, "m_dragDeltaDistance": 8}}],
         "children": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas",
             "fields": {"sortingOrder": 500}}]}]},
        {"name": "Gestures", "components": [{"type": "Transform"},
            {"type": "GestureProcessorMono", "fields": {"UIObstacle": false, "allowTag": "Map", "forbiddenTag": "Wall"}}]}]})";
    std::string error;
    auto t = kelp::Template::FromJson("start", nlohmann::json::parse(doc), {}, &error);
    ASSERT_TRUE(t) << error;
    kelp::Ref<kelp::Quarl> root = t->Instantiate();
    ASSERT_TRUE(root);
    auto* overlay = root->GetComponentInChildren<MouseClick>();
    ASSERT_EQ(MouseClick::instance(), overlay);
    EXPECT_EQ(overlay->canvasRoot(), root->transform()->Find("Root")->quarl()->rectTransform());
    EXPECT_NE(overlay->camera(), nullptr);
    EXPECT_EQ(overlay->m_clickName, "res/fx/click.prefab");
    EXPECT_EQ(overlay->m_dragName, "res/fx/drag.prefab");
    EXPECT_FALSE(overlay->m_openDrag);
    EXPECT_EQ(overlay->m_dragStartDistance, 20);
    EXPECT_EQ(overlay->m_dragDeltaDistance, 8);
    EXPECT_EQ(overlay->transform()->localScale(), (kelp::Vector3{0.5f, 0.5f, 1})) << "copied from the canvas root";
    ASSERT_NE(overlay->canvas(), nullptr);
    EXPECT_EQ(overlay->canvas()->sortingOrder(), 500);
    auto* ges = root->GetComponentInChildren<GestureProcessorMono>();
    ASSERT_NE(ges, nullptr);
    EXPECT_FALSE(ges->UIObstacle());
    EXPECT_EQ(ges->allowTag(), "Map");
    EXPECT_EQ(ges->forbiddenTag(), "Wall");
}

// 1,000 taps, one every 4 frames: every clone goes back to the pool, and the pool keeps only as
// many as were out at once.
TEST_F(MouseClickTest, AThousandTapsLeakNoClone) {
    for (int i = 0; i < 1000; ++i) {
        tap({640, 360});
        frames(2);
    }
    // The last effect needs its full 2 s to return; 101 frames are 2.02 s.
    frames(101);
    EXPECT_TRUE(shown().empty());
    std::smatch m;
    std::string line = poolLine(kClick);
    ASSERT_TRUE(std::regex_match(line, m, std::regex("parked=(\\d+) out=0"))) << line;
    // A tap every 4 frames is one per 0.08 s, so 2 s hold 25 effects, and one more is allowed for
    // the overlap at the edge.
    EXPECT_LE(std::stoi(m[1]), 26) << "2 s of taps every 4 frames of 0.02 s";
}

} // namespace
