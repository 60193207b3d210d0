// PressScale: the press-scale effect of buttons and toggles: a target transform scaled to the
// pressed scale while an interactable control is held, back to its scale at creation on release.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Framework {

struct PressScale {
    bool m_supportTransition = false;
    kelp::Ref<kelp::Transform> m_supportTarget;
    kelp::Vector3 m_transitionScale{0.98f, 0.98f, 0.98f};
    kelp::Vector3 m_normalScale{1, 1, 1};

    // Creation: the target defaults to `own`; the pressed scale becomes relative to its scale.
    void Setup(kelp::Transform* own);
    void Press(bool interactable) const { apply(interactable, m_transitionScale); }
    void Release(bool interactable) const { apply(interactable, m_normalScale); }

private:
    void apply(bool interactable, kelp::Vector3 scale) const;
};

} // namespace Framework
