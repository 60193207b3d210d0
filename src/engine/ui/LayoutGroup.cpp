/*
 * Decides when a group has to place its children again and supplies the arithmetic for placing
 * them. Rebuild runs the subclass's SetLayout if the group is dirty or no longer matches the
 * signature stored after the previous layout, then stores a new one. Live groups are listed per
 * World, from onAttached until onDestroyed.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/core/World.h"

namespace kelp {

namespace {
struct LiveLayoutGroups {
    std::vector<LayoutGroup*> list;
};

std::vector<LayoutGroup*>& registry() { return World::current().get<LiveLayoutGroups>().list; }
} // namespace

const std::vector<LayoutGroup*>& LayoutGroup::all() { return registry(); }
void LayoutGroup::onAttached() { registry().push_back(this); }
void LayoutGroup::onDestroyed() {
    std::erase(registry(), this);
    Behaviour::onDestroyed();
}

RectTransform* LayoutGroup::rectTransform() const { return quarl() ? quarl()->rectTransform() : nullptr; }

template <class F>
void LayoutGroup::forEachRectChild(F&& visit) const {
    if (Transform* t = transform())
        for (const auto& c : t->children())
            if (auto* rt = as<RectTransform>(c.get()); rt && LayoutUtility::TakesPartInLayout(rt)) visit(rt);
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    forEachRectChild([&](RectTransform* rt) { out.push_back(rt); });
    return out;
}

LayoutGroup::Signature LayoutGroup::signature() const {
    Signature s;
    if (RectTransform* rt = rectTransform()) {
        Rect r = rt->rect();
        s.width = r.width;
        s.height = r.height;
    }
    forEachRectChild([&](RectTransform* rt) { s.children.push_back(rt); });
    return s;
}

// A missing rectangle compares as -1 by -1, so this fallback must stay equal to the defaults in
// Signature. The final count catches children gone from the end: stored A, B, C against A, B now
// ends at 2, not 3.
bool LayoutGroup::matches(const Signature& last) const {
    float width = -1, height = -1;
    if (RectTransform* rt = rectTransform()) {
        Rect r = rt->rect();
        width = r.width;
        height = r.height;
    }
    if (width != last.width || height != last.height) return false;
    size_t i = 0;
    bool same = true;
    forEachRectChild([&](RectTransform* rt) {
        same = same && i < last.children.size() && last.children[i] == rt;
        ++i;
    });
    return same && i == last.children.size();
}

bool LayoutGroup::needsLayout() const { return m_dirty || !matches(m_last); }

bool LayoutGroup::Rebuild() {
    if (!needsLayout()) return false;
    // Cleared before SetLayout so that a SetDirty made during placement survives for the next
    // call.
    m_dirty = false;
    SetLayout();
    // Taken after placement, so changes SetLayout itself makes to the rectangle don't count as new
    // ones.
    m_last = signature();
    return true;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    const int a = static_cast<int>(m_childAlignment);
    // Anchors run in rows of three from the upper left: value 5 gives 5 % 3 = 2, so 1 (right), and
    // 5 / 3 = 1, so 0.5 (middle).
    return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float required) const {
    RectTransform* rt = rectTransform();
    const float size = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    const float pad = static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float start = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    // Width 200, padding 10 left and 30 right, required 100, centred: 10 + (200 - 40 - 100) * 0.5
    // = 40. A block too large for the room makes the bracket negative, so it sticks out according
    // to the alignment.
    return start + (size - pad - required) * alignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 amin = child->anchorMin(), amax = child->anchorMax(), sd = child->sizeDelta(), ap = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // The child hangs from the top edge with y pointing up, so distances down are negative:
        // pos 10, size 40, pivot 0.5 gives -10 - 20 = -30.
        ap.y = -pos - size * (1 - pivot.y);
    }
    if (!(child->anchorMin() == amin)) child->setAnchorMin(amin);
    if (!(child->anchorMax() == amax)) child->setAnchorMax(amax);
    if (!(child->sizeDelta() == sd)) child->setSizeDelta(sd);
    if (!(child->anchoredPosition() == ap)) child->setAnchoredPosition(ap);
}

} // namespace kelp
