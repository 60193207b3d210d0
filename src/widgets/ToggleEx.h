// ToggleEx: the toggle widget, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace Framework {

class ToggleEx : public kelp::Toggle {
    KELP_OBJECT(ToggleEx, kelp::Toggle)
};

} // namespace Framework
