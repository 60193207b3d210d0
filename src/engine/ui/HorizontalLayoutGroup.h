// HorizontalLayoutGroup: lays its children out left to right.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace kelp {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    KELP_OBJECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

} // namespace kelp
