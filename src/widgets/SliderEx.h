// SliderEx: the slider widget. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/ui/controls/Slider.h"

namespace Framework {

class SliderEx : public kelp::Slider {
    KELP_OBJECT(SliderEx, kelp::Slider)
};

} // namespace Framework
