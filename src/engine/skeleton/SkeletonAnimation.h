// SkeletonAnimation: a SkeletonRenderer that plays its skeleton's animations through an
// AnimationState on the game clock (scaled by its own timeScale) and poses the skeleton each
// frame. animationName and loop start track 0 when it starts.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace kelp {

class SkeletonAnimation : public SkeletonRenderer {
    KELP_OBJECT(SkeletonAnimation, SkeletonRenderer)
public:
    void setSkeletonDataAsset(Ref<SkeletonData> data) override;
    // None without data.
    AnimationState* state() noexcept { return m_state.get(); }

    std::string animationName;
    bool loop = false;
    float timeScale = 1;

    // Advances the state by `deltaTime` seconds (already scaled) and poses the skeleton.
    void Advance(float deltaTime);

    void Start() override;
    void Update() override;

private:
    std::unique_ptr<AnimationState> m_state;
};

} // namespace kelp
