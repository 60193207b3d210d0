/*
 * Applies RectMasks to drawing and to hit tests by walking from the graphic's own object up
 * through its parents. Drawing gets the intersection of the mask rectangles, while a hit test
 * fails at the first mask that rejects the point.
 */
#include "engine/ui/MaskableGraphic.h"

#include <algorithm>

#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace kelp {

namespace {

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet would come out inverted: 0..10 and 20..30 give 20 to 10, which
    // becomes an empty span at 20.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return Rect::MinMax(x0, y0, x1, y1);
}

} // namespace

std::optional<Rect> MaskableGraphic::screenClipRect(Camera* camera) const {
    if (!m_maskable) return std::nullopt;
    std::optional<Rect> clip;
    Canvas* root = canvas() ? canvas()->rootCanvas() : nullptr;
    for (Transform* t = transform(); t; t = t->parent()) {
        Quarl* q = t->quarl();
        if (!q) break;
        for (RectMask* m : q->GetComponents<RectMask>())
            if (m->alive() && m->isActiveAndEnabled()) {
                Rect r = m->screenRect(camera);
                clip = clip ? intersect(*clip, r) : r;
            }
        // Tested after the masks are read, so those on the root canvas itself still count.
        if (root && q == root->quarl()) break;
    }
    return clip;
}

bool MaskableGraphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const {
    if (!Graphic::Raycast(screenPoint, eventCamera)) return false;
    if (!m_maskable) return true;
    for (Transform* t = transform(); t; t = t->parent()) {
        Quarl* q = t->quarl();
        if (!q) break;
        for (RectMask* m : q->GetComponents<RectMask>())
            if (m->alive() && m->isActiveAndEnabled() && !m->IsRaycastLocationValid(screenPoint, eventCamera))
                return false;
    }
    return true;
}

} // namespace kelp
