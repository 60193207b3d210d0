// Shell: the world of a game run by Kelp: the engine's world with every shell module's component
// classes, template fields and script bindings registered. `kelp run` and the shell's test
// fixtures make one. Main thread only.
#pragma once

#include "engine/world/Engine.h"

namespace Framework {

class Shell : public kelp::Engine {
public:
    Shell();
};

} // namespace Framework
