// UIChildMask: applies one stencil test to every UI graphic, renderer (particles and others) and
// skeleton renderer below it, kinds switched on by m_ugui, m_particle and m_sinew, and takes it
// off again. It applies on its first frame and resets on destroy; objects placed under it later
// are added with AddUI / AddParticle / AddSinew. With m_particle on, skeleton renderers get the
// renderer treatment as well (they are renderers).
#pragma once

#include <vector>

#include "engine/render/Stencil.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Graphic.h"

namespace Framework::UI {

class UIChildMask : public kelp::Behaviour {
    KELP_OBJECT(UIChildMask, kelp::Behaviour)
public:
    void ApplyMask();
    void AddUI(kelp::Quarl* go);
    void AddParticle(kelp::Quarl* go);
    void AddSinew(kelp::Quarl* go);
    void ResetUI(kelp::Quarl* go);
    void ResetParticle(kelp::Quarl* go);
    void ResetSinew(kelp::Quarl* go);
    void ResetMask();

    kelp::CompareFunction m_stencilComp = kelp::CompareFunction::Equal;
    float m_stencilRef = 1;
    kelp::StencilOp m_stencilOp = kelp::StencilOp::Keep;
    bool m_ugui = true;
    bool m_particle = false;
    bool m_sinew = false;
    std::vector<kelp::Ref<kelp::Graphic>> m_graphics;
    std::vector<kelp::Ref<kelp::Renderer>> m_renderers;
    std::vector<kelp::Ref<kelp::SkeletonRenderer>> m_skeletonRenderers;

protected:
    void Start() override { ApplyMask(); }
    void OnDestroy() override { ResetMask(); }
};

} // namespace Framework::UI
