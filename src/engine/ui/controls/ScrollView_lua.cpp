// Script binding of ScrollView (Engine.ScrollView).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/controls/ScrollView.h"

namespace kelp::lua {

// Gives scripts the scroll view's settings, its live state and its change event. Settings and
// positions are read and written through the C++ accessors, so limits applied by those setters
// hold for scripts as well.
void BindScrollView(State& state) {
    using S = ScrollView;
    // Some setters change what they are given: a negative elasticity is stored as 0 and a
    // decelerationRate of 1.5 as 1. With the default rate 0.135, a speed of 100 falls to about
    // 13.5 after one second. StopMovement only zeroes the velocity and leaves dragging as it was.
    Class<S>(state, "Engine.ScrollView", "Moves a content rectangle inside a viewport by drags and the wheel.")
        .property<&S::content, &S::setContent>("content", "The RectTransform moved.")
        .property<&S::viewport, &S::setViewport>("viewport", "The visible area (its own rectangle when none).")
        .property<&S::horizontal, &S::setHorizontal>("horizontal", "Scrolls horizontally.")
        .property<&S::vertical, &S::setVertical>("vertical", "Scrolls vertically.")
        .property<&S::movementType, enumSet<&S::setMovementType>>("movementType", "Engine.ScrollView.MovementType, name or number.")
        .property<&S::elasticity, &S::setElasticity>("elasticity", "Seconds an elastic edge takes to pull back.")
        .property<&S::inertia, &S::setInertia>("inertia", "Keeps moving after a drag.")
        .property<&S::decelerationRate, &S::setDecelerationRate>("decelerationRate", "Share of the speed left after one second.")
        .property<&S::scrollSensitivity, &S::setScrollSensitivity>("scrollSensitivity", "Pixels per scroll-wheel line.")
        .property<&S::velocity, &S::setVelocity>("velocity", "Content speed per second.")
        .readonly<&S::dragging>("dragging", "Whether a drag is under way.")
        .method<&S::StopMovement>("StopMovement", "Stops the movement after a drag.")
        .property<&S::normalizedPosition, &S::setNormalizedPosition>("normalizedPosition", "Scroll position, 0..1 on each axis.")
        .property<&S::horizontalNormalizedPosition, &S::setHorizontalNormalizedPosition>("horizontalNormalizedPosition", "0 left end, 1 right end.")
        .property<&S::verticalNormalizedPosition, &S::setVerticalNormalizedPosition>("verticalNormalizedPosition", "0 bottom end, 1 top end.")
        .event<&S::onValueChanged>("onValueChanged", "Raised with the normalised position (Vector2) whenever the content moved.");
    // Numbers follow the declaration order: Unrestricted 0, Elastic 1 (the default of a new scroll
    // view), Clamped 2.
    bindNamedEnum<S::MovementType>(state, "Engine.ScrollView.MovementType", "What the content does at the edges.");
}

} // namespace kelp::lua
