/*
 * Checks the boot component: its creation installs the AppInfo record and starts the services in a
 * fixed order, the first frame starts the rest, and each frame after that ticks the scheduler and
 * the asset manager and updates the FPS overlay. The splash component's timing is tested here too.
 * Tests build a Launch through `boot` and then step frames of 0.1 s unless they set another step,
 * so timings are frame counts. Start order is read from the captured log.
 */
#include "shell/Launch.h"

#include "SceneFixture.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Screen.h"
#include "engine/ui/LogViewer.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/world/SceneRenderer.h"
#include "asset/AssetManager.h"
#include "event/Schedule.h"
#include "pool/PoolManager.h"
#include "shell/Lua.h"
#include "shell/Debugger.h"
#include "shell/Splash.h"

using Framework::App;

namespace {

using LaunchTest = SceneFixture;

// Returns a Launch that is already created. The scope is declared after `q`, so it ends first on
// return and runs the creation step with the record set. A null record is accepted.
Launch* boot(std::shared_ptr<Framework::AppInfo> info) {
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::Create("Boot");
    kelp::Runtime::DeferAwakeScope scope;
    Launch* launch = q->AddComponent<Launch>();
    launch->setData(std::move(info));
    return launch;
}

TEST_F(LaunchTest, CreationInstallsTheRecordAndStartsTheServices) {
    auto info = std::make_shared<Framework::AppInfo>();
    info->setUrl("host:7000");
    info->setLogType(2);
    Launch* launch = boot(info);
    EXPECT_EQ(App::info(), info);
    EXPECT_TRUE(App::abMode());
    EXPECT_TRUE(App::abLua());
    EXPECT_EQ(App::address(), "host:7000");
    // The record's log type reaches the debugger, and at 2 a warning is kept while an info line is
    // filtered out.
    EXPECT_EQ(Framework::Debugger::logType(), 2);
    kelp::Log::Warning("captured");
    kelp::Log::Info("filtered");
    std::string all = Framework::Debugger::GetAllLog();
    EXPECT_NE(all.find("Warning: captured"), std::string::npos);
    EXPECT_EQ(all.find("filtered"), std::string::npos);
    EXPECT_EQ(kelp::Application::sleepTimeout(), -1);
    EXPECT_TRUE(launch->quarl()->dontDestroyOnLoad());
    kelp::Runtime::instance().LoadScene("Game");
    EXPECT_TRUE(kelp::isAlive(launch));
}

// Creation starts the asset manager (six loads at a time), the scheduler and the pools (room
// for 64) in that order; the first frame starts the sprite manager, then the pools, then the
// Lua host.
TEST_F(LaunchTest, StartUpConstantsAndTheOrderOfTheFirstFrame) {
    boot(nullptr);
    EXPECT_EQ(Framework::OstraAsset::AssetManager::instance()->maxLoader(), 6);
    EXPECT_GE(Framework::Pool::PoolManager::instance()->pools().bucket_count(), 64u);
    // Index of the first log line that matches exactly, or -1 when there is none, so smaller means
    // logged earlier.
    auto position = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    };
    int assets = position("单例 AssetManager 实例化"), schedule = position("单例 Schedule 实例化"),
        pools = position("单例 PoolManager 实例化");
    // Only the first index needs this check: a missing scheduler or pool line would be -1 and fail
    // the comparisons that follow.
    ASSERT_GE(assets, 0);
    EXPECT_LT(assets, schedule);
    EXPECT_LT(schedule, pools);
    EXPECT_EQ(position("单例 SpriteManager 实例化"), -1) << "not before the first frame";
    EXPECT_FALSE(Lua::hasInstance());
    frames(1);
    EXPECT_GT(position("单例 SpriteManager 实例化"), pools);
    EXPECT_TRUE(Lua::hasInstance()) << "the host starts on the first frame";
}

