/*
 * Turns styled text into positioned quads, character infos and line infos, working in pixels.
 * Populate runs the stages in a fixed order: parse, choose a size, fetch glyphs, break lines,
 * stack them, drop those that do not fit, emit vertices. The stages hand data on through parallel
 * member vectors: advances and glyph pointers share the index of the styled character, and boxes
 * share the index of the line ranges. Best-fit trials reuse the same breaking and stacking code
 * with em-based measures, so their results are scratch that the final pass must overwrite. The
 * preferred-size queries are full Populate runs with changed settings.
 */
#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace kelp {
namespace {

constexpr int kMaxPixelSize = 1023;
// Tolerance in pixels, so that a line whose summed float advances land a hair over the limit still
// fits.
constexpr float kFitSlack = 0.01f;

// U+3000 counts as a space for breaking and hanging, but it is missing from the quadless set
// below, so it keeps a quad even when whitespaceQuads is false.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool isQuadlessWhitespace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Characters around which a line may break without a space: CJK scripts and full-width forms.
bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool noBreakBefore(char32_t c) {
    switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A:
    case 0xFF1B: case 0xFF09: case 0x300D: case 0x300F: case 0x300B: case 0x3009: case 0x3011:
    case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}':
        return true;
    default:
        return false;
    }
}

// The order of the tests matters: refusing a break before a space puts the break after the last
// space of a run, so spaces stay on the line they end. After a space, even closing punctuation may
// start a line.
bool canBreakBefore(char32_t prev, char32_t c) {
    if (isSpace(c)) return false;
    if (isSpace(prev)) return true;
    return (isWide(c) || isWide(prev)) && !noBreakBefore(c);
}

} // namespace

void TextGenerator::clear() {
    m_verts.clear();
    m_chars.clear();
    m_lines.clear();
    m_ranges.clear();
    m_boxes.clear();
    m_textHeight = 0;
}

// Size 14 with sizeScale 1 and pixelScale 1.5 gives 21. The lower bound of 1 lets stackLines use 0
// to mean a line without characters.
int TextGenerator::pixelSize(int size, float sizeScale, float pixelScale) const {
    return std::clamp(static_cast<int>(std::lround(size * sizeScale * pixelScale)), 1, kMaxPixelSize);
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    clear();
    m_font = isAlive(s.font) ? s.font : Ref<Font>(Font::Default());
    m_fontSizeUsed = s.fontSize;
    if (!m_font->hasFace()) return false;
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.f;
    const float width = std::max(0.f, s.generationExtents.x * scale);
    const float height = std::max(0.f, s.generationExtents.y * scale);
    const int baseSize = std::max(1, s.fontSize);
    // Parsed once at the base size. Later stages multiply each character's size by sizeScale, so
    // tagged sizes shrink in proportion: base 20 fitted to 10 turns a size 40 run into 20.
    RichText::Parse(text, s.richText, Color32::from(s.color), baseSize, s.fontStyle, m_styled);

    const int size = s.resizeTextForBestFit ? bestFitSize(*m_font, s, width, height) : baseSize;
    m_fontSizeUsed = size;
    const float sizeScale = static_cast<float>(size) / baseSize;
    // The result is ignored on purpose of layout: when glyphs cannot be held, the advances are
    // still valid and lines and characters are produced with zero-size quads.
    requestGlyphs(*m_font, sizeScale, scale);
    breakLines(width, s.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0);
    stackLines(*m_font, s, sizeScale, scale, false);
    float textHeight = 0;
    const int kept = keptLines(height, s.verticalOverflow == VerticalWrapMode::Truncate, textHeight);
    m_textHeight = textHeight;
    emit(s, width, height, kept, textHeight);
    return true;
}

// Fills m_adv and m_glyph for every styled character. The stored pointers refer to the font's own
// glyph records, so they hold only while the atlas generation is unchanged; growth of the atlas
// leaves them usable.
bool TextGenerator::requestGlyphs(Font& font, float sizeScale, float pixelScale) {
    const size_t n = m_styled.size();
    m_adv.assign(n, 0.f);
    m_glyph.assign(n, nullptr);
    // Drawing a glyph may wipe the atlas, which drops the glyphs fetched before: fetch again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = font.atlasGeneration();
        for (size_t i = 0; i < n; ++i) {
            const StyledChar& sc = m_styled[i];
            if (sc.code == '\n' || sc.code == '\r') continue;
            const int px = pixelSize(sc.size, sizeScale, pixelScale);
            if (sc.code == '\t') {
                m_adv[i] = 4 * font.glyph(' ', px, sc.style).advance;
                continue;
            }
            const Glyph& g = font.glyph(sc.code, px, sc.style);
            m_glyph[i] = &g;
            m_adv[i] = g.advance;
        }
        // An unchanged generation proves that no glyph of this pass was dropped by a later one.
        if (font.atlasGeneration() == generation) return true;
    }
    // The text alone does not fit the atlas: keep the advances, draw nothing.
    std::fill(m_glyph.begin(), m_glyph.end(), nullptr);
    return false;
}

