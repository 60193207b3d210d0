/*
 * Reaches the current world's tween manager; Step only peeks, so a world that has no runner is
 * passed over.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace kelp {

TweenRunner::~TweenRunner() { m_manager->KillAll(false); }

TweenManager& TweenRunner::Tweens() { return *World::current().get<TweenRunner>().m_manager; }

void TweenRunner::Step() {
    if (auto* runner = World::current().peek<TweenRunner>()) runner->m_manager->Update(Time::deltaTime());
}

} // namespace kelp
