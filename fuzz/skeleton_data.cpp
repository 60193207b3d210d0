// Fuzz target: skeleton data documents. Any bytes either load as a skeleton or are refused with
// an error; a loaded skeleton then plays every animation on two tracks and poses without fault.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/world/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelp::Engine world;
    kelp::Log::SetStderrEnabled(false);
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    auto texture = kelp::makeRef<kelp::Texture>(64, 64);
    std::string error;
    auto skeleton = kelp::SkeletonData::FromJson("fuzz", doc, [&](const std::string&, const kelp::TypeInfo& type) {
        return type.isA(kelp::Texture::staticType()) ? kelp::Ref<kelp::Object>(texture) : kelp::Ref<kelp::Object>();
    }, &error);
    if (!skeleton) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    kelp::Skeleton pose(skeleton);
    kelp::AnimationState state(skeleton);
    for (const auto& anim : skeleton->animations()) {
        state.SetAnimation(0, anim.name, true);
        state.SetAnimation(1, anim.name, false);
        for (float dt : {0.f, 0.013f, 0.5f, 3.7f}) {
            state.Update(dt);
            state.Apply(pose);
        }
    }
    return 0;
}
