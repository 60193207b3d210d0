/*
 * Finds or adds the object's own canvas, lets it override sorting and moves it with the window's
 * order.
 */
#include "ui/UIChildSortingOrder.h"

#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"

namespace Framework::UI {

void UIChildSortingOrder::UpdateSorting() {
    kelp::Canvas* canvas = GetComponent<kelp::Canvas>();
    if (!canvas) canvas = quarl()->AddComponent<kelp::Canvas>();
    m_canvas = kelp::Ref<kelp::Canvas>(canvas);
    canvas->setOverrideSorting(true);
    // SetSortingOrder works through m_canvas, so that is set first. A window order of 100 and an
    // offset of 5 give 105.
    if (int32_t order; windowOrder(order)) SetSortingOrder(order);
}

void UIChildSortingOrder::SetSortingOrder(int32_t order) {
    if (kelp::isAlive(m_canvas)) m_canvas->setSortingOrder(order + m_offset);
}

void UIChildSortingOrder::onDestroyed() {
    m_canvas.reset();
    UISortingOrder::onDestroyed();
}

} // namespace Framework::UI
