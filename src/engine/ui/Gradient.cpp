/*
 * Tints a mesh that is already populated: it measures the extent of the vertices along one axis,
 * turns each coordinate into a fraction of it and multiplies the blended colour into the vertex.
 * The setters mark the graphic dirty, since the tint is baked into the mesh.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace kelp {

void Gradient::setDirection(Direction d) {
    m_direction = d;
    SetGraphicDirty();
}

void Gradient::setColor1(Color c) {
    m_color1 = c;
    SetGraphicDirty();
}

void Gradient::setColor2(Color c) {
    m_color2 = c;
    SetGraphicDirty();
}

void Gradient::ModifyMesh(VertexBuffer& vh) {
    auto& verts = vh.vertices();
    if (verts.empty()) return;
    const bool vertical = m_direction == Direction::Vertical;
    auto coord = [vertical](const UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    auto [lo, hi] = std::minmax_element(verts.begin(), verts.end(),
                                        [&](const UIVertex& a, const UIVertex& b) { return coord(a) < coord(b); });
    const float min = coord(*lo), span = coord(*hi) - min;
    for (auto& v : verts) {
        // With y running from -50 to 50, a vertex at 25 gets t = 0.75. A mesh without extent on
        // the axis would divide by zero, so t stays 0 there.
        float t = span > 0 ? (coord(v) - min) / span : 0;
        // Vertical: t = 0 at the bottom (color2); horizontal: t = 0 at the left (color1).
        Color g = vertical ? Color::Lerp(m_color2, m_color1, t) : Color::Lerp(m_color1, m_color2, t);
        v.color = Color32::from(v.color.toColor() * g);
    }
}

} // namespace kelp
