// ButtonEx: the button with debounce and long press. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/ui/controls/Button.h"

namespace Framework {

class ButtonEx : public kelp::Button {
    KELP_OBJECT(ButtonEx, kelp::Button)
};

} // namespace Framework
