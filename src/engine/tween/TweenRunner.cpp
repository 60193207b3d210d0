#include "engine/tween/TweenRunner.h"

#include "engine/core/Time.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"

namespace kelp {

TweenManager& TweenRunner::Tweens() {
    for (const Ref<Quarl>& root : Runtime::instance().roots())
        if (isAlive(root) && root->name() == "TweenRunner")
            if (auto* runner = root->GetComponent<TweenRunner>(); isAlive(runner)) return runner->manager();
    Ref<Quarl> q = Quarl::Create("TweenRunner");
    q->setDontDestroyOnLoad(true);
    return q->AddComponent<TweenRunner>()->manager();
}

void TweenRunner::Update() { m_manager->Update(Time::deltaTime()); }

// Tweens die with their runner, without completing.
void TweenRunner::OnDestroy() { m_manager->KillAll(false); }

} // namespace kelp
