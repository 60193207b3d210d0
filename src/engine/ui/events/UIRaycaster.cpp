/*
 * Looks the canvas up afresh on every call, storing no pointer.
 */
#include "engine/ui/events/UIRaycaster.h"

#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"

namespace kelp {

Canvas* UIRaycaster::canvas() const { return GetComponent<Canvas>(); }

} // namespace kelp
