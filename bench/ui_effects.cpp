// UI effect and sorting-order costs: gray on and off again on 200 graphics (the effect material
// made on the first application, then only its keyword switched), and a window passing a new
// order to 20 sorting-order children (10 nested canvases, 10 renderer groups of 2 renderers).
// Each aims at under 0.2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/graphics/Shader.h"
#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "shell/Shell.h"
#include "ui/UIBase.h"
#include "ui/UIChildSortingOrder.h"
#include "ui/UIEffectIns.h"
#include "ui/UIRendererSortingOrder.h"

using namespace kelp;
using Framework::UIEffectIns;

namespace {

struct GrayScreen {
    GrayScreen() {
        shader = Shader::Create("UI/UIEffect", {{"_TonePower", ShaderPropertyType::Float, {1, 0, 0, 0}}});
        root = Quarl::CreateUI("Root");
        for (int i = 0; i < 200; ++i) {
            auto q = Quarl::CreateUI("G" + std::to_string(i), root->transform());
            images.push_back(q->AddComponent<Image>());
        }
    }
    Framework::Shell world;
    Ref<Shader> shader;
    Ref<Quarl> root;
    std::vector<Image*> images;
};

// Gray on and off on graphics that already have the effect material.
void BM_GrayOnAndOff200(benchmark::State& state) {
    GrayScreen s;
    UIEffectIns::SetGrayInChildren(s.root.get(), true, 1);
    for (auto _ : state) {
        UIEffectIns::SetGrayInChildren(s.root.get(), true, 1);
        UIEffectIns::SetGrayInChildren(s.root.get(), false, 1);
    }
}
BENCHMARK(BM_GrayOnAndOff200)->Unit(benchmark::kMicrosecond);

// The first gray: each graphic gets its effect material.
void BM_GrayFirstApply200(benchmark::State& state) {
    GrayScreen s;
    for (auto _ : state) {
        state.PauseTiming();
        for (Image* g : s.images) g->setMaterial(nullptr);
        state.ResumeTiming();
        for (Image* g : s.images) UIEffectIns::SetGray(g, true, 1);
    }
}
BENCHMARK(BM_GrayFirstApply200)->Unit(benchmark::kMicrosecond);

// A window with 20 registered sorting-order children given a new order.
void BM_ReSortWindow20(benchmark::State& state) {
    Framework::Shell world;
    auto window = Quarl::CreateUI("Window");
    auto* base = window->AddComponent<Framework::UI::UIBase>();
    for (int i = 0; i < 10; ++i) {
        Quarl::CreateUI("Nested" + std::to_string(i), window->transform())->AddComponent<Framework::UI::UIChildSortingOrder>();
        auto fx = Quarl::Create("Fx" + std::to_string(i), window->transform());
        for (int k = 0; k < 2; ++k) Quarl::Create("R", fx->transform())->AddComponent<ParticleSystemRenderer>();
        if (i % 2) fx->AddComponent<Framework::UI::UISinewSortingOrder>();
        else fx->AddComponent<Framework::UI::UIParticleSortingOrder>();
    }
    world.Frame(); // the components register on their first frame
    if (base->sorting().size() != 20) state.SkipWithError("components did not register");
    int order = 2000;
    for (auto _ : state) {
        base->OnSortingOrderChange(order);
        order = order == 2000 ? 2200 : 2000;
    }
}
BENCHMARK(BM_ReSortWindow20)->Unit(benchmark::kMicrosecond);

} // namespace
