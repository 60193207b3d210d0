// Font: a FreeType face with its fallback chain, vertical metrics per pixel size, and one glyph
// atlas texture holding every glyph the font has drawn, fallback glyphs included, keyed by
// (character, pixel size, style). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/graphics/Texture.h"
#include "engine/text/GlyphAtlas.h"

struct FT_FaceRec_;

namespace kelp {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Vertical metrics at one pixel size, in pixels. descent is below the baseline (negative).
struct FontMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;
};

// One drawn glyph at one pixel size and style.
struct Glyph {
    float advance = 0;          // pen advance in pixels
    int left = 0, top = 0;      // bitmap offset: right of the pen, above the baseline
    int width = 0, height = 0;  // bitmap size; 0 for glyphs that draw nothing
    int atlasX = 0, atlasY = 0; // bottom-left texel of the bitmap in the atlas
};

class Font : public Object {
    KELP_OBJECT(Font, Object)
public:
    using RebuiltCallback = std::function<void(Font&)>;

    // Loads a TrueType/OpenType file (collections: first face). None, with `error` set, on failure.
    static Ref<Font> FromFile(const std::string& path, std::string* error = nullptr);
    // Loads a font from file bytes, as read from an archive. None, with `error` set, on failure.
    static Ref<Font> FromBytes(std::string name, std::vector<uint8_t> bytes, std::string* error);
    // FromFile, or the default font with one warning per path that fails.
    static Ref<Font> LoadOrDefault(const std::string& path);
    // DejaVu Sans falling back to WenQuanYi Micro Hei (CJK), from the system font folders.
    static Font* Default();

    ~Font() override;

    // Fonts searched, in order, for characters this face lacks. A font other than the default
    // also falls back to the default chain after its own list.
    const std::vector<Ref<Font>>& fallbacks() const noexcept { return m_fallbacks; }
    void setFallbacks(std::vector<Ref<Font>> fonts) { m_fallbacks = std::move(fonts); }

    bool hasFace() const noexcept { return m_face != nullptr; }
    // True when this font or a fallback has a glyph for the character.
    bool hasCharacter(char32_t c) const;
    FontMetrics metrics(int pixelSize);
    // Vertical metrics in ems (for measuring at any size without drawing).
    FontMetrics emMetrics() const noexcept { return m_em; }
    // Advance in ems, from the unhinted outline (for measuring at any size without drawing).
    float emAdvance(char32_t c);

    // The glyph of `c` at the size and style, drawn into the atlas on first use. A character no
    // font of the chain has draws the primary face's missing-glyph box. The reference stays
    // valid until the next atlas rebuild (see atlasGeneration).
    const Glyph& glyph(char32_t c, int pixelSize, FontStyle style);

    // The atlas texture: white RGB, coverage in alpha, row 0 at the bottom. Always the same object.
    Texture* texture() const noexcept { return m_atlas.texture(); }
    // Bumped when the atlas was wiped and every glyph must be drawn again.
    uint64_t atlasGeneration() const noexcept { return m_generation; }

    // "Texture rebuilt": raised, in subscription order, when the atlas grew (uv changed) or was
    // wiped. A text generated from the old uv must generate again. Returns an id.
    int addTextureRebuiltCallback(RebuiltCallback cb);
    void removeTextureRebuiltCallback(int id);

    void destroy();

private:
    Font(std::string name, std::vector<uint8_t> bytes, FT_FaceRec_* face);
    struct FaceGlyph {
        Font* owner;
        unsigned index;
    };
    FaceGlyph findGlyph(char32_t c, int depth) const;
    FaceGlyph lookup(char32_t c) const;
    void setPixelSize(int pixelSize);
    Glyph draw(FaceGlyph fg, int pixelSize, FontStyle style, bool& rebuilt);
    void raiseRebuilt();

    std::vector<uint8_t> m_bytes;
    FT_FaceRec_* m_face = nullptr;
    int m_pixelSize = 0;
    FontMetrics m_em;
    std::vector<Ref<Font>> m_fallbacks;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    std::unordered_map<int, FontMetrics> m_metrics;
    std::unordered_map<char32_t, float> m_emAdvances;
    GlyphAtlas m_atlas;
    uint64_t m_generation = 1;
    std::vector<std::pair<int, RebuiltCallback>> m_rebuilt;
    int m_nextCallbackId = 1;
};

} // namespace kelp
