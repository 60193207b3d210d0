/*
 * Serves rows and columns with the same code: m_vertical decides which axis runs along the
 * children. Along it, sizes and gaps add up; across it, the largest child decides.
 * CalculateLayout() reports what the group would like, while layoutAxis() takes the size the
 * rectangle really has and shares it out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"

namespace kelp {

namespace {

float rectSize(RectTransform* rt, int axis) { return axis == 0 ? rt->rect().width : rt->rect().height; }

} // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) const {
    const bool along = axis == (m_vertical ? 1 : 0);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // Starting from the padding means an empty group still reports its padding.
    LayoutSizes out{pad, pad, 0};
    auto children = rectChildren();
    for (RectTransform* c : children) {
        // A child the group does not control offers its current size as both minimum and
        // preferred, so it is never counted as shrinkable.
        LayoutSizes s = control ? LayoutUtility::GetSizes(c, axis) : LayoutSizes{rectSize(c, axis), rectSize(c, axis), 0};
        if (along) {
            out.min += s.min;
            out.preferred += s.preferred;
        } else {
            out.min = std::max(out.min, s.min + pad);
            out.preferred = std::max(out.preferred, s.preferred + pad);
        }
    }
    // The size test also keeps the unsigned size() - 1 from wrapping round on an empty group.
    if (along && children.size() > 1) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        out.min += gaps;
        out.preferred += gaps;
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths are settled first, so that heights which depend on them are read afterwards.
    layoutAxis(0);
    layoutAxis(1);
}

void HorizontalOrVerticalLayoutGroup::layoutAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const bool along = axis == (m_vertical ? 1 : 0);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float size = rectSize(rt, axis);
    const float inner = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const auto children = rectChildren();
    std::vector<LayoutSizes> sizes;
    sizes.reserve(children.size());
    for (RectTransform* c : children) {
        LayoutSizes s = control ? LayoutUtility::GetSizes(c, axis) : LayoutSizes{rectSize(c, axis), rectSize(c, axis), 0};
        // Expansion is a flexible weight of at least 1; a child asking for more keeps its larger
        // share.
        if (expand) s.flexible = std::max(s.flexible, 1.f);
        sizes.push_back(s);
    }
    if (!along) {
        for (size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes& s = sizes[i];
            // A flexible child fills the inner size and others stop at their preferred size, but
            // none goes below its minimum: with 80 inside, a minimum of 100 and a preferred size
            // of 120, the child gets 100. The inner max keeps the upper bound from falling under
            // the lower one, which std::clamp requires.
            float childSize = control ? std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? inner : s.preferred))
                                      : rectSize(children[i], axis);
            SetChildAlongAxis(children[i], axis, startOffset(axis, childSize), childSize);
        }
        return;
    }
    float sumMin = 0, sumPref = 0, sumFlex = 0;
    for (const auto& s : sizes) {
        sumMin += s.min;
        sumPref += s.preferred;
        sumFlex += s.flexible;
    }
    const float gaps = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
    float lerp = 1, flexUnit = 0;
    if (inner < sumPref + gaps) {
        // Too little room: children shrink from preferred towards minimum by one common fraction.
        // With 250 inside, gaps of 10, minimums of 100 and preferred sizes of 300 in total, it is
        // 140 / 200 = 0.7.
        lerp = sumPref > sumMin ? Clamp01((inner - gaps - sumMin) / (sumPref - sumMin)) : 1;
    } else if (sumFlex > 0) {
        // Spare room is split by weight: 400 inside, less 10 of gaps and 300 preferred, leaves 90,
        // or 45 each for two weights of 1.
        flexUnit = (inner - gaps - sumPref) / sumFlex;
    }
    // Each child's size and the room it takes; without size control, expansion spreads the
    // children over the free room instead of growing them.
    std::vector<std::pair<float, float>> placed;
    float required = gaps;
    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& s = sizes[i];
        float childSize = control ? Lerp(s.min, s.preferred, lerp) + s.flexible * flexUnit : rectSize(children[i], axis);
        float slot = control ? childSize : childSize + s.flexible * flexUnit;
        placed.emplace_back(childSize, slot);
        required += slot;
    }
    float pos = startOffset(axis, required);
    for (size_t i = 0; i < children.size(); ++i) {
        auto [childSize, slot] = placed[i];
        // The slot exceeds the child only without size control. An alignment of 0.5 puts a child
        // of 50 in a slot of 80 at 15 from the slot's start.
        SetChildAlongAxis(children[i], axis, pos + (slot - childSize) * alignmentOnAxis(axis), childSize);
        pos += slot + spacing;
    }
}

} // namespace kelp
