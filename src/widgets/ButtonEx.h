// ButtonEx: the button widget, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/ui/controls/Button.h"

namespace Framework {

class ButtonEx : public kelp::Button {
    KELP_OBJECT(ButtonEx, kelp::Button)
};

} // namespace Framework
