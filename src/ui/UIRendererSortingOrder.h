// UIRendererSortingOrder: keeps the renderers on its object and below it (inactive ones
// included, as found by the last UpdateSorting) at its window's order plus the offset.
// Renderers added below it later keep their own order until UpdateSorting runs again.
// UIParticleSortingOrder is the one for particle effects, UISinewSortingOrder the one for
// skeletons; scripts call Exe() on it after adding or replacing skeletons.
#pragma once

#include <vector>

#include "engine/render/scene/Renderer.h"
#include "ui/UISortingOrder.h"

namespace Framework::UI {

class UIRendererSortingOrder : public UISortingOrder {
    KELP_OBJECT(UIRendererSortingOrder, UISortingOrder)
public:
    void UpdateSorting() override;
    void SetSortingOrder(int32_t order) override;

    std::vector<kelp::Ref<kelp::Renderer>> m_renders;

protected:
    void onDestroyed() override;
};

class UIParticleSortingOrder : public UIRendererSortingOrder {
    KELP_OBJECT(UIParticleSortingOrder, UIRendererSortingOrder)
};

class UISinewSortingOrder : public UIRendererSortingOrder {
    KELP_OBJECT(UISinewSortingOrder, UIRendererSortingOrder)
public:
    void Exe() { UpdateSorting(); }
};

} // namespace Framework::UI
