// UIPenetrateEvent: a click catcher outside a set of target rectangles. It reports every click it
// catches (onClick) and, with m_penetrate, passes the click to the first object beneath it.
// An empty target list catches everywhere; a list whose entries are all destroyed catches nowhere.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/RaycastFilter.h"

namespace Framework::UI {

class UIPenetrateEvent : public kelp::MaskableGraphic, public kelp::RaycastFilter, public kelp::IPointerClickHandler {
    KELP_OBJECT(UIPenetrateEvent, kelp::MaskableGraphic)
public:
    kelp::Event<>& onClick() noexcept { return m_onClick; }

    bool IsRaycastLocationValid(kelp::Vector2 screenPoint, kelp::Camera* eventCamera) const override;
    void OnPointerClick(kelp::PointerEvent& e) override;

    // Runs `fn` on the first object under the pointer (front to back) that is neither the one
    // that received the event nor this one, on that object alone.
    template <class H>
    void PassEvent(kelp::PointerEvent& e, kelp::ExecuteEvents::EventFunction<H> fn = &H::Dispatch);

    bool m_penetrate = true;
    std::vector<kelp::Ref<kelp::RectTransform>> m_target;

private:
    kelp::Event<> m_onClick;
};

template <class H>
void UIPenetrateEvent::PassEvent(kelp::PointerEvent& e, kelp::ExecuteEvents::EventFunction<H> fn) {
    kelp::EventSystem* system = kelp::EventSystem::current();
    if (!system) return;
    std::vector<kelp::RaycastResult> results;
    system->RaycastAll(e, results);
    for (const kelp::RaycastResult& r : results) {
        kelp::Quarl* q = r.gameObject.get();
        if (q == e.pointerCurrentRaycast.gameObject.get() || q == quarl()) continue;
        kelp::ExecuteEvents::Execute<H>(q, e, fn);
        return;
    }
}

} // namespace Framework::UI
