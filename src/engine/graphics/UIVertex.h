// UIVertex: one vertex of a UI mesh, as mesh population steps fill it and the renderer draws it.
#pragma once

#include "engine/core/Math.h"

namespace kelp {

struct UIVertex {
    Vector3 position;          // local space of the graphic's rectangle transform
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;               // texture coordinates
    Vector2 uv1;               // free channel for effects
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
};

} // namespace kelp
