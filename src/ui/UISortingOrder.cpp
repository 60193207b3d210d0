/*
 * Ties a component to its window: Start registers it, then applies the order read through
 * windowOrder.
 */
#include "ui/UISortingOrder.h"

#include "engine/scene/Quarl.h"
#include "ui/UIBase.h"

namespace Framework::UI {

UISortingOrder::UISortingOrder() = default;
UISortingOrder::~UISortingOrder() = default;

void UISortingOrder::Start() {
    // Init comes first because it finds m_ui, which windowOrder needs.
    Init();
    UpdateSorting();
}

void UISortingOrder::Init() {
    if (m_init) return;
    // A live m_ui set beforehand takes precedence over the parent search.
    if (!kelp::isAlive(m_ui)) m_ui = kelp::Ref<UIBase>(GetComponentInParent<UIBase>(true));
    if (!kelp::isAlive(m_ui)) return;
    m_ui->AddSortingOrder(this);
    m_init = true;
}

void UISortingOrder::onDestroyed() {
    m_ui.reset();
    kelp::Behaviour::onDestroyed();
}

bool UISortingOrder::windowOrder(int32_t& order) const {
    if (!kelp::isAlive(m_ui)) return false;
    order = m_ui->sortingOrder();
    return true;
}

} // namespace Framework::UI
