/*
 * Feeds scaled frame time into an AnimationState and lays the result on the base class's skeleton.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Time.h"

namespace kelp {

void SkeletonAnimation::setSkeletonDataAsset(Ref<SkeletonData> data) {
    SkeletonRenderer::setSkeletonDataAsset(data);
    // The base got its own copy above, since this line moves from data.
    m_state = isAlive(data) ? std::make_unique<AnimationState>(std::move(data)) : nullptr;
}

void SkeletonAnimation::Start() {
    if (m_state && !animationName.empty()) {
        m_state->SetAnimation(0, animationName, loop);
        // A zero step applies the new track before the first Update.
        Advance(0);
    }
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime() * timeScale); }

void SkeletonAnimation::Advance(float deltaTime) {
    if (!m_state || !skeleton()) return;
    m_state->Update(deltaTime);
    m_state->Apply(*skeleton());
}

} // namespace kelp
