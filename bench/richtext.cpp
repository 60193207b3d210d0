// Rich text speed: assigning markup texts to 100 TextEx elements and rebuilding their meshes
// (marks measured), and frames with typewriters waiting between characters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "shell/Shell.h"
#include "widgets/TextEx.h"

using namespace kelp;

namespace {

// Two texts of 50 displayed characters with three marks each, so every assignment changes the text.
const char* kTexts[2] = {
    "Read <u>the notes</u> and tap <url href=\"rules\">the rules</url> now <img name=\"p\"></img> ok!!",
    "Find <u>the pearl</u> and open <url href=\"map\">the map</url> soon <img name=\"p\"></img> go!!",
};

// The scene shared by the benchmarks below. Member order matters: world is constructed before the
// constructor body creates any object, and destroyed after canvas and texts are gone. The pointers
// in texts are plain ones that this struct never deletes.
struct Texts {
    Texts() {
        Time::setFixedStepMode(1.0 / 60);
        Screen::SetResolution(1280, 720);
        canvas = Quarl::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 100; ++i) {
            auto q = Quarl::CreateUI("Text", canvas->transform());
            q->rectTransform()->setSizeDelta({600, 80});
            auto* t = q->AddComponent<Framework::TextEx>();
            t->setFontSize(20);
            t->setUseEx(true);
            texts.push_back(t);
        }
    }
    Framework::Shell world;
    Ref<Quarl> canvas;
    std::vector<Framework::TextEx*> texts;
};

void BM_Set100TextsAndRebuild(benchmark::State& state) {
    Texts s;
    int round = 0;
    // One round gives all 100 elements the same text and calls Rebuild directly, so the mesh work
    // falls inside the timing without running a frame. The round counter carries on from the
    // warm-up: rounds 0 and 1 use both texts, and the first timed round returns to text 0, which
    // again differs from what the elements hold.
    auto setAll = [&] {
        const char* value = kTexts[round++ % 2];
        for (Framework::TextEx* t : s.texts) {
            t->setText(value);
            t->Rebuild();
        }
    };
    setAll();
    setAll();  // warm: pools filled, glyphs in the atlas
    // Both baselines are read after the warm-up, so the counters cover the timed rounds only.
    const uint64_t marksBefore = Framework::Mark::madeCount();
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) setAll();
    // A total over all iterations, unlike allocs_per_100, which kAvgIterations divides by the
    // iteration count: 300 allocations in 100 rounds show as 3.
    state.counters["marks_made"] = static_cast<double>(Framework::Mark::madeCount() - marksBefore);
    state.counters["allocs_per_100"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["marks"] = static_cast<double>(s.texts.front()->markList().size());
}

// Frames of a world with 100 elements whose typewriters wait (no character due) or with none.
void frames(benchmark::State& state, bool typing) {
    Texts s;
    if (typing)
        for (Framework::TextEx* t : s.texts) {
            // Set before the text, so typing begins with the long interval already in place.
            t->setWriteIntervalTime(1e6f);
            t->setTypewriterText(kTexts[0]);
        }
    // First-frame work is done here, ahead of both the timing and the allocation baseline.
    for (int i = 0; i < 3; ++i) s.world.Frame();
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) s.world.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void BM_FrameWith100WaitingTypewriters(benchmark::State& state) { frames(state, true); }
// These elements are never given a text, so the gap to the typing case includes whatever the shown
// text costs.
void BM_FrameWithoutTypewriters(benchmark::State& state) { frames(state, false); }

} // namespace

// The time is per round of 100 elements: 250 µs would mean 2.5 µs per text.
BENCHMARK(BM_Set100TextsAndRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith100WaitingTypewriters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutTypewriters)->Unit(benchmark::kMicrosecond);
