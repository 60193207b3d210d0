// LayoutUtility: the minimum, preferred and flexible sizes of a rectangle as layout groups see
// them, from its LayoutElement, LayoutGroup and graphic (axis 0 horizontal, 1 vertical).
#pragma once

namespace kelp {

class RectTransform;

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutUtility {
public:
    static LayoutSizes GetSizes(RectTransform* rect, int axis);
    static float GetMinSize(RectTransform* rect, int axis) { return GetSizes(rect, axis).min; }
    static float GetPreferredSize(RectTransform* rect, int axis) { return GetSizes(rect, axis).preferred; }
    static float GetFlexibleSize(RectTransform* rect, int axis) { return GetSizes(rect, axis).flexible; }
    // False for inactive objects and those whose LayoutElement ignores layout.
    static bool TakesPartInLayout(RectTransform* rect);
};

} // namespace kelp
