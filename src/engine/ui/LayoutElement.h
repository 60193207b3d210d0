// LayoutElement: overrides the sizes a layout group reads for its object (a negative value
// leaves the size to the object's other parts), or takes the object out of layout altogether.
#pragma once

#include "engine/scene/Behaviour.h"

namespace kelp {

class LayoutElement : public Behaviour {
    KELP_OBJECT(LayoutElement, Behaviour)
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

} // namespace kelp
