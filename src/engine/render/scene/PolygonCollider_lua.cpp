// Script binding of PolygonCollider (Engine.PolygonCollider).
#include "engine/render/scene/PolygonCollider.h"
#include "engine/render/scene/RenderScene_lua.h"

namespace kelp::lua {

void BindPolygonCollider(State& state) {
    using P = PolygonCollider;
    // OverlapPoint is overloaded, so a static_cast to the exact member type picks out each
    // version; a bare &P::OverlapPoint would be ambiguous as a template argument. The Vector3
    // version is listed ahead of the Vector2 one.
    Class<P>(state, "Engine.PolygonCollider", "A 2D polygon in the object's local xy plane.")
        .field<&P::points>("points", "Corners of the polygon (Vector2).")
        .field<&P::offset>("offset", "Offset added to the points.")
        .method<static_cast<bool (P::*)(Vector3) const>(&P::OverlapPoint), static_cast<bool (P::*)(Vector2) const>(&P::OverlapPoint)>(
            "OverlapPoint", "Whether a world point lies inside the polygon.");
}

} // namespace kelp::lua
