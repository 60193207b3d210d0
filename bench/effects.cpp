// Effect costs on the UI benchmark screen: 300 images (a third with a 64x64 sprite, a third
// translucent) drawn plain, gray, masked (stencil "Equal 1" under a full-screen Mask), at half
// tone and dissolving. Gray and stencil aim at no more than 1.3x the plain pass.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/graphics/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "support/ImageGrid.h"
#include "support/UiScreen.h"

using namespace kelp;

namespace {

enum class Look { Plain, Gray, Stencil, HalfTone, Dissolve };

Ref<Material> materialOf(Look look) {
    auto m = makeRef<Material>(std::string(look == Look::Dissolve ? "UI/Dissolve" : "UI/UIEffect"));
    switch (look) {
    case Look::Plain: return nullptr;
    case Look::Gray: m->EnableKeyword("TONE_GRAY"), m->SetFloat("_TonePower", 1); break;
    case Look::HalfTone: m->EnableKeyword("TONE_GRAY"), m->SetFloat("_TonePower", 0.5f); break;
    case Look::Stencil: m->SetFloat("_StencilComp", 3), m->SetFloat("_StencilRef", 1), m->SetFloat("_StencilOp", 0); break;
    case Look::Dissolve: m->SetFloat("_DissolveThreshold", 0.4f), m->SetFloat("_DissolveRandom", 0.3f); break;
    }
    return m;
}

void BM_Images(benchmark::State& state) {
    const auto look = static_cast<Look>(state.range(0));
    bench::UiScreen screen;
    Transform* root = screen.canvas->transform();
    if (look == Look::Stencil) {
        auto maskObj = Quarl::CreateUI("Mask", root);
        maskObj->rectTransform()->setSizeDelta({1280, 720});
        maskObj->AddComponent<Mask>()->setShowMaskGraphic(false);
        root = maskObj->transform();
    }
    auto material = materialOf(look);
    for (Image* img : bench::ImageGrid(root)) img->setMaterial(material);
    screen.world.Frame();
    for (auto _ : state) SceneRenderer::instance().Render();
}
BENCHMARK(BM_Images)
    ->ArgName("look")
    ->Arg(static_cast<int>(Look::Plain))
    ->Arg(static_cast<int>(Look::Gray))
    ->Arg(static_cast<int>(Look::Stencil))
    ->Arg(static_cast<int>(Look::HalfTone))
    ->Arg(static_cast<int>(Look::Dissolve))
    ->Unit(benchmark::kMicrosecond);

} // namespace
