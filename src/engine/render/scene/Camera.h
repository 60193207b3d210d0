// Camera: a view into the world (orthographic or perspective) drawn into its viewport of the
// screen, in depth order, showing the layers of its culling mask.
//
// Conventions: the camera looks along its local +z with +y up. Screen points are pixels with
// the origin at the bottom-left of the screen; their z is the distance in front of the camera.
// Viewport points run 0..1 over the camera's pixel rectangle.
#pragma once

#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/render/scene/LayerMask.h"
#include "engine/render/scene/Ray.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Behaviour.h"

namespace kelp {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
    KELP_OBJECT(Camera, Behaviour)
public:
    Camera();
    ~Camera() override;

    // Projection and viewport: each change grows version().
    bool orthographic() const noexcept { return m_orthographic; }
    void setOrthographic(bool on);
    float orthographicSize() const noexcept { return m_orthographicSize; }   // half the view height, world units
    void setOrthographicSize(float size);
    float fieldOfView() const noexcept { return m_fieldOfView; }   // vertical, degrees
    void setFieldOfView(float degrees);
    // Normalised viewport rectangle on the screen.
    Rect rect() const noexcept { return m_rect; }
    void setRect(Rect rect);
    // Grows with every change of the projection or the viewport; no two cameras share a value
    // (for caches).
    uint64_t version() const noexcept { return m_version; }

    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;              // lower depths draw first
    // Layers drawn; layer 31 (HIDE) is left out by default.
    uint32_t cullingMask = LayerMask::kEverything & ~(1u << LayerMask::kHidden);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // Inline: a rect returned by a call comes back in two registers that the caller merges
    // through memory, a store-forwarding stall in every frame's canvas placement check.
    Rect pixelRect() const {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        float x0 = Clamp01(m_rect.x), y0 = Clamp01(m_rect.y);
        float x1 = Clamp01(m_rect.x + m_rect.width), y1 = Clamp01(m_rect.y + m_rect.height);
        return Rect::MinMax(x0 * w, y0 * h, x1 * w, y1 * h);
    }
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    bool cullsLayer(int layer) const noexcept { return !LayerMask{cullingMask}.contains(layer); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* main();
    // Every live camera, enabled or not, in depth order (creation order among equals).
    static std::vector<Camera*> allCameras();

protected:
    void onAttached() override;
    void onDestroyed() override;

private:
    // Sets a projection or viewport field; a change takes a new version.
    template <class T> void assign(T& field, T value);
    // Camera-space point (x right, y up, z forward) of a world point, and back.
    Vector3 toCamera(Vector3 world) const;
    Vector3 fromCamera(Vector3 cam) const;
    // Half extents of the view at distance z (world units).
    Vector2 halfExtentsAt(float z) const;

    bool m_orthographic = true;
    float m_orthographicSize = 5;
    float m_fieldOfView = 60;
    Rect m_rect{0, 0, 1, 1};
    uint64_t m_version;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(CameraClearFlags, "CameraClearFlags", "SolidColor", "Depth", "Nothing");

} // namespace kelp
