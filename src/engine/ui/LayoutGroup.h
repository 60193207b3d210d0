// LayoutGroup: places the active children of its rectangle (those not ignoring layout) inside
// its padding, and tells its own minimum and preferred sizes from theirs.
#pragma once

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/ui/LayoutUtility.h"

namespace kelp {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    // Sums saturate at the int range: any padding a template or script sets is well defined.
    int horizontal() const noexcept { return saturatedSum(left, right); }
    int vertical() const noexcept { return saturatedSum(top, bottom); }
    static int saturatedSum(int a, int b) noexcept {
        long long s = static_cast<long long>(a) + b;
        return static_cast<int>(std::clamp<long long>(s, INT_MIN, INT_MAX));
    }
    constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Behaviour {
    KELP_OBJECT(LayoutGroup, Behaviour)
public:
    RectOffset padding() const noexcept { return m_padding; }
    void setPadding(RectOffset p) { m_padding = p; SetDirty(); }
    TextAnchor childAlignment() const noexcept { return m_childAlignment; }
    void setChildAlignment(TextAnchor a) { m_childAlignment = a; SetDirty(); }

    // Sizes of the group along an axis (0 horizontal, 1 vertical), from its children.
    virtual LayoutSizes CalculateLayout(int axis) const = 0;
    // Places the children in the current rectangle.
    virtual void SetLayout() = 0;

    void SetDirty() { m_dirty = true; }
    // Dirty, or the rectangle or the active children changed since the last layout.
    bool needsLayout() const;
    // Lays out when needed; true when it did.
    bool Rebuild();

    RectTransform* rectTransform() const;
    // Children taking part in layout, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

    // Every live instance, in creation order.
    static const std::vector<LayoutGroup*>& all();

protected:
    void onAttached() override;
    void onDestroyed() override;
    void OnEnable() override { SetDirty(); }
    // Alignment as a fraction: 0 left/top, 0.5 centre, 1 right/bottom.
    float alignmentOnAxis(int axis) const;
    // Offset of a block of `size` along an axis inside the padded rectangle, by alignment.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Sets a child's position (from the left or top edge of the group) and size on one axis;
    // only values that differ are written.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    struct Signature {
        float width = -1, height = -1;
        std::vector<const void*> children;
        bool operator==(const Signature&) const = default;
    };
    Signature signature() const;
    // Whether the rectangle and the children taking part are those of `last` (no allocation).
    bool matches(const Signature& last) const;
    template <class F> void forEachRectChild(F&& visit) const;
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_dirty = true;
    Signature m_last;
};

} // namespace kelp
