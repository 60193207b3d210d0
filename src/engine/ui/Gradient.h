// Gradient: a mesh effect blending two colours over the mesh, top to bottom or left to right,
// multiplied into the vertex colours.
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/ui/MeshEffect.h"

namespace kelp {

class Gradient : public MeshEffect {
    KELP_OBJECT(Gradient, MeshEffect)
public:
    enum class Direction { Vertical, Horizontal };

    Direction direction() const noexcept { return m_direction; }
    void setDirection(Direction d);
    // Colour at the top (vertical) or the left (horizontal).
    Color color1() const noexcept { return m_color1; }
    void setColor1(Color c);
    // Colour at the bottom (vertical) or the right (horizontal).
    Color color2() const noexcept { return m_color2; }
    void setColor2(Color c);

    void ModifyMesh(VertexBuffer& vh) override;

private:
    Direction m_direction = Direction::Vertical;
    Color m_color1 = Color::white();
    Color m_color2 = Color::black();
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(Gradient::Direction, "Gradient.Direction", "Vertical", "Horizontal");

} // namespace kelp
