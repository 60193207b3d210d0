// Gestures: the touch phases turned into single-touch and two-finger events, the obstacle gate
// and the component's obstacle table.
#include "GestureFixture.h"

#include "engine/render/scene/Camera.h"
#include "input/GestureProcessor.h"

namespace {

TEST_F(GestureTest, OneFingerBeginsMovesAndEnds) {
    touch(K::TouchDown, 0, kOff);
    EXPECT_EQ(frame(), "B(100,100) ");
    EXPECT_EQ(frame(), "") << "a stationary finger raises nothing";
    touch(K::TouchMove, 0, {110, 100});
    EXPECT_EQ(frame(), "M(110,100) ");
    touch(K::TouchUp, 0, {120, 100});
    EXPECT_EQ(frame(), "E(120,100) ");
    EXPECT_EQ(frame(), "");
    touch(K::TouchDown, 0, kOff);
    frame();
    touch(K::TouchCancel, 0, kOff);
    EXPECT_EQ(frame(), "E(100,100) ") << "a canceled touch ends too";
}

// The distance normalises x by the main camera's pixel width and y by its height.
TEST_F(GestureTest, TwoFingersLandTogetherAndMeasureInScreenFractions) {
    auto camera = kelp::Quarl::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<kelp::Camera>()->setRect({0, 0, 0.5f, 1});   // 640x720 pixels
    touch(K::TouchDown, 0, {340, 360});
    touch(K::TouchDown, 1, {640, 720});
    EXPECT_EQ(frame(), "DB(490,540,0.685) ");   // |(300/640, 360/720)| = |(0.469, 0.5)|
    touch(K::TouchMove, 1, {660, 360});
    EXPECT_EQ(frame(), "DM(500,360,0.500) ");
    EXPECT_EQ(frame(), "") << "both stationary";
    kelp::DestroyImmediate(camera.get());
    touch(K::TouchMove, 0, {20, 360});
    EXPECT_EQ(frame(), "DM(340,360,0.500) ") << "without a main camera, the screen's size";
    touch(K::TouchUp, 0, {20, 360});
    EXPECT_EQ(frame(), "DE(660,360,0.000) ") << "t0 lifted: at t1's position, distance 0";
    touch(K::TouchMove, 1, {700, 360});
    EXPECT_EQ(frame(), "M(700,360) ") << "t1 goes on alone as a single touch";
    touch(K::TouchUp, 1, {700, 360});
    EXPECT_EQ(frame(), "") << "its end is dropped: no single-touch begin was delivered";
}

TEST_F(GestureTest, ASecondFingerTakesOverWithoutASingleEnd) {
    touch(K::TouchDown, 0, kOff);
    EXPECT_EQ(frame(), "B(100,100) ");
    touch(K::TouchDown, 1, {300, 100});
    EXPECT_EQ(frame(), "DB(200,100,0.156) ");
    touch(K::TouchUp, 1, {300, 100});
    EXPECT_EQ(frame(), "DE(100,100,0.000) ") << "t1 lifted: at t0's position";
    touch(K::TouchUp, 0, kOff);
    EXPECT_EQ(frame(), "E(100,100) ") << "the begin delivered earlier pairs with this end";
}

TEST_F(GestureTest, ThreeFingersRaiseNothing) {
    touch(K::TouchDown, 0, kOff);
    touch(K::TouchDown, 1, {200, 100});
    touch(K::TouchDown, 2, {300, 100});
    EXPECT_EQ(frame(), "");
    touch(K::TouchMove, 0, {120, 100});
    touch(K::TouchMove, 2, {320, 100});
    EXPECT_EQ(frame(), "");
    touch(K::TouchUp, 0, kOff);
    touch(K::TouchUp, 1, kOff);
    touch(K::TouchUp, 2, kOff);
    EXPECT_EQ(frame(), "");
}

// A first finger on UI: the gesture is ignored until every finger lifts; the lift frame is
// processed, so its end is raised (and the component drops a single end without a begin).
TEST_F(GestureTest, AGestureStartingOnUIIsIgnoredUntilEveryFingerLifts) {
    touch(K::TouchDown, 0, kOnButton);
    EXPECT_EQ(frame(), "");
    EXPECT_TRUE(mono->gestureProcessor().obstacleTouched());
    touch(K::TouchMove, 0, {660, 360});
    EXPECT_EQ(frame(), "");
    int ends = 0;
    mono->gestureProcessor().onSingleTouchEnd.AddListener({1, [&](kelp::Vector2) { ++ends; }});
    touch(K::TouchUp, 0, {660, 360});
    EXPECT_EQ(frame(), "") << "the component drops the end";
    EXPECT_EQ(ends, 1) << "the processor raised it";
    EXPECT_FALSE(mono->gestureProcessor().obstacleTouched());

    // A second finger, even off UI, joins the ignored gesture; the lift frame ends it.
    touch(K::TouchDown, 0, kOnButton);
    frame();
    touch(K::TouchDown, 1, kOff);
    EXPECT_EQ(frame(), "");
    touch(K::TouchMove, 1, {120, 100});
    EXPECT_EQ(frame(), "");
    touch(K::TouchUp, 0, kOnButton);
    touch(K::TouchUp, 1, {120, 100});
    EXPECT_EQ(frame(), "DE(120,100,0.000) ");

    // A second finger landing on UI is not tested.
    touch(K::TouchDown, 0, kOff);
    EXPECT_EQ(frame(), "B(100,100) ");
    touch(K::TouchDown, 1, kOnButton);
    EXPECT_EQ(frame(), "DB(370,230,0.555) ");
}

TEST_F(GestureTest, WithoutUIObstacleTouchesOnUIDriveGestures) {
    mono->setUIObstacle(false);
    touch(K::TouchDown, 0, kOnButton);
    EXPECT_EQ(frame(), "B(640,360) ");
    touch(K::TouchUp, 0, kOnButton);
    EXPECT_EQ(frame(), "E(640,360) ");
}

// Every row of the component's table, with "selected" the event system's selection.
TEST_F(GestureTest, IsObstacleUIFollowsTheTagTable) {
    struct Case {
        const char* allow;
        const char* forbidden;
        const char* selectedTag;   // none: nothing selected
        bool uiObstacle;
        bool obstacle;
    };
    const Case cases[] = {
        {"", "", nullptr, true, true},      {"", "", "Any", false, false},   // the processor's UIObstacle
        {"", "Bad", nullptr, true, false},  {"", "Bad", "Bad", true, true},   {"", "Bad", "Good", true, false},
        {"Good", "", nullptr, true, true},  {"Good", "Bad", nullptr, true, true},
        {"Good", "", "Good", true, false},  {"Good", "Bad", "Bad", true, true}, {"Good", "", "Other", true, true},
    };
    auto selected = kelp::Quarl::Create("Selected");
    for (const Case& c : cases) {
        mono->setAllowTag(c.allow);
        mono->setForbiddenTag(c.forbidden);
        mono->setUIObstacle(c.uiObstacle);
        if (c.selectedTag) selected->setTag(c.selectedTag);
        kelp::EventSystem::current()->SetSelectedObject(c.selectedTag ? selected.get() : nullptr);
        EXPECT_EQ(mono->IsObstacleUI(), c.obstacle)
            << "allow '" << c.allow << "' forbidden '" << c.forbidden << "' selected " << (c.selectedTag ? c.selectedTag : "none");
        EXPECT_EQ(mono->currentSelectedQuarl(), c.selectedTag ? selected.get() : nullptr);
    }
}

// The event system steps before the behaviours, so the press on the button has selected it when
// the component (made first) tests its tag in the same frame.
TEST_F(GestureTest, TheObstacleTestSeesThisFramesSelection) {
    mono->setAllowTag("Btn");
    touch(K::TouchDown, 0, kOnButton);
    EXPECT_EQ(frame(), "B(640,360) ") << "the selected button bears the allowed tag";
    touch(K::TouchUp, 0, kOnButton);
    frame();
    button->setTag("Other");
    touch(K::TouchDown, 0, kOnButton);
    EXPECT_EQ(frame(), "") << "another tag blocks";
    touch(K::TouchUp, 0, kOnButton);
    frame();
    mono->setAllowTag("");
    mono->setForbiddenTag("Other");
    touch(K::TouchDown, 0, kOnButton);
    EXPECT_EQ(frame(), "") << "the forbidden tag blocks";
}

TEST_F(GestureTest, AddingAListenerReplacesTheLastOne) {
    std::string other;
    mono->AddSingleTouchBeginListener({7, [&](kelp::Vector2) { other += "second "; }});
    int updates = 0, lates = 0;
    mono->AddUpdateListener({1, [&] { ++updates; }});
    mono->AddUpdateListener({2, [&] { updates += 10; }});
    mono->AddLateUpdateListener({1, [&] { ++lates; }});
    touch(K::TouchDown, 0, kOff);
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(other, "second ");
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(lates, 1);
}

} // namespace
