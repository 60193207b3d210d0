// HorizontalOrVerticalLayoutGroup: children in one row or one column with spacing; optionally
// sized by the group (control child size) and stretched to fill it (child force expand).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace kelp {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    KELP_OBJECT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    LayoutSizes CalculateLayout(int axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    void layoutAxis(int axis);
    bool m_vertical;
};

} // namespace kelp
