// ToggleEx: the toggle widget. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace Framework {

class ToggleEx : public kelp::Toggle {
    KELP_OBJECT(ToggleEx, kelp::Toggle)
};

} // namespace Framework
