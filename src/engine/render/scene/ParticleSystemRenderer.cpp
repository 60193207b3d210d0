/*
 * Turns the live particles of the sibling ParticleSystem into one world-space quad each, centred
 * on the particle; without a live system the mesh stays empty.
 */
#include "engine/render/scene/ParticleSystemRenderer.h"

#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/Quarl.h"

namespace kelp {

void ParticleSystemRenderer::BuildMesh(VertexBuffer& out) const {
    out.Clear();
    auto* system = quarl() ? quarl()->GetComponent<ParticleSystem>() : nullptr;
    if (!system || !system->alive()) return;
    for (const Particle& p : system->particles()) {
        const float h = p.size / 2;
        const Rect r{p.position.x - h, p.position.y - h, p.size, p.size};
        const int first = out.currentVertCount();
        out.AddRectQuad(r, {0, 0, 1, 1}, p.color);
        // The rectangle carries just x and y, so depth is written into the vertices added since
        // `first`.
        for (int i = first; i < out.currentVertCount(); ++i) out.vertices()[static_cast<size_t>(i)].position.z = p.position.z;
    }
}

} // namespace kelp
