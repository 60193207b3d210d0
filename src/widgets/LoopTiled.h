// LoopTiled: the endless strip. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/scene/Behaviour.h"

namespace Framework {

class LoopTiled : public kelp::Behaviour {
    KELP_OBJECT(LoopTiled, kelp::Behaviour)
};

} // namespace Framework
