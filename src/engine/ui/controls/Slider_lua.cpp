// Script binding of Slider (Engine.Slider).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/controls/Slider.h"

namespace kelp::lua {

// Gives scripts the slider's range, value, direction and rectangles, with writes going through the
// C++ setters.
void BindSlider(State& state) {
    using S = Slider;
    // value is clamped when it is set, so a script should set the range first: with the default
    // range 0..1, a value of 5 is stored as 1. In a range of 0..8, a normalizedValue of 0.25
    // stands for 2.
    Class<S>(state, "Engine.Slider", "A value between minValue and maxValue set by dragging.")
        .property<&S::minValue, &S::setMinValue>("minValue", "Lowest value.")
        .property<&S::maxValue, &S::setMaxValue>("maxValue", "Highest value.")
        .property<&S::wholeNumbers, &S::setWholeNumbers>("wholeNumbers", "Rounds the value to integers.")
        .property<&S::value, &S::setValue>("value", "The value; setting it raises onValueChanged when it changes.")
        .method<&S::SetValueWithoutNotify>("SetValueWithoutNotify", "Sets the value without raising onValueChanged.")
        .property<&S::normalizedValue, &S::setNormalizedValue>("normalizedValue", "The value as 0..1 of the range.")
        .property<&S::direction, enumSet<&S::setDirection>>("direction", "Engine.Slider.Direction, name or number.")
        .property<&S::fillRect, &S::setFillRect>("fillRect", "Rectangle stretched from the start to the value.")
        .property<&S::handleRect, &S::setHandleRect>("handleRect", "Rectangle placed at the value.")
        .event<&S::onValueChanged>("onValueChanged", "Raised with every new value (number).");
    // LeftToRight 0 and RightToLeft 1 run along x, BottomToTop 2 and TopToBottom 3 along y.
    bindNamedEnum<S::Direction>(state, "Engine.Slider.Direction", "Directions of a slider.");
}

} // namespace kelp::lua
