// GridLayoutGroup: children in cells of one size, filled row by row from the top-left, with a
// free, fixed column or fixed row count.
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace kelp {

class GridLayoutGroup : public LayoutGroup {
    KELP_OBJECT(GridLayoutGroup, LayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes CalculateLayout(int axis) const override;
    void SetLayout() override;

    // Columns and rows for `count` children in the current rectangle.
    std::pair<int, int> gridShape(int count) const;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(GridLayoutGroup::Constraint, "GridLayoutGroup.Constraint", "Flexible", "FixedColumnCount", "FixedRowCount");

} // namespace kelp
