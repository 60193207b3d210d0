// UIChildSortingOrder: keeps a nested canvas (its own, added when missing, with override sorting)
// at its window's order plus the offset.
#pragma once

#include "engine/ui/Canvas.h"
#include "ui/UISortingOrder.h"

namespace Framework::UI {

class UIChildSortingOrder : public UISortingOrder {
    KELP_OBJECT(UIChildSortingOrder, UISortingOrder)
public:
    void UpdateSorting() override;
    void SetSortingOrder(int32_t order) override;

    kelp::Ref<kelp::Canvas> m_canvas;

protected:
    void onDestroyed() override;
};

} // namespace Framework::UI
