// Skeleton cost at 1280x720: a skeleton of 30 bones and 20 slots with 64x64-pixel attachments,
// every bone rotating, animated and drawn each frame (target: under 0.5 ms). The empty render
// pass (clearing the target) is measured alone so the skeleton's share can be told apart.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/world/Engine.h"
#include "engine/world/SceneRenderer.h"

using namespace kelp;
using json = nlohmann::json;

namespace {

constexpr int kBones = 30, kSlots = 20;

Ref<Texture> atlasTexture() {
    auto t = makeRef<Texture>(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            t->setPixel(x, y, Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 160,
                                      static_cast<uint8_t>((x % 64 > 6 && y % 64 > 6) ? 255 : 0)});
    return t;
}

// A chain of bones in a wide zigzag, each rotating back and forth.
json skeletonDocument() {
    json regions = json::object();
    for (int i = 0; i < 16; ++i) regions["r" + std::to_string(i)] = {(i % 4) * 64, (i / 4) * 64, 64, 64};
    json bones = json::array({{{"name", "b0"}, {"x", -500}, {"y", 0}}});
    json anims = json::object();
    for (int i = 1; i < kBones; ++i) {
        bones.push_back({{"name", "b" + std::to_string(i)}, {"parent", "b" + std::to_string(i - 1)}, {"x", 34}, {"y", 0}});
        anims["b" + std::to_string(i)] = {{"rotate", json::array({{{"time", 0}, {"angle", -8}}, {{"time", 1}, {"angle", 8}},
                                                                    {{"time", 2}, {"angle", -8}}})}};
    }
    json slots = json::array();
    for (int i = 0; i < kSlots; ++i) {
        const std::string region = "r" + std::to_string(i % 16);
        slots.push_back({{"name", "s" + std::to_string(i)}, {"bone", "b" + std::to_string(i + 5)}, {"attachment", region},
                         {"attachments", {{region, json::object()}}}});
    }
    return {{"atlases", json::array({{{"name", "bench"}, {"texture", "atlas.png"}, {"regions", regions}}})},
            {"bones", bones}, {"slots", slots}, {"animations", {{"swing", {{"bones", anims}}}}}};
}

// A fresh fixed-step world with a 1280x720 target and an orthographic camera.
struct SkeletonScreen {
    SkeletonScreen() {
        Time::setFixedStepMode(1.0 / 60);
        Screen::SetResolution(1280, 720);
        SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
        auto camObj = Quarl::Create("Cam");
        camObj->transform()->setPosition({0, 0, -10});
        camObj->AddComponent<Camera>()->setOrthographicSize(360);
    }
    Engine world;
};

// The bench skeleton playing "swing", or none (with the reason set on `state`).
SkeletonAnimation* makeSkeleton(benchmark::State& state) {
    auto tex = atlasTexture();
    std::string error;
    auto data = SkeletonData::FromJson("bench", skeletonDocument(), [&](const std::string&, const TypeInfo&) {
        return Ref<Object>(tex);
    }, &error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    auto* anim = Quarl::Create("Skeleton")->AddComponent<SkeletonAnimation>();
    anim->setSkeletonDataAsset(data);
    anim->state()->SetAnimation(0, "swing", true);
    return anim;
}

void BM_SkeletonAnimateAndDraw(benchmark::State& state) {
    SkeletonScreen screen;
    if (SkeletonAnimation* anim = makeSkeleton(state)) {
        for (auto _ : state) {
            anim->Advance(1.f / 60);
            SceneRenderer::instance().Render();
        }
        state.counters["triangles"] = SceneRenderer::instance().lastStats().triangles;
    }
}
BENCHMARK(BM_SkeletonAnimateAndDraw)->Unit(benchmark::kMicrosecond);

// The runtime alone: pose and mesh, no pixels.
void BM_SkeletonAnimateAndMesh(benchmark::State& state) {
    SkeletonScreen screen;
    VertexBuffer mesh;
    if (SkeletonAnimation* anim = makeSkeleton(state))
        for (auto _ : state) {
            anim->Advance(1.f / 60);
            anim->BuildMesh(mesh);
            benchmark::DoNotOptimize(mesh.vertices().data());
        }
}
BENCHMARK(BM_SkeletonAnimateAndMesh)->Unit(benchmark::kMicrosecond);

void BM_EmptyRenderPass(benchmark::State& state) {
    SkeletonScreen screen;
    for (auto _ : state) SceneRenderer::instance().Render();
}
BENCHMARK(BM_EmptyRenderPass)->Unit(benchmark::kMicrosecond);

} // namespace
