// MeshEffect: a component that changes the mesh of the graphic on its object after the mesh
// population step. Effects run in component order; enabling or disabling one rebuilds the mesh.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/graphics/VertexBuffer.h"

namespace kelp {

class Graphic;

class MeshEffect : public Behaviour {
    KELP_OBJECT(MeshEffect, Behaviour)
public:
    // The graphic of this object, or none.
    Graphic* graphic() const;
    virtual void ModifyMesh(VertexBuffer& vh) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Asks the graphic for a new mesh (call after changing a setting).
    void SetGraphicDirty() const;
};

} // namespace kelp
