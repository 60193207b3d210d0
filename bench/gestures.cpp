// Gesture processing on frames where fingers only move: GestureProcessor::Update with two fingers
// (two-finger moving, midpoint and normalised distance) and with one, each forwarded by a
// GestureProcessorMono to a listener, on a screen with a main camera and a UI camera among 8
// cameras. Time per frame and heap allocations per frame (the target is zero, and under 5 µs).
// And a tap through the touch feedback: the allocations of a whole tap (down frame and up frame,
// less two idle frames), with the click effect already pooled; without the overlay (argument 0)
// the same tap shows what input and the event system allocate on their own.
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/events/EventSystem.h"
#include "input/GestureProcessorMono.h"
#include "input/MouseClick.h"
#include "pool/AssetPool.h"
#include "support/AllocationCounter.h"
#include "support/ShellFolders.h"
#include "tools/pack/ZipWriter.h"
#include "ui/UIManager.h"

using namespace kelp;
using K = InputEvent::Kind;

namespace {

void push(K kind, int finger, Vector2 at) { Input::Push(InputEvent::Touch(kind, finger, at)); }

void BM_GesturesFingersMoving(benchmark::State& state) {
    const int fingers = static_cast<int>(state.range(0));
    bench::ShellFolders folders("gestures");
    Time::setFixedStepMode(1.0 / 60);
    Screen::SetResolution(1280, 720);
    Framework::UI::UIManager::CreateDefaultRoot(1280, 720);
    for (int i = 0; i < 7; ++i) Quarl::Create("Camera" + std::to_string(i))->AddComponent<Camera>();
    auto main = Quarl::Create("Main Camera");
    main->setTag("MainCamera");
    main->AddComponent<Camera>();
    auto* mono = Quarl::Create("Gestures")->AddComponent<GestureProcessorMono>();
    double sink = 0;
    mono->AddSingleMovingListener({1, [&sink](Vector2 p) { sink += p.x; }});
    mono->AddDoubleMovingListener({2, [&sink](Vector2 p, float d) { sink += p.x + d; }});
    folders.world.Frame();
    for (int f = 0; f < fingers; ++f) push(K::TouchDown, f, {400.f + 300 * f, 300});
    folders.world.Frame();
    for (int f = 0; f < fingers; ++f) push(K::TouchMove, f, {420.f + 300 * f, 310});
    Input::Update();   // this frame's touches: every finger Moved
    GestureProcessor& processor = mono->gestureProcessor();
    processor.Update();
    long before = g_allocations.load();
    for (auto _ : state) processor.Update();
    long allocations = g_allocations.load() - before;
    benchmark::DoNotOptimize(sink);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GesturesFingersMoving)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

void BM_TouchFeedbackTap(benchmark::State& state) {
    const bool overlay = state.range(0) != 0;
    bench::ShellFolders folders("touch");
    Time::setFixedStepMode(1.0 / 60);
    Screen::SetResolution(1280, 720);
    const std::string effect = R"({"name": "Click", "components": [{"type": "SpriteRenderer"}]})";
    std::vector<uint8_t> bytes(effect.begin(), effect.end());
    std::string error;
    tools::WriteZip((folders.root / "streaming" / "fx.ostra3d").string(), {{"assets/res/fx/click.prefab", &bytes}}, &error);
    Framework::App::manifestMapping()->Add("res/fx/click.prefab", "fx.ostra3d");
    auto* ui = Framework::UI::UIManager::CreateDefaultRoot(1280, 720);
    if (overlay) MouseClick::CreateOverlay(ui->uiRoot(), ui->uiCamera(), 30000, "res/fx/click.prefab", "res/fx/drag.prefab");
    auto tap = [&] {
        push(K::TouchDown, 0, {640, 360});
        folders.world.Frame();
        push(K::TouchUp, 0, {640, 360});
        folders.world.Frame();
    };
    // The template loads and the pool parks enough clones for the taps below (2 s of them).
    for (int i = 0; i < 200; ++i) tap();
    for (int i = 0; i < 200; ++i) folders.world.Frame();
    long tapAllocations = 0, idleAllocations = 0;
    for (auto _ : state) {
        long before = g_allocations.load();
        tap();
        long mid = g_allocations.load();
        folders.world.Frame();
        folders.world.Frame();
        tapAllocations += mid - before;
        idleAllocations += g_allocations.load() - mid;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_tap"] = static_cast<double>(tapAllocations - idleAllocations) / n;
    state.counters["allocs_per_idle_frame"] = static_cast<double>(idleAllocations) / n / 2;
}
BENCHMARK(BM_TouchFeedbackTap)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
