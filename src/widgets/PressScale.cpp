/*
 * Remembers a target's scale at setup and switches between it and the pressed scale.
 */
#include "widgets/PressScale.h"

namespace Framework {

void PressScale::Setup(kelp::Transform* own) {
    if (!kelp::isAlive(m_supportTarget)) m_supportTarget = own;
    m_normalScale = m_supportTarget->localScale();
    // Multiplied in place, so Setup must run only once: at scale 2, 0.98 becomes 1.96, and a
    // second run would give 3.92.
    m_transitionScale = {m_transitionScale.x * m_normalScale.x, m_transitionScale.y * m_normalScale.y,
                         m_transitionScale.z * m_normalScale.z};
}

void PressScale::apply(bool interactable, kelp::Vector3 scale) const {
    if (m_supportTransition && interactable && kelp::isAlive(m_supportTarget)) m_supportTarget->setLocalScale(scale);
}

} // namespace Framework
