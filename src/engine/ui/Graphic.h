// Graphic: a UI element that draws a mesh in its rectangle: colour, material, raycast target,
// the dirty flags of layout, vertices and material, and the mesh its population step and the
// mesh effects of its object build. The mesh is kept until something marks it dirty.
//
// Mesh space: the local space of the graphic's RectTransform (origin at the pivot, y up).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"
#include "engine/graphics/VertexBuffer.h"

namespace kelp {

class Camera;
class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour {
    KELP_OBJECT(Graphic, Behaviour)
public:
    Graphic();
    ~Graphic() override;

    Color color() const noexcept { return m_color; }
    virtual void setColor(Color c);

    // None means the default UI material.
    const Ref<Material>& material() const noexcept { return m_material; }
    virtual void setMaterial(Ref<Material> material);
    // The material drawn with: the own one, or none for the default.
    virtual Material* materialForRendering() const;

    bool raycastTarget() const noexcept { return m_raycastTarget; }
    void setRaycastTarget(bool on) { m_raycastTarget = on; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it; none outside any canvas.
    Canvas* canvas() const { return m_canvasVersion == Quarl::structureVersion() ? m_canvas : lookUpCanvas(); }
    // Place in its canvas's draw order (0 first), as of the last walk of that canvas; -1 when
    // not drawn.
    int depth() const noexcept { return m_depth; }

    // Sizes this graphic asks of a layout group (local units); 0 by default.
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

    // Texture sampled; none draws white.
    virtual Texture* mainTexture() const { return nullptr; }

    // Dirty flags. SetVerticesDirty schedules the mesh population step for the next UI rebuild.
    void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool verticesDirty() const noexcept { return m_verticesDirty; }

    // Runs what is dirty now: the material update step, then the population step and the mesh
    // effects when the vertices are dirty or the rectangle changed. True when the mesh was built.
    bool Rebuild();
    // The built mesh (local space), after mesh effects.
    const VertexBuffer& mesh() const noexcept { return m_mesh; }
    // Grows each time the mesh is built.
    uint64_t meshVersion() const noexcept { return m_meshVersion; }

    // Hit test of a screen point seen through `eventCamera` (none for overlay canvases): inside
    // the rectangle and inside every RectMask that clips it.
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;

    // Pixel snapping of local points (no-op unless the canvas is pixel perfect).
    Vector2 PixelAdjustPoint(Vector2 point) const;
    Rect GetPixelAdjustedRect() const;

    // Every live graphic, in creation order (for the UI rebuild).
    static const std::vector<Graphic*>& allGraphics();
    // Number of mesh population steps run since start (tests and benchmarks).
    static uint64_t populateCount();

protected:
    // The mesh population step; the default fills one quad over the rectangle in the colour.
    virtual void OnPopulateMesh(VertexBuffer& vh);
    // The material update step (runs when the material is dirty).
    virtual void UpdateMaterial() {}
    // The rectangle the default mesh covers, in local space.
    Rect drawingRect() const;

    // True when the mesh must be built again for a reason the flags do not show.
    virtual bool meshOutdated() const { return false; }

    void onAttached() override;
    void onDestroyed() override;
    void OnEnable() override;

private:
    friend class Canvas;
    Canvas* lookUpCanvas() const;
    Color m_color = Color::white();
    Ref<Material> m_material;
    bool m_raycastTarget = true;
    bool m_verticesDirty = true;
    bool m_materialDirty = true;
    int m_depth = -1;
    VertexBuffer m_mesh;
    uint64_t m_meshVersion = 0;
    uint64_t m_builtTransformVersion = 0;
    Rect m_builtRect;
    int m_registryIndex = -1;
    // canvas() as of Quarl::structureVersion() m_canvasVersion.
    mutable Canvas* m_canvas = nullptr;
    mutable uint64_t m_canvasVersion = 0;
};

} // namespace kelp
