// UISortingOrder: the abstract base of components inside a window that follow its sorting order
// with an offset. On its first frame it registers with its window (m_ui, or the nearest UIBase
// above it) and applies the window's order; the window then calls SetSortingOrder with each new
// order. Offsets of 1 to 199 keep the content above its window and below the next one.
#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace Framework::UI {

class UIBase;

class UISortingOrder : public kelp::Behaviour {
    KELP_OBJECT(UISortingOrder, kelp::Behaviour)
public:
    UISortingOrder();
    ~UISortingOrder() override;

    // Registers with the window once; without a window it stays unregistered (a later Init
    // tries again).
    void Init();
    // Gathers what it sorts and applies the window's current order.
    virtual void UpdateSorting() = 0;
    // Applies `order` + m_offset.
    virtual void SetSortingOrder(int32_t order) = 0;

    kelp::Ref<UIBase> m_ui;
    int32_t m_offset = 1;
    bool m_init = false;

protected:
    void Start() override;
    // Lets go of the window (which holds its components).
    void onDestroyed() override;
    // The window's current order when it is set and alive, else false.
    bool windowOrder(int32_t& order) const;
};

} // namespace Framework::UI
