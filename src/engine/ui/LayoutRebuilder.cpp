#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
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

namespace {
struct Item {
    int depth;
    int kind;   // 0 fitter, 1 group: a fitter sizes its object before the group lays it out
    size_t order;
    Behaviour* b;
};
// The pass's list, kept between frames so a frame allocates nothing.
struct LayoutPass {
    std::vector<Item> items;
};

bool due(const ContentSizeFitter* f) { return f->alive() && f->isActiveAndEnabled(); }
bool due(const LayoutGroup* g) { return g->alive() && g->isActiveAndEnabled(); }

// Layout work starts only where a fitter is dirty or a group needs laying out.
bool anythingToDo() {
    for (ContentSizeFitter* f : ContentSizeFitter::all())
        if (due(f) && f->dirty()) return true;
    for (LayoutGroup* g : LayoutGroup::all())
        if (due(g) && g->needsLayout()) return true;
    return false;
}
} // namespace

void LayoutRebuilder::RebuildAll() {
    if (!anythingToDo()) return;
    std::vector<Item>& items = World::current().get<LayoutPass>().items;
    items.clear();
    for (ContentSizeFitter* f : ContentSizeFitter::all())
        if (due(f)) items.push_back({depthOf(f->transform()), 0, items.size(), f});
    for (LayoutGroup* g : LayoutGroup::all())
        if (due(g)) items.push_back({depthOf(g->transform()), 1, items.size(), g});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.depth, a.kind, a.order) < std::tie(b.depth, b.kind, b.order);
    });
    for (const Item& it : items) {
        if (it.kind == 0) {
            auto* f = static_cast<ContentSizeFitter*>(it.b);
            auto* g = liveOn<LayoutGroup>(f->quarl());
            if (f->dirty() || (g && g->isActiveAndEnabled() && g->needsLayout())) f->Apply();
        } else {
            static_cast<LayoutGroup*>(it.b)->Rebuild();
        }
    }
    items.clear();
}

} // namespace kelp
