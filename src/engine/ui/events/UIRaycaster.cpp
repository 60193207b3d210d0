#include "engine/ui/events/UIRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/scene/Quarl.h"

namespace kelp {

Canvas* UIRaycaster::canvas() const { return GetComponent<Canvas>(); }

} // namespace kelp
