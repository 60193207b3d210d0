// UISortingOrder: the abstract base of components inside a window that follow its sorting order
// with an offset. The window calls SetSortingOrder with its new order.
#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace Framework::UI {

class UIBase;

class UISortingOrder : public kelp::Behaviour {
    KELP_OBJECT(UISortingOrder, kelp::Behaviour)
public:
    // Gathers what it sorts and applies the window's current order.
    virtual void UpdateSorting() = 0;
    // Applies `order` + m_offset.
    virtual void SetSortingOrder(int32_t order) = 0;

    kelp::Ref<UIBase> m_ui;
    int32_t m_offset = 1;
    bool m_init = false;
};

} // namespace Framework::UI
