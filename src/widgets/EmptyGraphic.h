// EmptyGraphic: a graphic that draws nothing and still catches pointer events over its rectangle.
#pragma once

#include "engine/graphics/VertexBuffer.h"
#include "engine/ui/Graphic.h"

namespace Framework {

class EmptyGraphic : public kelp::Graphic {
    KELP_OBJECT(EmptyGraphic, kelp::Graphic)
protected:
    void OnPopulateMesh(kelp::VertexBuffer& vh) override { vh.Clear(); }
};

} // namespace Framework
