/*
 * Keeps the current World's list of content size fitters and resizes a fitter's rectangle, one
 * axis at a time, to the size LayoutUtility measures for its content.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/core/World.h"

namespace kelp {

namespace {
struct LiveContentSizeFitters {
    std::vector<ContentSizeFitter*> list;
};

std::vector<ContentSizeFitter*>& registry() { return World::current().get<LiveContentSizeFitters>().list; }
} // namespace

const std::vector<ContentSizeFitter*>& ContentSizeFitter::all() { return registry(); }
void ContentSizeFitter::onAttached() { registry().push_back(this); }
void ContentSizeFitter::onDestroyed() {
    // Erased here so that all() no longer hands out this pointer once the fitter is destroyed.
    std::erase(registry(), this);
    Behaviour::onDestroyed();
}

void ContentSizeFitter::Apply() {
    // Cleared before the early return, so a fitter without a RectTransform does not stay dirty.
    m_dirty = false;
    RectTransform* rt = quarl() ? quarl()->rectTransform() : nullptr;
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_fit[axis] == FitMode::Unconstrained) continue;
        // Measured inside the loop, after the width has been set, so content whose height depends
        // on its width, such as wrapped text, is measured at the new width.
        LayoutSizes s = LayoutUtility::GetSizes(rt, axis);
        const float want = m_fit[axis] == FitMode::MinSize ? s.min : s.preferred;
        const float have = axis == 0 ? rt->rect().width : rt->rect().height;
        // An exact match skips the write, so a rectangle that already fits is left untouched.
        if (want != have)
            rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, want);
    }
}

} // namespace kelp
