// DropdownMenuEx: the dropdown menu, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/scene/Behaviour.h"

namespace Framework {

class DropdownMenuEx : public kelp::Behaviour {
    KELP_OBJECT(DropdownMenuEx, kelp::Behaviour)
};

} // namespace Framework
