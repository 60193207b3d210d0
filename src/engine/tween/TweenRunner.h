// TweenRunner: the behaviour that owns the engine's TweenManager and advances it by the game
// clock's delta in its Update. It sits on a root object "TweenRunner" kept across scene
// changes, made on first use; a world reset destroys it with its tweens.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenManager.h"

namespace kelp {

class TweenRunner : public Behaviour {
    KELP_OBJECT(TweenRunner, Behaviour)
public:
    // The tweens of the running world, on the game clock.
    static TweenManager& Tweens();

    TweenManager& manager() noexcept { return *m_manager; }
    void Update() override;

protected:
    void OnDestroy() override;

private:
    Ref<TweenManager> m_manager = makeRef<TweenManager>();
};

} // namespace kelp
