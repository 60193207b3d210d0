// TextGenerationSettings: everything a text layout depends on besides the text itself.
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/text/Font.h"

namespace kelp {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    Ref<Font> font;                 // none or dead: the default font
    int fontSize = 14;              // in local units; drawn at fontSize x scaleFactor pixels
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;          // multiplies the distance from one line's top to the next
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    Color color = Color::white();
    Vector2 generationExtents;      // size of the rectangle, local units
    Vector2 pivot{0.5f, 0.5f};      // normalised pivot of the rectangle (its local origin)
    float scaleFactor = 1;          // pixels per local unit
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // Whitespace (space, tab, line feed, carriage return) gets a zero-size quad when true; when
    // false it gets none, so quad i is the i-th non-whitespace character.
    bool whitespaceQuads = true;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(FontStyle, "FontStyle", "Normal", "Bold", "Italic", "BoldAndItalic");
KELP_ENUM_NAMES(TextAnchor, "TextAnchor", "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
KELP_ENUM_NAMES(HorizontalWrapMode, "HorizontalWrapMode", "Wrap", "Overflow");
KELP_ENUM_NAMES(VerticalWrapMode, "VerticalWrapMode", "Truncate", "Overflow");

} // namespace kelp
