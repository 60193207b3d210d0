// LoopTiled: the endless strip, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/scene/Behaviour.h"

namespace Framework {

class LoopTiled : public kelp::Behaviour {
    KELP_OBJECT(LoopTiled, kelp::Behaviour)
};

} // namespace Framework
