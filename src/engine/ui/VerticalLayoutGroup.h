// VerticalLayoutGroup: lays its children out top to bottom.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace kelp {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    KELP_OBJECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace kelp
