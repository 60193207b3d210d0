/*
 * Drives the UI event system with scripted input and compares what handlers received, in order,
 * with an expected list. The fixture supplies canvas, event system and helpers that place images
 * by their offset from the canvas centre, which lies at (640, 360) on a 1280x720 screen with y
 * growing upwards. Tests build a few rectangles, run a frame, then play a JSON timeline; recorder
 * components write lines such as Front.down to eventLog(). Some tests ask the raycaster, the
 * selection or the timeline's target lookup directly.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "../support/UIFixture.h"
#include "engine/core/Log.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LayerMask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/UIRaycaster.h"

using namespace kelp;

namespace {

using Log_ = std::vector<std::string>;

class EventSystemTest : public UIEventTest {
protected:
    void SetUp() override {
        UIEventTest::SetUp();
        // The tests compare the whole log, so a line left over from before would make them fail.
        eventLog().clear();
    }
    // Asks the raycaster directly, without input or handlers, and returns the names of the objects
    // hit at p, front to back. An empty list means the point hits nothing.
    std::vector<std::string> hitsAt(Vector2 p) {
        PointerEvent e(system);
        e.position = p;
        std::vector<RaycastResult> results;
        system->RaycastAll(e, results);
        std::vector<std::string> names;
        for (auto& r : results) names.push_back(r.gameObject->name());
        return names;
    }
};

} // namespace

// Back covers x 540 to 740 and Front 590 to 790. At 700 both are hit and Front, the later sibling,
// comes first and takes every event; at 560 only Back is under the finger.
TEST_F(EventSystemTest, FrontMostGraphicTakesTheTap) {
    auto back = image("Back", canvasObject->transform(), {0, 0}, {200, 200});
    auto front = image("Front", canvasObject->transform(), {50, 0}, {200, 200});
    back->AddComponent<Recorder>();
    front->AddComponent<Recorder>();
    frames(1);
    EXPECT_EQ(hitsAt({700, 360}), (Log_{"Front", "Back"}));
    play(R"([{"frame": 0, "type": "tap", "at": [700, 360]}])");
    EXPECT_EQ(eventLog(), (Log_{"Front.enter", "Front.down", "Front.up", "Front.click1", "Front.exit"}));
    eventLog().clear();
    // Left of the front one only the back one is hit.
    play(R"([{"frame": 0, "type": "tap", "at": [560, 360]}])");
    EXPECT_EQ(eventLog(), (Log_{"Back.enter", "Back.down", "Back.up", "Back.click1", "Back.exit"}));
}

TEST_F(EventSystemTest, SortingOrderBeatsHierarchyAndLayerOrder) {
    auto low = image("Low", canvasObject->transform(), {0, 0}, {100, 100});
    auto raised = Quarl::CreateUI("Raised", canvasObject->transform());
    raised->rectTransform()->setAnchorMin({0, 0});
    raised->rectTransform()->setAnchorMax({1, 1});
    raised->rectTransform()->setSizeDelta({0, 0});
    Canvas* nested = raised->AddComponent<Canvas>();
    // With this the nested canvas sorts by its own order: 5 puts High ahead of Later, whose canvas
    // has 1.
    nested->setOverrideSorting(true);
    nested->setSortingOrder(5);
    image("High", raised->transform(), {0, 0}, {100, 100});
    // Drawn last, but on a canvas with a lower order.
    auto lateCanvas = Quarl::CreateUI("Late");
    lateCanvas->AddComponent<Canvas>()->setSortingOrder(1);
    image("Later", lateCanvas->transform(), {0, 0}, {100, 100});
    frames(1);
    EXPECT_EQ(hitsAt({640, 360}), (Log_{"High", "Later", "Low"}));
    // No frame runs after this change, so the raycast has to use the current order: Later (1) now
    // beats High (0), while High still precedes Low.
    nested->setSortingOrder(0);
    EXPECT_EQ(hitsAt({640, 360}), (Log_{"Later", "High", "Low"}));
}

TEST_F(EventSystemTest, RaycastSkipsWhatCannotBeHit) {
    auto base = image("Base", canvasObject->transform(), {0, 0}, {400, 400});
    auto off = image("NoTarget", canvasObject->transform(), {0, 0}, {100, 100});
    // NoTarget, Hidden and Inactive all cover (640, 360), so each would show up in the list there
    // if its own exclusion failed.
    off->GetComponent<Image>()->setRaycastTarget(false);
    auto hidden = image("Hidden", canvasObject->transform(), {0, 0}, {100, 100});
    hidden->setLayer(LayerMask::kHidden);
    auto inactive = image("Inactive", canvasObject->transform(), {0, 0}, {100, 100});
    inactive->SetActive(false);
    auto mask = rect("Mask", canvasObject->transform(), {0, 0}, {100, 100});
    mask->AddComponent<RectMask>();
    // Centred 100 to the right of the mask, Clipped spans x 640 to 840 while the mask ends at 690.
    // The point at 640 hits it right on its left edge; the one at 760 falls through to Base.
    image("Clipped", mask->transform(), {100, 0}, {200, 100});
    frames(1);
    EXPECT_EQ(hitsAt({640, 360}), (Log_{"Clipped", "Base"}));
    EXPECT_EQ(hitsAt({760, 360}), (Log_{"Base"}));   // the clipped part of Clipped
    EXPECT_EQ(hitsAt({100, 100}), (Log_{}));
    // A disabled raycaster turns its canvas off for events; a disabled canvas too.
    auto* raycaster = canvasObject->AddComponent<UIRaycaster>();
    raycaster->setEnabled(false);
    EXPECT_EQ(hitsAt({640, 360}), (Log_{}));
    // Turned on again first, so that the next empty result comes from the disabled canvas alone.
    raycaster->setEnabled(true);
    canvas->setEnabled(false);
    EXPECT_EQ(hitsAt({640, 360}), (Log_{}));
}

// Both images cover x 540 to 740 and the filter divides them at 640: the tap at 600 passes through
// Front to Back, the one at 680 stays on Front.
TEST_F(EventSystemTest, RaycastFiltersLetTheTapThrough) {
    auto back = image("Back", canvasObject->transform(), {0, 0}, {200, 200});
    back->AddComponent<Recorder>();
    auto holder = rect("Holder", canvasObject->transform(), {0, 0}, {200, 200});
    auto front = image("Front", holder->transform(), {0, 0}, {200, 200});
    front->AddComponent<Recorder>();
    // The filter sits on the parent: it still decides for the child graphic.
    holder->AddComponent<HalfFilter>()->split = 640;
    frames(1);
    play(R"([{"frame": 0, "type": "tap", "at": [600, 360]},
             {"frame": 3, "type": "tap", "at": [680, 360]}])");
    EXPECT_EQ(eventLog(), (Log_{"Back.enter", "Back.down", "Back.up", "Back.click1", "Back.exit",
                                "Front.enter", "Front.down", "Front.up", "Front.click1", "Front.exit"}));
}

TEST_F(EventSystemTest, ClicksBubbleToTheNearestHandlingParent) {
    auto button = image("Button", canvasObject->transform(), {0, 0}, {200, 100});
    button->AddComponent<Recorder>();
    image("Label", button->transform(), {0, 0}, {100, 50});
    frames(1);
    play(R"([{"frame": 0, "type": "tap", "at": [640, 360]}])");
    EXPECT_EQ(eventLog(), (Log_{"Button.enter", "Button.down", "Button.up", "Button.click1", "Button.exit"}));
    // With a handler of its own, the child takes the click and the parent only sees enter/exit.
    eventLog().clear();
    // Child 0 is Label. Once it records too, enter and exit reach both objects, child first, while
    // down, up and click stop at the nearest one that handles them.
    button->transform()->GetChild(0)->quarl()->AddComponent<Recorder>();
    play(R"([{"frame": 0, "type": "tap", "at": [640, 360]}])");
    EXPECT_EQ(eventLog(), (Log_{"Label.enter", "Button.enter", "Label.down", "Label.up", "Label.click1",
                                "Label.exit", "Button.exit"}));
}

// A spans x 390 to 490 and B 790 to 890. The press starts on A and ends over B, so A still gets
// its up but neither gets a click. Ended names no position; the touch lifts where it last moved
// to.
TEST_F(EventSystemTest, ReleasingElsewhereDoesNotClick) {
    auto a = image("A", canvasObject->transform(), {-200, 0}, {100, 100});
    auto b = image("B", canvasObject->transform(), {200, 0}, {100, 100});
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    frames(1);
    play(R"([{"frame": 0, "type": "touch", "phase": "Began", "at": [440, 360]},
             {"frame": 2, "type": "touch", "phase": "Moved", "at": [840, 360]},
             {"frame": 3, "type": "touch", "phase": "Ended"}])");
    EXPECT_EQ(eventLog(), (Log_{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));
}

TEST_F(EventSystemTest, DragSequenceAndDrop) {
    auto source = image("Source", canvasObject->transform(), {-200, 0}, {100, 100});
    auto* drag = source->AddComponent<DragRecorder>();
    auto target = image("Target", canvasObject->transform(), {200, 0}, {100, 100});
    target->AddComponent<DragRecorder>();
    frames(1);
    play(R"([{"frame": 0, "type": "drag", "from": "Canvas/Source", "to": "Canvas/Target", "frames": 8}])");
    // Source handles both down and drag, so it keeps the press until the release.
    EXPECT_EQ(eventLog(), (Log_{"Source.enter", "Source.down", "Source.initdrag", "Source.begindrag", "Source.exit",
                                "Target.enter", "Source.up", "Target.drop", "Source.enddrag", "Target.exit"}));
    // From 440 to 840 in 8 frames is 50 pixels a step. The first step both begins the drag and
    // counts as one, which makes 8.
    EXPECT_EQ(drag->drags, 8);
    EXPECT_EQ(drag->last, Vector2(840, 360));
}

TEST_F(EventSystemTest, SmallMovesStayUnderTheDragThreshold) {
    auto source = image("Source", canvasObject->transform(), {0, 0}, {100, 100});
    auto* drag = source->AddComponent<DragRecorder>();
    frames(1);
    play(R"([{"frame": 0, "type": "drag", "from": [640, 360], "by": [9, 0], "frames": 3}])");
    EXPECT_EQ(drag->drags, 0);
    EXPECT_EQ(eventLog().back(), "Source.exit");
    EXPECT_NE(std::find(eventLog().begin(), eventLog().end(), "Source.click1"), eventLog().end());
    eventLog().clear();
    // The steps reach 3, 6 and 9 pixels, all under the default threshold. With 5, the moves to 6
    // and 9 are drags. The pointer stays inside Source (590 to 690), so the click is lost to the
    // drag and not to leaving the object.
    system->setPixelDragThreshold(5);
    play(R"([{"frame": 0, "type": "drag", "from": [640, 360], "by": [9, 0], "frames": 3}])");
    EXPECT_EQ(drag->drags, 2);   // the move to 6 pixels begins the drag
    EXPECT_EQ(std::find(eventLog().begin(), eventLog().end(), "Source.click1"), eventLog().end());
}

TEST_F(EventSystemTest, QuickTapsOnOneObjectCountClicks) {
    auto b = image("B", canvasObject->transform(), {0, 0}, {100, 100});
    b->AddComponent<Recorder>();
    frames(1);
    // 0.02 s a frame: taps 3 frames apart are in a series, 30 frames apart are not.
    play(R"([{"frame": 0, "type": "tap", "at": [640, 360]},
             {"frame": 3, "type": "tap", "at": [640, 360]},
             {"frame": 6, "type": "tap", "at": [640, 360]},
             {"frame": 40, "type": "tap", "at": [640, 360]}])");
    // Only the click lines matter here; their digit is the click count. The first three taps start
    // 0.06 s apart. The fourth starts 34 frames, or 0.68 s, after the third, so the count begins
    // again at 1.
    std::vector<std::string> clicks;
    for (auto& e : eventLog())
        if (e.find("click") != std::string::npos) clicks.push_back(e);
    EXPECT_EQ(clicks, (Log_{"B.click1", "B.click2", "B.click3", "B.click1"}));
}

TEST_F(EventSystemTest, PointerOverUIByFinger) {
    image("Panel", canvasObject->transform(), {0, 0}, {100, 100});
    frames(1);
    Input::Push(InputEvent::Touch(InputEvent::Kind::TouchDown, 0, {640, 360}));
    Input::Push(InputEvent::Touch(InputEvent::Kind::TouchDown, 2, {10, 10}));
    frames(1);
    EXPECT_TRUE(system->IsPointerOverObject(0));
    EXPECT_FALSE(system->IsPointerOverObject(2));
    // An id without a touch gives false, and the call without an id does not pick up finger 0.
    EXPECT_FALSE(system->IsPointerOverObject(7));
    EXPECT_FALSE(system->IsPointerOverObject());
    // Asked before the event system ran this frame: raycast on the spot.
    Input::Push(InputEvent::Touch(InputEvent::Kind::TouchMove, 2, {650, 350}));
    // Takes in the pushed move without running a frame, which would let the event system process
    // it first. (650, 350) lies on the panel.
    Input::Update();
    EXPECT_TRUE(system->IsPointerOverObject(2));
}

TEST_F(EventSystemTest, EventTriggerRunsEntriesOfTheKind) {
    auto b = image("B", canvasObject->transform(), {0, 0}, {100, 100});
    auto* trigger = b->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // The callback's first argument is a number made of the address of seen plus the text length.
    // The two click entries differ (+5 and +11); down and drag share +4 but are added under
    // different kinds.
    auto note = [&](std::string what) {
        return EventTrigger::TriggerEvent::CallbackType(reinterpret_cast<uintptr_t>(&seen) + what.size(),
                                                        [&seen, what](EventData&) { seen.push_back(what); });
    };
    trigger->Add(EventTriggerType::PointerClick, note("click"));
    trigger->Add(EventTriggerType::PointerDown, note("down"));
    trigger->Add(EventTriggerType::PointerClick, note("click again"));
    trigger->Add(EventTriggerType::Drag, note("drag"));
    frames(1);
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/B"}])");
    // down comes first although it was added after click: between kinds the gesture sets the
    // order, and within one kind the order of adding. A tap does not drag, so that entry stays
    // silent.
    EXPECT_EQ(seen, (Log_{"down", "click", "click again"}));
    seen.clear();
    trigger->RemoveAll(EventTriggerType::PointerClick);
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/B"}])");
    EXPECT_EQ(seen, (Log_{"down"}));
}

TEST_F(EventSystemTest, HandlerErrorsAreLoggedAndOthersStillRun) {
    // Sits on the same object as a recorder. The exception has to be caught around the single
    // handler: it costs one logged error, and B.click1 still arrives.
    struct Throws : Behaviour, IPointerClickHandler {
        void OnPointerClick(PointerEvent&) override { throw std::runtime_error("boom"); }
    };
    auto b = image("B", canvasObject->transform(), {0, 0}, {100, 100});
    b->AddComponent(Ref<Component>(new Throws()));
    b->AddComponent<Recorder>();
    frames(1);
    int64_t errors = kelp::Log::ErrorCount();
    play(R"([{"frame": 0, "type": "tap", "at": [640, 360]}])");
    EXPECT_EQ(kelp::Log::ErrorCount(), errors + 1);
    EXPECT_NE(std::find(eventLog().begin(), eventLog().end(), "B.click1"), eventLog().end());
}

TEST_F(EventSystemTest, SelectionMovesWithDeselectFirst) {
    struct Selectee : Recorder, ISelectHandler, IDeselectHandler {
        void OnSelect(EventData&) override { note("select"); }
        void OnDeselect(EventData&) override { note("deselect"); }
    };
    auto a = image("A", canvasObject->transform(), {-200, 0}, {100, 100});
    auto b = image("B", canvasObject->transform(), {200, 0}, {100, 100});
    a->AddComponent(Ref<Component>(new Selectee()));
    b->AddComponent(Ref<Component>(new Selectee()));
    // Selected straight through the system, without a pointer. A has to hear its deselect before B
    // hears its select.
    system->SetSelectedObject(a.get());
    system->SetSelectedObject(b.get());
    EXPECT_EQ(eventLog(), (Log_{"A.select", "A.deselect", "B.select"}));
    eventLog().clear();
    // A press on something that cannot be selected clears the selection.
    image("Plain", canvasObject->transform(), {0, 200}, {100, 100});
    frames(1);
    // Plain is centred at y 360 + 200 = 560 and has no recorder, so the one line comes from the
    // object losing the selection.
    play(R"([{"frame": 0, "type": "tap", "at": [640, 560]}])");
    EXPECT_EQ(eventLog(), (Log_{"B.deselect"}));
    EXPECT_EQ(system->currentSelectedObject(), nullptr);
}

TEST_F(EventSystemTest, TimelineTargetsAreScreenCentresThroughTheCanvasCamera) {
    // The expected centre is (640 + 100, 360 - 60) = (740, 300).
    image("Overlay", canvasObject->transform(), {100, -60}, {40, 40});
    auto camObject = Quarl::Create("UICamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->setOrthographic(true);
    camera->depth = 1;
    auto camCanvasObject = Quarl::CreateUI("CameraCanvas");
    auto* camCanvas = camCanvasObject->AddComponent<Canvas>();
    // Points of this canvas reach the screen through the camera, so the computed centres are
    // compared within 0.01 and not for equality.
    camCanvas->setRenderMode(RenderMode::ScreenSpaceCamera);
    camCanvas->setWorldCamera(camera);
    auto button = image("Button", camCanvasObject->transform(), {-200, 100}, {80, 40});
    button->AddComponent<Recorder>();
    frames(1);
    struct Case { const char* path; Vector2 center; };
    for (Case c : {Case{"Canvas/Overlay", {740, 300}}, Case{"CameraCanvas/Button", {440, 460}}}) {
        Vector2 at;
        std::string error;
        ASSERT_TRUE(Input::ScreenCenterOf(c.path, at, error)) << error;
        EXPECT_NEAR(at.x, c.center.x, 0.01) << c.path;
        EXPECT_NEAR(at.y, c.center.y, 0.01) << c.path;
    }
    play(R"([{"frame": 0, "type": "tap", "at": "CameraCanvas/Button"}])");
    EXPECT_EQ(eventLog(), (Log_{"Button.enter", "Button.down", "Button.up", "Button.click1", "Button.exit"}));
    Vector2 at;
    std::string error;
    // UICamera was made without a rectangle, so the lookup returns false and puts the reason into
    // error.
    EXPECT_FALSE(Input::ScreenCenterOf("UICamera", at, error));
    EXPECT_EQ(error, "\"UICamera\" has no rectangle");
}

TEST_F(EventSystemTest, TimelineTapsThatCanHitNothingAreWarnedWithPathAndPoint) {
    image("Away", canvasObject->transform(), {800, 0}, {40, 40});
    auto clip = image("Clip", canvasObject->transform(), {0, 0}, {100, 100});
    clip->AddComponent<RectMask>();
    // Clip shows y 310 to 410 and Row sits at 560: on the screen, but cut away by the mask. Inside
    // is visible and must cause no warning.
    image("Row", clip->transform(), {0, 200}, {40, 40});
    image("Inside", clip->transform(), {0, 0}, {40, 40});
    frames(1);
    std::vector<std::string> warnings;
    int id = kelp::Log::AddThreadedCallback([&](const std::string& m, const std::string&, LogType type) {
        if (type == LogType::Warning) warnings.push_back(m);
    });
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Away"},
             {"frame": 1, "type": "tap", "at": "Canvas/Clip/Row"},
             {"frame": 2, "type": "tap", "at": "Canvas/Clip/Inside"}])", 4);
    // The callback writes to the local warnings, so it has to be gone before this function
    // returns.
    kelp::Log::RemoveThreadedCallback(id);
    EXPECT_EQ(warnings, (Log_{"Input timeline: frame 0: \"Canvas/Away\" is at (1440, 360), outside the screen (1280x720): the touch hits nothing",
                              "Input timeline: frame 1: \"Canvas/Clip/Row\" is at (640, 560), outside the mask of \"Canvas/Clip\": the touch hits nothing there"}));
}

// A handler that switches the event system off or destroys it (a dialog blocking input) ends the
// step cleanly, for every pointer kind a tap raises.
TEST_F(EventSystemTest, AHandlerMayDisableOrDestroyTheSystem) {
    auto b = image("B", canvasObject->transform(), {0, 0}, {100, 100});
    auto* trigger = b->AddComponent<EventTrigger>();
    const EventTriggerType kinds[] = {EventTriggerType::PointerEnter, EventTriggerType::PointerDown,
                                      EventTriggerType::PointerUp, EventTriggerType::PointerClick,
                                      EventTriggerType::PointerExit};
    // The fixture's own system goes first, so that it cannot handle the taps in place of the one
    // made in each round. The pointer is cleared because its object is gone.
    DestroyImmediate(system->quarl());
    system = nullptr;
    for (bool destroy : {false, true})
        for (EventTriggerType kind : kinds) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (destroy ? " destroy" : " disable"));
            EventSystem* current = Quarl::Create("Events")->AddComponent<EventSystem>();
            // Holds on to the object after a handler has destroyed it, so that the
            // DestroyImmediate at the end of the round still gets a valid pointer.
            Ref<Quarl> holder(current->quarl());
            int calls = 0;
            trigger->RemoveAll(kind);
            // calls is captured by reference and lives for one round only, so this entry has to be
            // removed from the trigger before the round ends.
            trigger->Add(kind, EventTrigger::TriggerEvent::CallbackType(1, [&, current, destroy](EventData&) {
                ++calls;
                if (destroy) DestroyImmediate(current->quarl());
                else current->setEnabled(false);
            }));
            frames(1);
            play(R"([{"frame": 0, "type": "tap", "at": "Canvas/B"}])");
            EXPECT_EQ(calls, 1);
            // Compares addresses only: in the destroy rounds the component must not be read any
            // more.
            EXPECT_NE(EventSystem::current(), current);
            trigger->RemoveAll(kind);
            DestroyImmediate(holder.get());
        }
}
