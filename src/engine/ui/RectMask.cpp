/*
 * Answers where the mask lies on screen and whether a screen point hits it, by passing its
 * object's RectTransform to RectTransformUtility. Without an object the transform is null, and
 * nothing is hit.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace kelp {

RectTransform* RectMask::rectTransform() const { return quarl() ? quarl()->rectTransform() : nullptr; }

Rect RectMask::screenRect(Camera* camera) const { return RectTransformUtility::ScreenRect(rectTransform(), camera); }

bool RectMask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

} // namespace kelp
