/*
 * Converts points between world, viewport and screen space for a camera, and keeps the list of
 * cameras that the static lookups walk. A world point first goes into camera space, then is
 * divided by the size of the view at its depth to give viewport units, and pixelRect() turns those
 * into pixels; the way back undoes the same steps in reverse. A camera joins the list when
 * attached and leaves it when destroyed. Projection and viewport setters share one change counter,
 * which supplies every version().
 */
#include "engine/render/scene/Camera.h"

#include <algorithm>
#include <numbers>

#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/core/World.h"

namespace kelp {

namespace {

struct LiveCameras {
    std::vector<Camera*> list;
};

std::vector<Camera*>& registry() { return World::current().get<LiveCameras>().list; }

uint64_t g_changeCounter = 0;

} // namespace

Camera::Camera() : m_version(++g_changeCounter) {}
Camera::~Camera() {
    // Uses findState and its null check because the world may hold no camera list by now. After
    // onDestroyed() the camera is already gone from the list and this erases nothing.
    if (auto* live = World::findState<LiveCameras>()) std::erase(live->list, this);
}

void Camera::onAttached() { registry().push_back(this); }

void Camera::onDestroyed() {
    std::erase(registry(), this);
    Behaviour::onDestroyed();
}

template <class T> void Camera::assign(T& field, T value) {
    // Setting an equal value keeps the version, so caches keyed on it stay valid.
    if (field == value) return;
    field = value;
    m_version = ++g_changeCounter;
}

void Camera::setOrthographic(bool on) { assign(m_orthographic, on); }
void Camera::setOrthographicSize(float size) { assign(m_orthographicSize, size); }
void Camera::setFieldOfView(float degrees) { assign(m_fieldOfView, degrees); }
void Camera::setRect(Rect rect) { assign(m_rect, rect); }

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

Vector3 Camera::toCamera(Vector3 world) const {
    const Transform* t = transform();
    if (!t) return world;
    // Only position and rotation are undone; the object's scale does not affect the view.
    return t->rotation().inverse() * (world - t->position());
}

Vector3 Camera::fromCamera(Vector3 cam) const {
    const Transform* t = transform();
    if (!t) return cam;
    return t->position() + t->rotation() * cam;
}

Vector2 Camera::halfExtentsAt(float z) const {
    // Perspective grows with distance: 60 degrees at z 10 gives 10 * tan(30°), about 5.77.
    // Orthographic ignores z.
    float halfH = m_orthographic ? m_orthographicSize
                                 : z * std::tan(m_fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.f);
    return {halfH * aspect(), halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = toCamera(world);
    Vector2 he = halfExtentsAt(c.z);
    // In perspective the extents are zero at z 0; the centre is returned instead of dividing by
    // them.
    if (std::fabs(he.x) < 1e-12f || std::fabs(he.y) < 1e-12f) return {0.5f, 0.5f, c.z};
    return {0.5f + c.x / (2 * he.x), 0.5f + c.y / (2 * he.y), c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector2 he = halfExtentsAt(v.z);
    return fromCamera({(v.x - 0.5f) * 2 * he.x, (v.y - 0.5f) * 2 * he.y, v.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // An empty pixel rectangle divides by 1 rather than 0.
    float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Transform* t = transform();
    Vector3 forward = t ? t->rotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
    if (m_orthographic) return {nearPoint, forward};
    Vector3 eye = t ? t->position() : Vector3{};
    Vector3 dir = (nearPoint - eye).normalized();
    // With a near plane at distance 0 the near point is the eye itself and gives no direction, so
    // the ray falls back to forward.
    return {nearPoint, dir.magnitude() > 0 ? dir : forward};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

Camera* Camera::main() {
    // Goes in order of attachment; depth plays no part.
    for (Camera* c : registry())
        if (c->alive() && c->isActiveAndEnabled() && c->quarl() && c->quarl()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (c->alive()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

} // namespace kelp