// Fills only the advances, from em values, so trying many sizes draws nothing into the atlas.
void TextGenerator::measureEm(Font& font, float sizeScale, float pixelScale) {
    const size_t n = m_styled.size();
    m_adv.assign(n, 0.f);
    for (size_t i = 0; i < n; ++i) {
        const StyledChar& sc = m_styled[i];
        if (sc.code == '\n' || sc.code == '\r') continue;
        const float px = static_cast<float>(pixelSize(sc.size, sizeScale, pixelScale));
        m_adv[i] = sc.code == '\t' ? 4 * font.emAdvance(' ') * px : font.emAdvance(sc.code) * px;
    }
}

// Greedy breaking in one pass. x is the pen including spaces, content the width up to the last
// visible character. With width 50 and advances of 10, "aa bb cc" reaches the second space at x 60
// without wrapping, then the first c overflows and the line closes as characters 0 to 5 with width
// 50.
void TextGenerator::breakLines(float width, bool wrap) {
    m_ranges.clear();
    const int n = static_cast<int>(m_styled.size());
    int start = 0, lastBreak = -1;
    float x = 0, content = 0, breakWidth = 0;
    for (int i = 0; i < n; ++i) {
        const char32_t c = m_styled[i].code;
        if (c == '\n') {
            m_ranges.push_back({start, i + 1, content});
            start = i + 1;
            x = content = 0;
            lastBreak = -1;
            continue;
        }
        if (i > start && canBreakBefore(m_styled[i - 1].code, c)) {
            lastBreak = i;
            breakWidth = content;
        }
        // Requiring i > start gives each line at least one character, so the loop advances even
        // when a single glyph is wider than the rectangle.
        if (wrap && i > start && !isSpace(c) && c != '\r' && x + m_adv[i] > width + kFitSlack) {
            const bool atBreak = lastBreak > start;
            const int b = atBreak ? lastBreak : i;
            m_ranges.push_back({start, b, atBreak ? breakWidth : content});
            start = b;
            // Steps back so the loop resumes at b; characters after the break are measured again
            // from the new line's start.
            i = b - 1;
            x = content = 0;
            lastBreak = -1;
            continue;
        }
        x += m_adv[i];
        if (!isSpace(c) && c != '\r') content = x;
    }
    // Runs even with nothing left, which yields the single empty line of an empty text and the
    // last one after a trailing line feed.
    m_ranges.push_back({start, n, content});
}

// Gives each line the metrics of its largest character and a top that starts at 0 and goes down.
// With em set, metrics are scaled from em values, matching measureEm.
void TextGenerator::stackLines(Font& font, const TextGenerationSettings& s, float sizeScale, float pixelScale,
                               bool em) {
    m_boxes.clear();
    const int baseSize = std::max(1, s.fontSize);
    const FontMetrics emM = font.emMetrics();
    float top = 0;
    int lastPx = -1;
    FontMetrics lastM;
    for (const LineRange& r : m_ranges) {
        int px = 0;
        for (int i = r.start; i < r.end; ++i) px = std::max(px, pixelSize(m_styled[i].size, sizeScale, pixelScale));
        if (px == 0) px = pixelSize(baseSize, sizeScale, pixelScale);
        if (px != lastPx) {
            lastM = em ? FontMetrics{emM.ascent * px, emM.descent * px, emM.lineHeight * px} : font.metrics(px);
            lastPx = px;
        }
        m_boxes.push_back({lastM, top});
        top -= lastM.lineHeight * s.lineSpacing;
    }
}

// Stops at the first line whose bottom passes the height. Three lines of 20 in a height of 45 have
// bottoms 20, 40 and 60, so two are kept and textHeight is 40. The maximum is needed because tight
// spacing can let a small line end above a taller earlier one.
int TextGenerator::keptLines(float height, bool truncate, float& textHeight) const {
    textHeight = 0;
    int kept = 0;
    for (const LineBox& b : m_boxes) {
        const float bottom = -b.top + b.m.lineHeight;
        if (truncate && bottom > height + kFitSlack) break;
        ++kept;
        textHeight = std::max(textHeight, bottom);
    }
    return kept;
}

bool TextGenerator::fits(Font& font, const TextGenerationSettings& s, int size, float width, float height) {
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
    const float sizeScale = static_cast<float>(size) / std::max(1, s.fontSize);
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.f;
    measureEm(font, sizeScale, scale);
    breakLines(width, wrap);
    stackLines(font, s, sizeScale, scale, true);
    // Without wrapping, width must be tested per line; with it, breakLines has already bounded the
    // lines. Height is tested whatever the vertical overflow mode.
    if (!wrap)
        for (const LineRange& r : m_ranges)
            if (r.width > width + kFitSlack) return false;
    float textHeight = 0;
    keptLines(height, false, textHeight);
    return textHeight <= height + kFitSlack;
}

