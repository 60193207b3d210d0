// TweenRunner: the world state that owns the engine's TweenManager. Engine::Frame steps it by the
// game clock's delta after the behaviour passes; destroying the world kills its tweens without
// completing them (handles stay safe). Main thread only.
#pragma once

#include "engine/tween/TweenManager.h"

namespace kelp {

class TweenRunner {
public:
    ~TweenRunner();

    // The tweens of the running world, on the game clock.
    static TweenManager& Tweens();
    // Advances the running world's tweens by the game clock's delta (none made: nothing to do).
    static void Step();

private:
    Ref<TweenManager> m_manager = makeRef<TweenManager>();
};

} // namespace kelp
