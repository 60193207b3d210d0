// RectTransformUtility: conversions between screen points and rectangle transforms. A camera of
// none means screen-space overlay, where world units are screen pixels.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/scene/Ray.h"

namespace kelp {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The ray of a screen point: through the camera, or straight along +z from z = -far for none.
    static Ray ScreenPointToRay(Camera* camera, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 world);
    // Where the ray meets the plane of the rectangle; false (result untouched) when it misses.
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                   Vector3& worldPoint);
    // The same point in the rectangle's local space (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                   Vector2& localPoint);
    // Whether the point lies inside the rectangle (edges included). A dead or missing rectangle
    // contains nothing.
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera = nullptr);
    // Screen bounds of the rectangle's four corners.
    static Rect ScreenRect(RectTransform* rect, Camera* camera);
    // Centre on screen of the rectangle of the object at `path`, through the camera of its
    // canvas (overlay canvases map 1:1 to the screen); false when no active object has that path
    // or it has no rectangle (the reason goes to `error`). The input's screen locator.
    static bool ScreenCenterOf(const std::string& path, Vector2& out, std::string& error);
    // Why a touch at the screen point `at` hits nothing of the object at `path`: off the screen,
    // or outside the first enabled mask above (or on) it; empty when it lands. The input's miss
    // locator.
    static std::string MissOf(const std::string& path, Vector2 at);
};

} // namespace kelp
