// UIRaycaster: marks a canvas as taking part in UI raycasts; disabling it makes the event system
// pass over the graphics of that canvas. A canvas without one is raycast as well.
#pragma once

#include "engine/scene/Behaviour.h"

namespace kelp {

class Canvas;

class UIRaycaster : public Behaviour {
    KELP_OBJECT(UIRaycaster, Behaviour)
public:
    // The canvas on the same object, or none.
    Canvas* canvas() const;
};

} // namespace kelp
