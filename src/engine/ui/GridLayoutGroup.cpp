/*
 * Works out a column and row count from the number of children, the constraint and the rectangle,
 * then uses that shape both to report sizes and to place the children. A flexible grid takes its
 * columns from the current width, so its height is only right once the width is set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"

namespace kelp {

std::pair<int, int> GridLayoutGroup::gridShape(int count) const {
    // An empty group counts as one cell, which keeps the column count, a divisor below, at 1 or
    // more.
    const int n = std::max(count, 1);
    int cols = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount: cols = std::max(1, constraintCount); break;
    case Constraint::FixedRowCount: {
        const int rows = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
        cols = (n + rows - 1) / rows;
        break;
    }
    case Constraint::Flexible: {
        RectTransform* rt = rectTransform();
        const float inner = (rt ? rt->rect().width : 0) - static_cast<float>(padding().horizontal());
        const float step = cellSize.x + spacing.x;
        // The last column needs no spacing after it, so one spacing is added before dividing: 320
        // inside with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a column
        // that fits exactly from being lost to rounding.
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step))) : 1;
        break;
    }
    }
    cols = std::min(cols, n);
    return {cols, (n + cols - 1) / cols};
}

LayoutSizes GridLayoutGroup::CalculateLayout(int axis) const {
    const int n = static_cast<int>(rectChildren().size());
    auto [cols, rows] = gridShape(n);
    if (axis == 0) {
        const float pad = static_cast<float>(padding().horizontal());
        if (constraint == Constraint::Flexible) {
            // Prefers a roughly square grid: 7 children give a side of 3, so three cells and two
            // gaps. The minimum is a single column.
            const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
            return {pad + cellSize.x, pad + side * cellSize.x + (side - 1) * spacing.x, 0};
        }
        const float w = pad + cols * cellSize.x + (cols - 1) * spacing.x;
        return {w, w, 0};
    }
    const float h = static_cast<float>(padding().vertical()) + rows * cellSize.y + (rows - 1) * spacing.y;
    return {h, h, 0};
}

void GridLayoutGroup::SetLayout() {
    const auto children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    auto [cols, rows] = gridShape(n);
    const float x0 = startOffset(0, cols * cellSize.x + (cols - 1) * spacing.x);
    const float y0 = startOffset(1, rows * cellSize.y + (rows - 1) * spacing.y);
    for (int i = 0; i < n; ++i) {
        // In 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
        const int cx = i % cols, cy = i / cols;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, x0 + cx * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, y0 + cy * (cellSize.y + spacing.y), cellSize.y);
    }
}

} // namespace kelp