TEST_F(LaunchTest, EveryFrameTicksTheSchedulerWithTheScaledDelta) {
    auto& s = Framework::Event::Schedule::instance();
    s.Pause();
    boot(nullptr);  // creation clears the scheduler-wide pause
    EXPECT_TRUE(s.play());
    int runs = 0;
    // Interval 0.5 s, with -1 as the repeat count; the timer is still running after its second
    // call.
    auto timer = s.ScheduleUpdate([&] { ++runs; }, 0.5f, -1);
    frames(14);  // one to join, thirteen of 0.1 s
    EXPECT_NEAR(timer->realTime(), 1.3f, 1e-4f);
    // The scale applies from the next frame's delta on.
    kelp::Time::setTimeScale(0);
    // This frame takes up the new scale. Real time is then at most 1.4 s, short of the third call
    // at 1.5 s, so `runs` stays at 2 from the calls at 0.5 and 1.0.
    frames(1);
    float frozen = timer->realTime();
    frames(5);
    EXPECT_EQ(timer->realTime(), frozen);
    EXPECT_EQ(runs, 2);
}

// The asset manager's tick runs once a frame, from Launch: one waiting handle is called back a
// frame when the manager takes one at a time.
TEST_F(LaunchTest, EveryFrameTicksTheAssetManagerOnce) {
    boot(nullptr);
    frames(1);
    auto* assets = Framework::OstraAsset::AssetManager::instance();
    // With one handle a tick, the number of callbacks equals the number of ticks. Two ticks in a
    // frame would already give 2 after the first one.
    assets->setMaxLoader(1);
    assets->FileAssetLoad("once.txt");  // completes the entry at once
    int calls = 0;
    // The file is already loaded, so these three handles wait only for their turn in the manager
    // and not for any reading.
    for (int i = 0; i < 3; ++i) assets->FileAssetAsyncLoad("once.txt", [&](bool, const auto&) { ++calls; });
    for (int frame = 1; frame <= 3; ++frame) {
        frames(1);
        EXPECT_EQ(calls, frame);
    }
}

TEST_F(LaunchTest, OverlayColourAndLabel) {
    // The colour turns green strictly above 45, so 45.0 is still red. The label cuts the fraction
    // off: 45.5 is green but reads FPS:45.
    struct Case { float fps; bool green; const char* label; } cases[] = {
        {45.0f, false, "FPS:45"}, {45.5f, true, "FPS:45"}, {60.0f, true, "FPS:60"}, {0.0f, false, "FPS:0"},
    };
    for (const auto& c : cases) {
        kelp::Color color = Launch::FpsColor(c.fps);
        EXPECT_EQ(color.g > 0.5f, c.green) << c.fps;
        EXPECT_EQ(color.r > 0.5f, !c.green) << c.fps;
        EXPECT_EQ(Launch::FpsLabel(c.fps), c.label);
    }
    // A step of 0.125 s makes exactly 8 frames a second, which gives a whole number for the label
    // and a rate low enough for red text.
    kelp::Time::setFixedStepMode(0.125);
    Launch* launch = boot(nullptr);
    frames(2);
    EXPECT_FALSE(launch->overlay().visible);
    App::setShowGUI(true);
    // Eight frames make one full second, enough for the rate to be measured and shown.
    frames(8);
    EXPECT_TRUE(launch->overlay().visible);
    EXPECT_EQ(launch->fontStyle().fontSize, 36);
    EXPECT_EQ(launch->overlay().buttonSize, 160);
    EXPECT_EQ(launch->overlay().label, "FPS:8");  // fixed step of 0.125 s
    EXPECT_GT(launch->fontStyle().textColor.r, 0.5f);
}

