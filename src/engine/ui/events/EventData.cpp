/*
 * Asks the event system at each call, so selection changes show.
 */
#include "engine/ui/events/EventData.h"

#include "engine/ui/events/EventSystem.h"

namespace kelp {

Quarl* EventData::selectedObject() const {
    return m_eventSystem ? m_eventSystem->currentSelectedObject() : nullptr;
}

} // namespace kelp
