// ParticleSystemRenderer: draws the particles of the ParticleSystem on its object as quads
// facing the camera's plane (the xy plane), with the material's texture.
#pragma once

#include "engine/render/scene/Renderer.h"

namespace kelp {

class ParticleSystemRenderer : public Renderer {
    KELP_OBJECT(ParticleSystemRenderer, Renderer)
public:
    void BuildMesh(VertexBuffer& out) const override;
};

} // namespace kelp
