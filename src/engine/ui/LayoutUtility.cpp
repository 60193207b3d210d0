/*
 * Merges size sources in a fixed order: the layout group's result first, then graphics, which can
 * only raise the preferred size, and last the LayoutElement, which replaces whatever it sets.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace kelp {

namespace {

LayoutElement* elementOf(Quarl* q) {
    auto* e = q->GetComponent<LayoutElement>();
    // A disabled element counts as absent, so its ignoreLayout and its sizes have no effect.
    return e && e->alive() && e->enabled() ? e : nullptr;
}

} // namespace

bool LayoutUtility::TakesPartInLayout(RectTransform* rect) {
    if (!isAlive(rect) || !rect->quarl()->activeInHierarchy()) return false;
    LayoutElement* e = elementOf(rect->quarl());
    return !(e && e->ignoreLayout);
}

LayoutSizes LayoutUtility::GetSizes(RectTransform* rect, int axis) {
    LayoutSizes s;
    if (!isAlive(rect)) return s;
    Quarl* q = rect->quarl();
    if (auto* g = q->GetComponent<LayoutGroup>(); g && g->alive() && g->enabled()) s = g->CalculateLayout(axis);
    for (Graphic* gr : q->GetComponents<Graphic>())
        if (gr->alive() && gr->enabled())
            s.preferred = std::max(s.preferred, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
    if (LayoutElement* e = elementOf(q)) {
        float mn = axis == 0 ? e->minWidth : e->minHeight;
        float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // Keeps preferred from falling below minimum, even after an override: a minimum of 100 with a
    // preferred size of 40 gives 100.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

} // namespace kelp
