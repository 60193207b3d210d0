// RichText: turns UTF-8 text into styled characters, consuming the rich-text tags.
//
// Tags (names lower case, no spaces): <b> </b> <i> </i> <size=N> </size> (N: 1-4 digits)
// <color=V> </color> (V: a colour name or #RGB/#RGBA/#RRGGBB/#RRGGBBAA, optionally in double
// quotes). A well-formed tag is always consumed: an opening tag without its closing one lasts to
// the end of the text, a closing tag with nothing open does nothing. Anything else that starts
// with '<' (unknown name, bad value, no '>') is malformed and shown as text.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Font.h"

namespace kelp {

struct StyledChar {
    char32_t code;
    Color32 color;
    int size;        // font size in local units
    FontStyle style;
    int sourceIndex; // byte offset of the character in the source text
};

class RichText {
public:
    // Decodes `text` (invalid UTF-8 bytes become U+FFFD) into `out`, which is cleared first.
    // A colour tag replaces the base colour's RGB and multiplies its alpha.
    static void Parse(std::string_view text, bool rich, Color32 color, int size, FontStyle style,
                      std::vector<StyledChar>& out);
};

} // namespace kelp
