/*
 * Works in two stages: marking sets dirty flags on a rectangle's fitter and group and on those
 * above it, and RebuildAll later visits the active ones sorted by depth. Parents go first because
 * a size they give a child changes the signature of the child's own group, which then lays out in
 * the same pass.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace kelp {

namespace {

// A root has depth 0, and so does null.
int depthOf(const Transform* t) {
    int d = 0;
    for (t = t ? t->parent() : nullptr; t; t = t->parent()) ++d;
    return d;
}

template <class T> T* liveOn(Quarl* q) {
    T* c = q ? q->GetComponent<T>() : nullptr;
    return c && c->alive() ? c : nullptr;
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!isAlive(rect)) return;
    Quarl* q = rect->quarl();
    if (auto* f = liveOn<ContentSizeFitter>(q)) f->SetDirty();
    if (auto* g = liveOn<LayoutGroup>(q)) g->SetDirty();
    // Up through the groups that size from their children.
    for (Transform* t = rect->parent(); t; t = t->parent()) {
        auto* g = liveOn<LayoutGroup>(t->quarl());
        // The first ancestor without a live group ends the walk, so groups beyond the gap are not
        // marked.
        if (!g) break;
        g->SetDirty();
        if (auto* f = liveOn<ContentSizeFitter>(t->quarl())) f->SetDirty();
    }
}

void LayoutRebuilder::RebuildAll() {
    struct Item {
        int depth;
        int kind; // 0 fitter, 1 group: a fitter sizes its object before the group lays it out
        Behaviour* b;
    };
    std::vector<Item> items;
    for (ContentSizeFitter* f : ContentSizeFitter::all())
        if (f->alive() && f->isActiveAndEnabled()) items.push_back({depthOf(f->transform()), 0, f});
    for (LayoutGroup* g : LayoutGroup::all())
        if (g->alive() && g->isActiveAndEnabled()) items.push_back({depthOf(g->transform()), 1, g});
    if (items.empty()) return;
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth < b.depth : a.kind < b.kind; });
    for (const Item& it : items) {
        if (it.kind == 0) {
            auto* f = static_cast<ContentSizeFitter*>(it.b);
            auto* g = liveOn<LayoutGroup>(f->quarl());
            // A clean fitter still runs when the group beside it is due, since the content it
            // sizes to may have changed. That group has the same depth and a higher kind, so it is
            // laid out after the fitter.
            if (f->dirty() || (g && g->isActiveAndEnabled() && g->needsLayout())) f->Apply();
        } else {
            static_cast<LayoutGroup*>(it.b)->Rebuild();
        }
    }
}

} // namespace kelp
