// TextGenerator: lays out a text with a font into glyph quads, character infos and line infos.
//
// Output space: the rectangle's local space with its pivot at the origin, y up, multiplied by
// the settings' scaleFactor (pixels; divide by scaleFactor for local units).
//
// Quads: four UIVertex per character, in the order top-left, top-right, bottom-right,
// bottom-left, so character i owns vertices 4i..4i+3. "Characters" are those left after the
// rich-text tags are consumed (RichText.h), of the lines that survive vertical truncation.
// Characters that draw nothing (space, tab, line feed, carriage return, glyphs without
// pixels) get a zero-size quad at their pen position on the baseline, so quad index equals
// character index. With settings.whitespaceQuads false, space, tab, line feed and carriage
// return get no quad instead, and quad i is the i-th other character.
//
// Lines: a line feed ends its line and belongs to it; a text ending with one has a last,
// empty line; an empty text has one empty line. Wrapping breaks after spaces and around CJK
// characters, and inside a word only when the word alone is wider than the rectangle; spaces
// hang at the end of a line and do not count in its width for alignment.
#pragma once

#include <string_view>
#include <vector>

#include "engine/graphics/UIVertex.h"
#include "engine/text/RichText.h"
#include "engine/text/TextGenerationSettings.h"

namespace kelp {

struct UICharInfo {
    Vector2 cursorPos;   // pen position: x at the character's origin, y at its line's top
    float charWidth = 0; // advance
    int sourceIndex = 0; // byte offset of the character in the source text
};

struct UILineInfo {
    int startCharIdx = 0; // index of the first character of the line
    int height = 0;       // line height, rounded up
    float topY = 0;       // y of the line's top
    float leading = 0;    // extra space below the line before the next line's top
};

class TextGenerator {
public:
    // Lays out `text`. False, with every output empty, when no font face is available.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const noexcept { return m_verts; }
    const std::vector<UICharInfo>& characters() const noexcept { return m_chars; }
    const std::vector<UILineInfo>& lines() const noexcept { return m_lines; }
    int vertexCount() const noexcept { return static_cast<int>(m_verts.size()); }
    int characterCount() const noexcept { return static_cast<int>(m_chars.size()); }
    int lineCount() const noexcept { return static_cast<int>(m_lines.size()); }
    // The size used after best fit (the settings' size without it).
    int fontSizeUsedForBestFit() const noexcept { return m_fontSizeUsed; }
    // The font the last Populate drew with (the default when the settings had none).
    Font* font() const noexcept { return m_font.get(); }

    // Width of the widest line without wrapping, and height of the text wrapped to the
    // extents' width, both in output space. They replace the current output.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    struct LineRange {
        int start, end;
        float width;
    };
    struct LineBox {
        FontMetrics m;
        float top;
    };
    void clear();
    bool requestGlyphs(Font& font, float sizeScale, float pixelScale);
    void measureEm(Font& font, float sizeScale, float pixelScale);
    bool fits(Font& font, const TextGenerationSettings& s, int size, float width, float height);
    void breakLines(float width, bool wrap);
    void stackLines(Font& font, const TextGenerationSettings& s, float sizeScale, float pixelScale, bool em);
    int keptLines(float height, bool truncate, float& textHeight) const;
    int bestFitSize(Font& font, const TextGenerationSettings& s, float width, float height);
    void emit(const TextGenerationSettings& s, float width, float height, int keptLines, float textHeight);
    int pixelSize(int size, float sizeScale, float pixelScale) const;

    Ref<Font> m_font;
    std::vector<StyledChar> m_styled;
    std::vector<float> m_adv;
    std::vector<const Glyph*> m_glyph;
    std::vector<LineRange> m_ranges;
    std::vector<LineBox> m_boxes;
    std::vector<UIVertex> m_verts;
    std::vector<UICharInfo> m_chars;
    std::vector<UILineInfo> m_lines;
    int m_fontSizeUsed = 0;
    float m_textHeight = 0;
};

} // namespace kelp
