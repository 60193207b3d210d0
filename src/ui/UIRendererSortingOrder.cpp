/*
 * Gathers renderers into m_renders, then writes the window's order plus m_offset to them.
 */
#include "ui/UIRendererSortingOrder.h"

#include "engine/render/scene/Renderer.h"
#include "engine/scene/Quarl.h"

namespace Framework::UI {

void UIRendererSortingOrder::UpdateSorting() {
    m_renders.clear();
    for (kelp::Renderer* r : GetComponentsInChildren<kelp::Renderer>(true)) m_renders.emplace_back(r);
    // Without a live window the list is still filled, but no order changes.
    if (int32_t order; windowOrder(order)) SetSortingOrder(order);
}

void UIRendererSortingOrder::SetSortingOrder(int32_t order) {
    // Order 200 with m_offset 1 gives 201; renderers destroyed since gathering are skipped.
    for (const auto& r : m_renders)
        if (kelp::isAlive(r)) r->setSortingOrder(order + m_offset);
}

void UIRendererSortingOrder::onDestroyed() {
    m_renders.clear();
    UISortingOrder::onDestroyed();
}

} // namespace Framework::UI
