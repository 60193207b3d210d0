/*
 * Unpacks the mesh into a triangle stream, shifts the six vertices of each glyph by its place in
 * the line and its line number, and writes the stream back.
 */
#include "widgets/TextSpacing.h"

#include <algorithm>

#include "engine/graphics/VertexBuffer.h"

namespace {

float leftOf(const std::vector<kelp::UIVertex>& v, size_t glyph) {
    float x = v[glyph * TextSpacing::VERTEXT_RANGE].position.x;
    for (int k = 1; k < TextSpacing::VERTEXT_RANGE; ++k) x = std::min(x, v[glyph * TextSpacing::VERTEXT_RANGE + k].position.x);
    return x;
}

} // namespace

void TextSpacing::ModifyMesh(kelp::VertexBuffer& vh) {
    if ((spacing_x == 0 && spacing_y == 0) || !isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    vh.GetUIVertexStream(mVertexList);
    const size_t glyphs = mVertexList.size() / VERTEXT_RANGE;
    if (glyphs == 0) return;
    float a = leftOf(mVertexList, 0);
    int line = 1, b = 2;
    // The first glyph stays put, so b starts at 2. Glyphs are measured before they are moved, so a
    // and v are both unshifted.
    for (size_t g = 1; g < glyphs; ++g) {
        const float v = leftOf(mVertexList, g);
        if (a - v >= -10) {
            ++line;
            b = 1;
            a = v;
        }
        // With spacings 2 and 5, the third glyph of the second line moves by (4, -5).
        const float dx = (b - 1) * spacing_x, dy = -(line - 1) * spacing_y;
        for (int k = 0; k < VERTEXT_RANGE; ++k) {
            kelp::Vector3& p = mVertexList[g * VERTEXT_RANGE + k].position;
            p.x += dx;
            p.y += dy;
        }
        ++b;
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(mVertexList);
}
