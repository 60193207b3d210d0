// Canvas: the root of a tree of UI graphics drawn together, in hierarchy order, into one layer of
// the picture. A root canvas is placed over the screen (overlay) or in front of a camera; a
// nested canvas draws with its parent unless it overrides sorting, when it sorts on its own.
//
// Overlay canvases: world units are screen pixels (origin bottom-left); their rectangle is the
// screen divided by the scale factor and scaled back up. Camera canvases sit `planeDistance`
// in front of their camera and fill its view; without a camera they behave as overlay.
// Draw order: cameras by depth, then overlay canvases; within one, by sorting layer, then
// sortingOrder of the sorting canvas (see sortingCanvas), then creation order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"

namespace kelp {

class Camera;
class CanvasScaler;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
    KELP_OBJECT(Canvas, Behaviour)
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const noexcept { return m_renderMode; }
    void setRenderMode(RenderMode mode);
    Camera* worldCamera() const;
    void setWorldCamera(Camera* camera);
    float planeDistance() const noexcept { return m_planeDistance; }
    void setPlaneDistance(float d);
    // The camera events and drawing use: the world camera of the root canvas in camera or world
    // mode; none for overlay (or a camera canvas without a live camera).
    Camera* eventCamera() const;

    // Sorting. A nested canvas uses its own order only with overrideSorting.
    bool overrideSorting() const noexcept { return m_overrideSorting; }
    void setOverrideSorting(bool on) { m_overrideSorting = on; }
    int sortingOrder() const noexcept { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    int sortingLayerID() const noexcept { return m_sortingLayerID; }
    void setSortingLayerID(int id) { m_sortingLayerID = id; }
    std::string sortingLayerName() const;
    void setSortingLayerName(std::string_view name);
    // The canvas whose sorting values decide where this one draws: itself for a root canvas or
    // one with overrideSorting, else its parent canvas's sorting canvas.
    Canvas* sortingCanvas() const;

    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // The nearest enabled canvas above this one (none for a root).
    Canvas* parentCanvas() const { return structure().parent; }
    Canvas* rootCanvas() const;
    // The CanvasScaler of this canvas's object, or none.
    CanvasScaler* scaler() const { return structure().scaler; }

    // Local units to pixels (set by a CanvasScaler on the root; nested canvases read the root's).
    float scaleFactor() const;
    void setScaleFactor(float s);
    float referencePixelsPerUnit() const noexcept { return m_referencePixelsPerUnit; }
    void setReferencePixelsPerUnit(float v) { m_referencePixelsPerUnit = v; }
    bool pixelPerfect() const noexcept { return m_pixelPerfect; }
    void setPixelPerfect(bool on) { m_pixelPerfect = on; }

    RectTransform* rectTransform() const;
    // Places a root overlay or camera canvas over the screen (runs at each UI rebuild, for root
    // canvases only; nothing to do while the screen, the camera, the scale and the canvas's
    // transform are unchanged).
    void UpdateRootPlacement();

    // Graphics this canvas draws (those whose nearest canvas it is), in draw order; sets their
    // depth. Inactive and disabled graphics are left out, and so are graphics on layer 31.
    std::vector<Graphic*> graphicsInDrawOrder() const;
    // Everything a sorting canvas draws as one unit, in draw order: its graphics and those of
    // nested canvases that do not override sorting. Sets the graphics' depth.
    std::vector<Graphic*> drawList() const;

    // Every live canvas in creation order, enabled or not.
    static const std::vector<Canvas*>& allCanvases();

protected:
    void onAttached() override;
    void onDestroyed() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the scene's structure decides (see Quarl::structureVersion), looked up again when it
    // changes: the parent canvas and the scaler.
    struct Structure {
        uint64_t version = 0;
        Canvas* parent = nullptr;
        CanvasScaler* scaler = nullptr;
    };
    // What a root placement depends on: the same inputs place the canvas the same way. Versions
    // stand for the screen, the camera's projection and viewport, and the transforms.
    struct PlacementInputs {
        RenderMode mode = RenderMode::WorldSpace;
        const Camera* camera = nullptr;
        uint64_t screenVersion = 0, cameraVersion = 0, cameraTransformVersion = 0, rectVersion = 0;
        float scale = 0, planeDistance = 0;
        bool operator==(const PlacementInputs&) const = default;
    };
    const Structure& structure() const {
        if (m_structure.version != Quarl::structureVersion()) lookUpStructure();
        return m_structure;
    }
    void lookUpStructure() const;
    void collect(class Transform* t, std::vector<Graphic*>& out) const;
    mutable Structure m_structure;
    PlacementInputs m_placed;   // inputs of the last placement (rectVersion 0: none yet)
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100;
    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    int m_sortingLayerID = 0;
    float m_scaleFactor = 1;
    float m_referencePixelsPerUnit = 100;
    bool m_pixelPerfect = false;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(RenderMode, "RenderMode", "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");

} // namespace kelp
