// UI frame costs on a 1280x720 overlay canvas with 300 graphics (sprite images, plain and
// translucent quads) and 40 texts of 50 characters (2,000 characters): a static frame (no mesh
// work, only the render), the render pass alone, and a full rebuild of every mesh.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/world/SceneRenderer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ImageGrid.h"
#include "support/UiScreen.h"

using namespace kelp;

namespace {

// Fills the overlay screen with images and texts, then times a whole frame, the render alone, or
// the mesh rebuild alone. The benchmarks share buildScreen, which runs frames before it returns so
// that setup work stays outside the timed loops. Only the rebuild benchmark uses the returned
// list, to mark each graphic dirty.
std::vector<Graphic*> buildScreen(bench::UiScreen& screen) {
    auto& canvasObj = screen.canvas;
    Transform* root = canvasObj->transform();

    std::vector<Graphic*> graphics;
    for (Image* img : bench::ImageGrid(root)) graphics.push_back(img);
    const std::string line = "The quick brown fox jumps over the lazy dog 012345";
    for (int i = 0; i < 40; ++i) {
        auto q = Quarl::CreateUI("T" + std::to_string(i), root);
        q->rectTransform()->setSizeDelta({600, 24});
        // Two columns of 20 rows: odd i goes right, and i = 39 lands at x 310, y 340 - 19 * 34 =
        // -306. Centres 620 apart leave 20 units between texts 600 wide.
        q->rectTransform()->setAnchoredPosition({i % 2 ? 310.f : -310.f, 340.f - (i / 2) * 34.f});
        auto* t = q->AddComponent<Text>();
        t->setFont(Font::Default());
        t->setFontSize(18);
        t->setText(line);
        graphics.push_back(t);
    }
    screen.world.Frame();
    screen.world.Frame();
    return graphics;
}

void BM_StaticFrame(benchmark::State& state) {
    bench::UiScreen screen;
    buildScreen(screen);
    // The counter is shared by all graphics and already includes setup, so only the difference
    // from here counts.
    const uint64_t before = Graphic::populateCount();
    for (auto _ : state) screen.world.Frame();
    state.counters["meshes_per_frame"] =
        static_cast<double>(Graphic::populateCount() - before) / static_cast<double>(state.iterations());
    state.counters["triangles"] = SceneRenderer::instance().lastStats().triangles;
}
BENCHMARK(BM_StaticFrame)->Unit(benchmark::kMillisecond);

void BM_RenderPass(benchmark::State& state) {
    bench::UiScreen screen;
    buildScreen(screen);
    // Calls the renderer directly, without a world frame, so it draws what buildScreen's frames
    // prepared.
    for (auto _ : state) SceneRenderer::instance().Render();
}
BENCHMARK(BM_RenderPass)->Unit(benchmark::kMillisecond);

void BM_RebuildEveryMesh(benchmark::State& state) {
    bench::UiScreen screen;
    auto graphics = buildScreen(screen);
    for (auto _ : state) {
        // Marked again on each pass, because an update has rebuilt the meshes and would otherwise
        // find none dirty.
        for (Graphic* g : graphics) g->SetVerticesDirty();
        CanvasUpdateRegistry::PerformUpdate();
    }
}
BENCHMARK(BM_RebuildEveryMesh)->Unit(benchmark::kMillisecond);

} // namespace
