// HTML colour parsing: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the colour names of rich text.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace kelp {

// Names (any case): aqua, black, blue, brown, cyan, darkblue, fuchsia, gray, green, grey,
// lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow.
// False, leaving `out` unchanged, when the text is neither.
bool ParseHtmlColor(std::string_view text, Color32& out);

} // namespace kelp
