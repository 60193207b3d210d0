// Engine: the world of a running game. Setting it up registers the engine's component classes,
// template fields and script bindings; Frame() runs one frame in the documented order (see
// Runtime). One per process at a time: `kelp run` and the test fixtures make one, and destroying
// it tears everything down, the scene first. Main thread only.
#pragma once

#include "engine/core/World.h"

namespace kelp {

class Engine : public World {
public:
    Engine();
    ~Engine() override;

    // The live engine world; aborts when there is none (or the live world is a bare World).
    static Engine& current();

    void Frame();
};

} // namespace kelp
