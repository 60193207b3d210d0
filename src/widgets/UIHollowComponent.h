// UIHollowComponent: an overlay over its rectangle with a hole around a target. The drawn hole
// spans the target and its descendants; the clickable hole is the target's own rectangle. The
// hole follows a moved target only through UpdateTarget.
#pragma once

#include "engine/scene/RectTransform.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/events/RaycastFilter.h"

namespace Framework::UI {

class UIHollowComponent : public kelp::MaskableGraphic, public kelp::RaycastFilter {
    KELP_OBJECT(UIHollowComponent, kelp::MaskableGraphic)
public:
    void SetTarget(kelp::RectTransform* target);
    // Sets the corners (local space); the same corners again change nothing.
    void SetTarget(kelp::Vector3 targetMin, kelp::Vector3 targetMax);
    void UpdateTarget();
    void RefreshView();

    bool IsRaycastLocationValid(kelp::Vector2 screenPoint, kelp::Camera* eventCamera) const override;

    kelp::Ref<kelp::RectTransform> m_target;
    kelp::Vector3 m_targetMin;
    kelp::Vector3 m_targetMax;
    bool m_canRefresh = true;
    kelp::Ref<kelp::RectTransform> m_cacheTrans;

protected:
    void Awake() override;
    void Start() override;
    void OnPopulateMesh(kelp::VertexBuffer& vh) override;
};

} // namespace Framework::UI
