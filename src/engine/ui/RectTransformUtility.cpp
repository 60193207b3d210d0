/*
 * Converts between screen points and rectangles, and finds where an object lies on screen or why a
 * touch misses it. Point tests cast a ray onto the rectangle's plane, take the hit into local
 * space and compare it with the rect there, so rotated rectangles work. The other direction
 * projects corners to the screen. A null or dead camera selects the overlay case, where world x
 * and y are pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/ScenePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace kelp {

namespace {

// Overlay rays start this far behind the screen plane.
constexpr float kOverlayRayStart = 100000.f;

Camera* live(Camera* c) { return isAlive(c) ? c : nullptr; }

} // namespace

Ray RectTransformUtility::ScreenPointToRay(Camera* camera, Vector2 p) {
    if (Camera* c = live(camera)) return c->ScreenPointToRay(p);
    // Starting far back lets the ray also reach overlay rectangles with a negative z, down to
    // -100000.
    return {{p.x, p.y, -kOverlayRayStart}, {0, 0, 1}};
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 world) {
    if (Camera* c = live(camera)) return c->WorldToScreenPoint(world).xy();
    return world.xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Camera* camera, Vector3& worldPoint) {
    if (!isAlive(rect)) return false;
    Ray ray = ScreenPointToRay(camera, screenPoint);
    Vector3 normal = rect->rotation() * Vector3{0, 0, -1};
    float d = 0;
    if (!ray.IntersectPlane(normal, rect->position(), d)) return false;
    worldPoint = ray.GetPoint(d);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = rect->InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    // A small tolerance absorbs the rounding of the world round trip.
    constexpr float e = 1e-3f;
    // The tolerance is in local units: with xMax 50, a hit at 50.0005 still counts and 50.002
    // doesn't.
    return local.x >= r.xMin() - e && local.x <= r.xMax() + e && local.y >= r.yMin() - e && local.y <= r.yMax() + e;
}

Rect RectTransformUtility::ScreenRect(RectTransform* rect, Camera* camera) {
    if (!isAlive(rect)) return {};
    auto corners = rect->GetWorldCorners();
    // Inverted start values, which the first corner replaces. A rotated rectangle gets its
    // enclosing box: a 100 by 100 square turned 45 degrees spans about 141 each way.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const auto& c : corners) {
        Vector2 s = WorldToScreenPoint(camera, c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransformUtility::ScreenCenterOf(const std::string& path, Vector2& out, std::string& error) {
    Quarl* q = Quarl::Find(path);
    if (!isAlive(q)) {
        error = "no active object at \"" + path + "\"";
        return false;
    }
    RectTransform* rect = q->rectTransform();
    if (!rect) {
        error = "\"" + path + "\" has no rectangle";
        return false;
    }
    Canvas* canvas = q->GetComponentInParent<Canvas>();
    Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    auto corners = rect->GetWorldCorners();
    // Midpoint of two opposite corners after projection; under perspective this can differ from
    // the projected centre.
    out = (WorldToScreenPoint(camera, corners[0]) + WorldToScreenPoint(camera, corners[2])) / 2;
    return true;
}

std::string RectTransformUtility::MissOf(const std::string& path, Vector2 at) {
    // The far edges count as outside: at width 1920, x = 1919.5 passes and 1920 doesn't.
    if (at.x < 0 || at.y < 0 || at.x >= float(Screen::width()) || at.y >= float(Screen::height()))
        return "outside the screen (" + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
               "): the touch hits nothing";
    Quarl* q = Quarl::Find(path);
    // A path without a live object also yields an empty string; ScreenCenterOf is the one that
    // reports it.
    if (!isAlive(q)) return {};
    Canvas* canvas = q->GetComponentInParent<Canvas>();
    Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    // Goes upward from the object itself, so the nearest enabled mask that excludes the point is
    // the one named.
    for (Transform* t = q->transform(); t; t = t->parent()) {
        auto* mask = t->quarl()->GetComponent<RectMask>();
        RectTransform* area = t->quarl()->rectTransform();
        if (mask && mask->enabled() && area && !RectangleContainsScreenPoint(area, at, camera))
            return "outside the mask of \"" + ScenePathOf(t->quarl()) + "\": the touch hits nothing there";
    }
    return {};
}

} // namespace kelp
