#include "widgets/UIPenetrateEvent.h"

#include "engine/ui/RectTransformUtility.h"

namespace Framework::UI {

bool UIPenetrateEvent::IsRaycastLocationValid(kelp::Vector2 screenPoint, kelp::Camera* eventCamera) const {
    if (m_target.empty()) return true;
    bool anyLive = false;
    for (const auto& t : m_target) {
        if (!kelp::isAlive(t)) continue;
        anyLive = true;
        if (kelp::RectTransformUtility::RectangleContainsScreenPoint(t.get(), screenPoint, eventCamera)) return false;
    }
    return anyLive;
}

void UIPenetrateEvent::OnPointerClick(kelp::PointerEvent& e) {
    if (m_penetrate) PassEvent<kelp::IPointerClickHandler>(e);
    m_onClick.Invoke();
}

} // namespace Framework::UI
