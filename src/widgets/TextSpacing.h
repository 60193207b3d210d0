// TextSpacing: a mesh effect that spreads the glyphs of a text apart: each glyph of a line moves
// right by spacing_x per glyph before it, each line down by spacing_y per line above it. A glyph
// starting no more than 10 units right of the line's first glyph begins a new line.
#pragma once

#include <vector>

#include "engine/graphics/UIVertex.h"
#include "engine/ui/MeshEffect.h"

class TextSpacing : public kelp::MeshEffect {
    KELP_OBJECT(TextSpacing, kelp::MeshEffect)
public:
    static constexpr int VERTEXT_RANGE = 6;
    void ModifyMesh(kelp::VertexBuffer& vh) override;

    float spacing_x = 0;
    float spacing_y = 0;

private:
    std::vector<kelp::UIVertex> mVertexList;
};
