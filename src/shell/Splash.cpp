#include "shell/Splash.h"

#include "engine/scene/Runtime.h"

namespace Framework {

void Splash::Awake() {
    if (kelp::isAlive(m_target)) m_target->SetActive(true);
    kelp::Destroy(quarl(), m_delay);
}

void Splash::Start() { StartTask(CleanUp(), "CleanUp"); }

kelp::Task Splash::CleanUp() {
    co_await kelp::WaitSeconds{8};
    kelp::DestroyImmediate(quarl());
    co_await kelp::WaitSeconds{2};
    // Release of assets nothing references: wire the engine's unused-asset sweep here when it lands.
}

} // namespace Framework
