/*
 * Checks the vertex buffer's bookkeeping: which triangles it accepts, how shared-vertex quads
 * unroll into a flat triangle stream, and how streams are put back in. Geometry is added, read
 * back by value and compared corner by corner, so the order of corners matters throughout.
 */
#include <gtest/gtest.h>

#include "engine/graphics/VertexBuffer.h"

using namespace kelp;

namespace {

UIVertex at(float x, float y) {
    UIVertex v;
    v.position = {x, y, 0};
    return v;
}

} // namespace

TEST(VertexBuffer, TrianglesMustNameAddedVertices) {
    VertexBuffer vb;
    vb.AddVert({0, 0, 0}, {255, 0, 0, 255}, {0, 0});
    vb.AddVert(at(1, 0));
    vb.AddVert(at(1, 1));
    EXPECT_TRUE(vb.AddTriangle(0, 1, 2));
    // Three vertices make 0 to 2 the valid indices. A refused triangle adds no indices, so the
    // count below stays at 3.
    EXPECT_FALSE(vb.AddTriangle(0, 1, 3));
    EXPECT_FALSE(vb.AddTriangle(-1, 1, 2));
    EXPECT_EQ(vb.currentVertCount(), 3);
    EXPECT_EQ(vb.currentIndexCount(), 3);
    UIVertex v;
    EXPECT_FALSE(vb.PopulateUIVertex(v, 3));
    ASSERT_TRUE(vb.PopulateUIVertex(v, 0));
    EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
}

TEST(VertexBuffer, QuadStreamReadBackAndReplace) {
    VertexBuffer vb;
    UIVertex q[4] = {at(0, 1), at(1, 1), at(1, 0), at(0, 0)};
    vb.AddUIVertexQuad(q);
    vb.AddRectQuad(Rect{10, 10, 5, 5}, {0, 0, 1, 1}, {});
    std::vector<UIVertex> stream;
    vb.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    // Corners 0, 1, 2, 2, 3, 0 of each quad.
    const float xs[6] = {0, 1, 1, 1, 0, 0}, ys[6] = {1, 1, 0, 0, 0, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(stream[static_cast<size_t>(i)].position.x, xs[i]) << i;
        EXPECT_EQ(stream[static_cast<size_t>(i)].position.y, ys[i]) << i;
    }
    // Y points up: the rect starts at y 10 and is 5 high, so its top is 15.
    EXPECT_EQ(stream[6].position, (Vector3{10, 15, 0})); // top-left of the rect quad
    EXPECT_EQ(stream[6].uv0, (Vector2{0, 1}));

    for (auto& v : stream) v.position.x += 100;
    // Without this the stream would land behind the 8 vertices already there.
    vb.Clear();
    vb.AddUIVertexTriangleStream(stream);
    // A stream shares no corners, so two quads come back as 12 vertices rather than 8.
    EXPECT_EQ(vb.currentVertCount(), 12);
    EXPECT_EQ(vb.currentIndexCount(), 12);
    std::vector<UIVertex> again;
    vb.GetUIVertexStream(again);
    EXPECT_EQ(again[1].position.x, 101);
}

TEST(VertexBuffer, StreamWithIndicesIsOffset) {
    VertexBuffer vb;
    vb.AddVert(at(0, 0));
    const UIVertex verts[3] = {at(1, 0), at(2, 0), at(3, 0)};
    const int idx[4] = {0, 1, 2, 9}; // a trailing partial triangle is ignored
    vb.AddUIVertexStream(verts, idx);
    ASSERT_EQ(vb.currentIndexCount(), 3);
    // One vertex was already present, so stream index 0 becomes 1 and 2 becomes 3.
    EXPECT_EQ(vb.indices()[0], 1u);
    EXPECT_EQ(vb.indices()[2], 3u);
}
