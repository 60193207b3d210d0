// Controls: a 100,000-item recycling list scrolled one row per frame (the list's work per
// value-changed event, and its heap allocations), Init(100000) on a built pool of 30 items, and
// a screen of 200 idle buttons and toggles (mesh rebuilds per frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "support/AllocationCounter.h"
#include "support/UiScreen.h"
#include "widgets/ButtonEx.h"
#include "widgets/ScrollRectEx.h"
#include "widgets/ToggleEx.h"

using namespace kelp;
using Framework::ScrollRectEx;

namespace {

// A vertical list 300 wide and 600 high of items 100 x 100, three per row: a pool of 30.
ScrollRectEx* makeList(bench::UiScreen& screen, int& filled) {
    auto view = Quarl::CreateUI("List", screen.canvas->transform());
    view->rectTransform()->setSizeDelta({300, 600});
    auto content = Quarl::CreateUI("Content", view->transform());
    auto item = Quarl::CreateUI("Item", content->transform());
    item->rectTransform()->setSizeDelta({100, 100});
    item->AddComponent<Image>();
    auto* list = view->AddComponent<ScrollRectEx>();
    list->setContent(content->rectTransform());
    list->setMovementType(ScrollView::MovementType::Unrestricted);
    list->m_columnOrRow = 3;
    list->m_onItemUpdate.fn = [&filled](Quarl*, int index) { filled += index; };
    screen.world.Frame();
    return list;
}

void BM_ScrollListOneRowPerFrame(benchmark::State& state) {
    bench::UiScreen screen;
    int filled = 0;
    ScrollRectEx* list = makeList(screen, filled);
    list->Init(100000);
    RectTransform* content = list->content();
    const float maxY = content->sizeDelta().y - 600;
    float dir = 100;
    auto scrollRow = [&] {
        Vector2 at = content->anchoredPosition();
        if (at.y + dir > maxY || at.y + dir < 0) dir = -dir;
        content->setAnchoredPosition({at.x, at.y + dir});
        list->onValueChanged().Invoke(list->normalizedPosition());
    };
    // Heap allocations of 50,000 rows outside the timing loop (whose batches allocate themselves).
    const long before = g_allocations.load();
    for (int i = 0; i < 50000; ++i) scrollRow();
    state.counters["allocations_50000_rows"] = static_cast<double>(g_allocations.load() - before);
    // The same with the UI rebuilt after each row, as in frames (the rebuild queue is drained).
    const long beforeRebuilt = g_allocations.load();
    for (int i = 0; i < 50000; ++i) {
        scrollRow();
        CanvasUpdateRegistry::PerformUpdate();
    }
    state.counters["allocations_50000_rows_rebuilt"] = static_cast<double>(g_allocations.load() - beforeRebuilt);
    for (auto _ : state) scrollRow();
    state.counters["pool"] = static_cast<double>(list->items().size());
    benchmark::DoNotOptimize(filled);
}
BENCHMARK(BM_ScrollListOneRowPerFrame)->Unit(benchmark::kMicrosecond);

void BM_Init100000(benchmark::State& state) {
    bench::UiScreen screen;
    int filled = 0;
    ScrollRectEx* list = makeList(screen, filled);
    list->Init(10);
    for (auto _ : state) list->Init(100000);
    state.counters["pool"] = static_cast<double>(list->items().size());
    benchmark::DoNotOptimize(filled);
}
BENCHMARK(BM_Init100000)->Unit(benchmark::kMicrosecond);

void BM_IdleButtonsAndToggles(benchmark::State& state) {
    bench::UiScreen screen;
    for (int i = 0; i < 200; ++i) {
        auto q = Quarl::CreateUI("C" + std::to_string(i), screen.canvas->transform());
        q->rectTransform()->setSizeDelta({56, 30});
        q->rectTransform()->setAnchoredPosition({-610.f + (i % 20) * 64.f, 330.f - (i / 20) * 40.f});
        q->AddComponent<Image>();
        if (i % 2) {
            auto* t = q->AddComponent<Framework::ToggleEx>();
            t->m_press.m_supportTransition = true;
        } else {
            auto* b = q->AddComponent<Framework::ButtonEx>();
            b->m_supportLongPress = true;
            b->m_press.m_supportTransition = true;
        }
    }
    screen.world.Frame();
    screen.world.Frame();
    const uint64_t before = Graphic::populateCount();
    for (auto _ : state) screen.world.Frame();
    state.counters["meshes_per_frame"] =
        static_cast<double>(Graphic::populateCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleButtonsAndToggles)->Unit(benchmark::kMillisecond);

} // namespace