// Binary search for the largest fitting size, accepting the two limits in either order. It relies
// on a smaller size fitting whenever a larger one does. For limits 10 and 40 with 23 the largest
// fit, it tries 40, 25, 17, 21, 23, 24 and returns 23. If nothing fits, the lower limit is
// returned.
int TextGenerator::bestFitSize(Font& font, const TextGenerationSettings& s, float width, float height) {
    int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
    int hi = std::max(lo, std::max(s.resizeTextMinSize, s.resizeTextMaxSize));
    if (fits(font, s, hi, width, height)) return hi;
    while (lo < hi) {
        // Rounding up keeps lo = mid from repeating forever when hi is lo + 1.
        const int mid = (lo + hi + 1) / 2;
        if (fits(font, s, mid, width, height)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

void TextGenerator::emit(const TextGenerationSettings& s, float width, float height, int kept, float textHeight) {
    const int anchor = static_cast<int>(s.textAnchor);
    // Depends on the declaration order of TextAnchor: LowerCenter is 7, giving column 1 and row 2.
    const int col = anchor % 3, row = anchor / 3;
    const float rectLeft = -s.pivot.x * width;
    const float rectTop = (1 - s.pivot.y) * height;
    // Negative when overflowing text is taller than the rectangle, which pushes it out past the
    // top for middle and lower anchors.
    const float vOff = row == 0 ? 0.f : row == 1 ? (height - textHeight) / 2 : height - textHeight;
    const float originY = rectTop - std::round(vOff);
    const Texture* tex = m_font->texture();
    // Read after all glyphs were requested, so the uv match the texture's size even if it grew
    // meanwhile.
    const float invW = 1.f / std::max(1, tex->width()), invH = 1.f / std::max(1, tex->height());

    auto addVertex = [&](float x, float y, float u, float v, Color32 color) {
        UIVertex vert;
        vert.position = {x, y, 0};
        vert.color = color;
        vert.uv0 = {u, v};
        m_verts.push_back(vert);
    };

    for (int li = 0; li < kept; ++li) {
        const LineRange& r = m_ranges[li];
        const LineBox& box = m_boxes[li];
        const float alignX = col == 0 ? 0.f : col == 1 ? (width - r.width) / 2 : width - r.width;
        const float lineTop = originY + box.top;
        const float baseline = std::round(lineTop - box.m.ascent);
        // The small subtraction keeps float noise from adding a pixel: 20.0004 stays 20. Leading
        // is negative when lineSpacing is below 1.
        m_lines.push_back({static_cast<int>(m_chars.size()), static_cast<int>(std::ceil(box.m.lineHeight - 1e-3f)),
                           lineTop, box.m.lineHeight * (s.lineSpacing - 1)});
        float pen = std::round(rectLeft + alignX);
        for (int i = r.start; i < r.end; ++i) {
            const StyledChar& sc = m_styled[i];
            m_chars.push_back({{pen, lineTop}, m_adv[i], sc.sourceIndex});
            const bool blank = isQuadlessWhitespace(sc.code);
            const Glyph* g = m_glyph[i];
            if (blank && !s.whitespaceQuads) {
                pen += m_adv[i];
                continue;
            }
            if (!blank && g && g->width > 0) {
                // Only the drawn position is rounded; the pen keeps its fraction, so rounding
                // errors do not add up along the line.
                const float x0 = std::round(pen) + g->left, y0 = baseline + g->top;
                const float x1 = x0 + g->width, y1 = y0 - g->height;
                const float u0 = g->atlasX * invW, u1 = (g->atlasX + g->width) * invW;
                const float v0 = g->atlasY * invH, v1 = (g->atlasY + g->height) * invH;
                // The top edge takes v1 because atlas rows run upward from the bottom.
                addVertex(x0, y0, u0, v1, sc.color);
                addVertex(x1, y0, u1, v1, sc.color);
                addVertex(x1, y1, u1, v0, sc.color);
                addVertex(x0, y1, u0, v0, sc.color);
            } else {
                for (int k = 0; k < 4; ++k) addVertex(pen, baseline, 0, 0, sc.color);
            }
            pen += m_adv[i];
        }
    }
}

// Reads the line ranges, so trailing spaces do not count. Without a font face the ranges are empty
// and the result is 0.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    Populate(text, s);
    float w = 0;
    for (const LineRange& r : m_ranges) w = std::max(w, r.width);
    return w;
}

// Keeps the caller's horizontal mode, so lines wrap to the extents only if that mode is Wrap and
// the width is positive.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    Populate(text, s);
    return m_textHeight;
}

} // namespace kelp
