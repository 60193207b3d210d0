// UIDissolve: dissolves a set of images together. StartDissolve(true) gives them one dissolve
// material (a recycled one, or a copy of m_material) with a new random seed and raises its
// "_DissolveThreshold" from 0 to 1 over m_time seconds of real time (at least 0.001 s), one step
// at the end of each frame; StartDissolve(false) puts their default material back. Materials
// handed back are queued in the world for later dissolves of any UIDissolve.
#pragma once

#include <vector>

#include "engine/graphics/Material.h"
#include "engine/scene/Behaviour.h"
#include "widgets/ImageEx.h"

namespace Framework::UI {

class UIDissolve : public kelp::Behaviour {
    KELP_OBJECT(UIDissolve, kelp::Behaviour)
public:
    void StartDissolve(bool dissolve);
    void ExeStart() { StartDissolve(true); }
    void ExeStop() { StartDissolve(false); }
    // A queued material, else a new copy of m_material (none without one).
    kelp::Ref<kelp::Material> GetMaterial() const;
    // Queues the material for reuse (none is ignored).
    static void RemoveMaterial(kelp::Ref<kelp::Material> material);
    // Materials waiting for reuse.
    static size_t queuedMaterials();

    std::vector<kelp::Ref<ImageEx>> m_target;
    kelp::Ref<kelp::Material> m_material;
    float m_time = 1;
    kelp::Ref<kelp::Material> m_materialTemp;

private:
    kelp::Task Dissolve();
};

} // namespace Framework::UI
