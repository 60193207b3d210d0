// SliderEx: the slider widget, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/ui/controls/Slider.h"

namespace Framework {

class SliderEx : public kelp::Slider {
    KELP_OBJECT(SliderEx, kelp::Slider)
};

} // namespace Framework
