// DropdownMenuEx: the dropdown menu. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/scene/Behaviour.h"

namespace Framework {

class DropdownMenuEx : public kelp::Behaviour {
    KELP_OBJECT(DropdownMenuEx, kelp::Behaviour)
};

} // namespace Framework
