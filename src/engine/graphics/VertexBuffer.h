// VertexBuffer: the mesh a graphic's population step fills: vertices and a triangle index list.
// A quad is four vertices (clockwise from the top-left for glyphs) and triangles (0,1,2),(2,3,0).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/UIVertex.h"

namespace kelp {

class VertexBuffer {
public:
    void Clear();

    int currentVertCount() const noexcept { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const noexcept { return static_cast<int>(m_indices.size()); }

    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    // Indices of vertices already added; a triangle naming a missing vertex is refused (false).
    bool AddTriangle(int a, int b, int c);
    // Four vertices and the two triangles (0,1,2), (2,3,0).
    void AddUIVertexQuad(std::span<const UIVertex, 4> quad);
    // An axis-aligned quad over `r` with texture coordinates uv = (uMin, vMin, uMax, vMax).
    void AddRectQuad(Rect r, Vector4 uv, Color32 color);
    // Vertices with their own index list (offset by the vertices already present).
    void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices);
    // Every three vertices form one triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> stream);

    // Reads vertex i (false when out of range) and writes it back.
    bool PopulateUIVertex(UIVertex& v, int i) const;
    bool SetUIVertex(const UIVertex& v, int i);
    // The triangle stream: one vertex per index, three per triangle (the list is cleared first).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& vertices() const noexcept { return m_vertices; }
    std::vector<UIVertex>& vertices() noexcept { return m_vertices; }
    const std::vector<uint32_t>& indices() const noexcept { return m_indices; }

    void swap(VertexBuffer& o) noexcept { m_vertices.swap(o.m_vertices); m_indices.swap(o.m_indices); }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

} // namespace kelp
