/*
 * Appends vertices and triangle indices to two growing arrays. Shapes put their vertices at the
 * end and shift their indices by the count present before, so earlier indices stay valid. Indices
 * from callers pass through AddTriangle's range check, while quads and triangle streams generate
 * their own and skip it. GetUIVertexStream expands the result into the flat form that
 * AddUIVertexTriangleStream takes.
 */
#include "engine/graphics/VertexBuffer.h"

namespace kelp {

void VertexBuffer::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

void VertexBuffer::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    m_vertices.push_back(v);
}

bool VertexBuffer::AddTriangle(int a, int b, int c) {
    const int n = currentVertCount();
    // All three are checked before the first push, so a refused triangle leaves no partial entry
    // behind.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return false;
    m_indices.push_back(static_cast<uint32_t>(a));
    m_indices.push_back(static_cast<uint32_t>(b));
    m_indices.push_back(static_cast<uint32_t>(c));
    return true;
}

void VertexBuffer::AddUIVertexQuad(std::span<const UIVertex, 4> quad) {
    // Taken before the insert: with 4 vertices present, the quad's indices become 4, 5, 6, 6, 7,
    // 4.
    const auto base = static_cast<uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), quad.begin(), quad.end());
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) m_indices.push_back(base + i);
}

void VertexBuffer::AddRectQuad(Rect r, Vector4 uv, Color32 color) {
    UIVertex q[4];
    // Both corner lists run clockwise from the top-left and must stay in step; the top edge pairs
    // yMax with uv.w.
    const Vector3 p[4] = {{r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMin()}};
    const Vector2 t[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = p[i];
        q[i].uv0 = t[i];
        q[i].color = color;
    }
    AddUIVertexQuad(q);
}

void VertexBuffer::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices) {
    const int base = currentVertCount();
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    // One or two leftover indices are dropped. A triangle that AddTriangle refuses is skipped,
    // though its vertices stay.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
}

void VertexBuffer::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
    // Incomplete triangles are cut off: 7 vertices add 6.
    const size_t whole = stream.size() - stream.size() % 3;
    auto base = static_cast<uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(whole));
    for (size_t i = 0; i < whole; ++i) m_indices.push_back(base + static_cast<uint32_t>(i));
}

bool VertexBuffer::PopulateUIVertex(UIVertex& v, int i) const {
    if (i < 0 || i >= currentVertCount()) return false;
    v = m_vertices[static_cast<size_t>(i)];
    return true;
}

bool VertexBuffer::SetUIVertex(const UIVertex& v, int i) {
    if (i < 0 || i >= currentVertCount()) return false;
    m_vertices[static_cast<size_t>(i)] = v;
    return true;
}

void VertexBuffer::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_indices.size());
    // Shared vertices are repeated, so a quad of 4 yields 6 entries.
    for (uint32_t i : m_indices) stream.push_back(m_vertices[i]);
}

} // namespace kelp