// The overlay is drawn in the top-left corner (y up: near the top of the 720-pixel screen) and
// its LOG button opens the log viewer.
TEST_F(LaunchTest, TheOverlayIsDrawnAndItsLogButtonOpensTheViewer) {
    // An opaque black background lets a single pixel tell whether the overlay was drawn there.
    kelp::SceneRenderer::instance().clearColor = {0, 0, 0, 255};
    kelp::SceneRenderer::instance().Attach(kelp::makeRef<kelp::RenderTarget>(kelp::Screen::width(), kelp::Screen::height()));
    // Touches reach the button through the event system, so it has to exist before the press is
    // pushed.
    kelp::Quarl::Create("EventSystem")->AddComponent<kelp::EventSystem>();
    Launch* launch = boot(nullptr);
    frames(2);
    EXPECT_FALSE(launch->view().root()) << "nothing is made while showGUI is off";
    App::setShowGUI(true);
    frames(3);
    ASSERT_TRUE(launch->view().root());
    EXPECT_TRUE(launch->view().root()->activeSelf());
    auto* target = kelp::SceneRenderer::instance().target();
    // The target stores its rows from the top, while the test counts y upwards, so the row is
    // flipped.
    auto pixel = [&](int x, int yUp) { return target->pixel(x, target->height() - 1 - yUp); };
    int top = kelp::Screen::height() - 1;
    EXPECT_NE(pixel(20, top - 20), (kelp::Color32{0, 0, 0, 255})) << "the button's corner";
    EXPECT_EQ(pixel(20, 20), (kelp::Color32{0, 0, 0, 255})) << "the bottom-left stays empty";
    auto* label = launch->view().root()->transform()->Find("FPS")->quarl()->GetComponent<kelp::Text>();
    EXPECT_EQ(label->text(), launch->overlay().label);

    EXPECT_FALSE(kelp::LogViewer::instance()->visible());
    // The point lies 90 pixels in from the left and the top, inside the 160-pixel button. Press
    // and release go into separate frames, as a click needs both on the same button.
    kelp::Input::Push(kelp::InputEvent::Touch(kelp::InputEvent::Kind::TouchDown, 0, {90, static_cast<float>(top - 90)}));
    frames(1);
    kelp::Input::Push(kelp::InputEvent::Touch(kelp::InputEvent::Kind::TouchUp, 0, {90, static_cast<float>(top - 90)}));
    frames(2);
    EXPECT_TRUE(kelp::LogViewer::instance()->visible());

    App::setShowGUI(false);
    frames(1);
    // Switching the option off hides the view's objects but keeps them, so the root still exists.
    EXPECT_FALSE(launch->view().root()->activeSelf());
}

TEST_F(LaunchTest, SplashShowsItsTargetAndRemovesItself) {
    kelp::Ref<kelp::Quarl> target = kelp::Quarl::Create("Picture");
    // The picture starts hidden, so the check after the scope shows that the splash's creation
    // switched it on.
    target->SetActive(false);
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::Create("Splash");
    {
        kelp::Runtime::DeferAwakeScope scope;
        auto* splash = q->AddComponent<Framework::Splash>();
        splash->setTarget(target);
        EXPECT_FLOAT_EQ(splash->delay(), 1.0f);
    }
    EXPECT_TRUE(target->activeSelf());
    // 0.9 s in, still inside the default delay of 1 s; three more frames bring it to 1.2 s, past
    // the removal.
    frames(9);
    EXPECT_TRUE(q->alive());
    frames(3);
    EXPECT_FALSE(q->alive());

    // With a long delay the clean-up task removes the object after 8 s.
    kelp::Ref<kelp::Quarl> slow = kelp::Quarl::Create("SlowSplash");
    {
        kelp::Runtime::DeferAwakeScope scope;
        slow->AddComponent<Framework::Splash>()->setDelay(30);
    }
    // 7.5 s is before the 8 s limit and ten more frames reach 8.5 s. The 30 s delay is far off, so
    // only the clean-up task can have removed the object.
    frames(75);
    EXPECT_TRUE(slow->alive());
    frames(10);
    EXPECT_FALSE(slow->alive());
}

} // namespace
