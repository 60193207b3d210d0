// UITest: a small test component. On its first frame it clips the first particle system below
// it to the rectangle of the nearest RectMask above it, by setting "_MinX", "_MinY", "_MaxX" and
// "_MaxY" (world corners) on that particle renderer's material, and logs the corners as an error
// line; without such a mask or particle system it fails. SetSortingOrder gives every renderer on
// it and below it (inactive ones included) the sorting order `order`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/scene/Renderer.h"

namespace Framework::UI {

class UITest : public kelp::Behaviour {
    KELP_OBJECT(UITest, kelp::Behaviour)
public:
    void SetSortingOrder();

    std::vector<kelp::Ref<kelp::Renderer>> m_renders;
    int32_t order = 0;

protected:
    void Start() override;
};

} // namespace Framework::UI
