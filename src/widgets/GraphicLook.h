// GraphicLook: the colour operations the image widgets share: an HTML colour, the alpha alone, and
// the object's two-colour Gradient effect.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace kelp {
class Graphic;
class Quarl;
} // namespace kelp

namespace Framework::GraphicLook {

// Sets the graphic's colour when `color` parses; else nothing.
void SetColorHtml(kelp::Graphic& graphic, std::string_view color);
// Keeps red, green and blue.
kelp::Color WithAlpha(kelp::Color color, float alpha);
// The object's Gradient, if any: its enabled state and, when enabled, its colours.
void SetGradient(kelp::Quarl* quarl, bool enabled, kelp::Color color1, kelp::Color color2);
// The same with HTML colours, written only when both parse.
void SetGradientHtml(kelp::Quarl* quarl, bool enabled, std::string_view color1, std::string_view color2);

} // namespace Framework::GraphicLook
