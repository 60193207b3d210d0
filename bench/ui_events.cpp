// UI raycast speed: EventSystem::RaycastAll over an overlay canvas of 1,000 images, spread in a
// 40x25 grid over 1280x720 (the point hits one), and stacked on one spot (the point hits all
// 1,000 and they are sorted front to back).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "support/UiScreen.h"

using namespace kelp;

namespace {

constexpr int kGraphics = 1000;

// The screen with its graphics and event system; `stacked` puts every image on the centre.
EventSystem* buildScreen(bench::UiScreen& screen, bool stacked) {
    auto& canvasObj = screen.canvas;
    for (int i = 0; i < kGraphics; ++i) {
        auto q = Quarl::CreateUI("G" + std::to_string(i), canvasObj->transform());
        q->rectTransform()->setSizeDelta({30, 26});
        if (!stacked) q->rectTransform()->setAnchoredPosition({-624.f + (i % 40) * 32.f, 345.f - (i / 40) * 28.8f});
        q->AddComponent<Image>();
    }
    auto* system = Quarl::Create("EventSystem")->AddComponent<EventSystem>();
    screen.world.Frame();
    screen.world.Frame();
    return system;
}

void BM_RaycastAll(benchmark::State& state) {
    const bool stacked = state.range(0) != 0;
    bench::UiScreen screen;
    EventSystem* system = buildScreen(screen, stacked);
    PointerEvent pointer(system);
    // Spread: the centre of the image in row 12, column 20.
    pointer.position = stacked ? Vector2{640, 360} : Vector2{640 - 624.f + 20 * 32.f, 360 + 345.f - 12 * 28.8f};
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        system->RaycastAll(pointer, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits"] = static_cast<double>(results.size());
    state.SetLabel(stacked ? "stacked" : "spread");
}
BENCHMARK(BM_RaycastAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
