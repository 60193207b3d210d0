/*
 * Loads fonts through FreeType and serves metrics, advances and rendered glyphs, each cached after
 * first use. A glyph request searches this font, its fallbacks and then the default font, and
 * renders with the face of whichever has the character. The image goes into the atlas of the font
 * that was asked, not of the one that owns the face. When that atlas grows or is wiped, the
 * subscribed callbacks run so that texts can be generated again.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kelp {
namespace {

constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The largest value that fits the ten bits glyphKey gives the size.
constexpr int kMaxPixelSize = 1023;
constexpr int kMaxFallbackDepth = 8;

// Paths already reported as unreadable, so each is reported once per world.
struct WarnedFonts {
    std::set<std::string> paths;
};

// One library for the whole process, started on first use; null if that failed, which FromBytes
// checks.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("Font: FreeType failed to start");
        return l;
    }();
    return lib;
}

// The character takes bits 0 to 20, the size bits 21 to 30 and the style the bits from 31 up, so
// keys can't collide. Sizes must be clamped first.
uint64_t glyphKey(char32_t c, int pixelSize, FontStyle style) {
    return static_cast<uint64_t>(c) | (static_cast<uint64_t>(pixelSize) << 21) |
           (static_cast<uint64_t>(style) << 31);
}

// "fonts/My.Font.ttf" gives "My.Font", and a name whose only dot comes first, like ".ttf", is kept
// whole.
std::string stem(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

Font::Font(std::string name, std::vector<uint8_t> bytes, FT_FaceRec_* face)
    : Object(std::move(name)), m_bytes(std::move(bytes)), m_face(face) {
    if (m_face && m_face->units_per_EM > 0) {
        const float upem = static_cast<float>(m_face->units_per_EM);
        m_em = {m_face->ascender / upem, m_face->descender / upem, m_face->height / upem};
    } else {
        m_em = {0.8f, -0.2f, 1.f};
    }
}

Font::~Font() {
    // Runs before m_bytes is destroyed, as it must, since the face reads from those bytes.
    if (m_face) FT_Done_Face(m_face);
}

Ref<Font> Font::FromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so the position is its size; -1 marks a failed open.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        if (error) *error = "Font: cannot read '" + path + "'";
        return nullptr;
    }
    return FromBytes(stem(path), std::move(bytes), error);
}

Ref<Font> Font::FromBytes(std::string name, std::vector<uint8_t> bytes, std::string* error) {
    FT_Library lib = library();
    FT_Face face = nullptr;
    FT_Error e = lib ? FT_New_Memory_Face(lib, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) : 1;
    if (e != 0 || !face) {
        if (error) *error = "Font: '" + name + "' is not a font file (FreeType error " + std::to_string(e) + ")";
        return nullptr;
    }
    if (!face->charmap) FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        if (error) *error = "Font: '" + name + "' has no scalable outlines";
        return nullptr;
    }
    // FreeType doesn't copy the memory it is given. Moving the vector keeps its buffer in place,
    // so the face's pointer stays valid inside the new Font.
    return Ref<Font>(new Font(std::move(name), std::move(bytes), face));
}

Ref<Font> Font::LoadOrDefault(const std::string& path) {
    std::string error;
    if (Ref<Font> f = FromFile(path, &error)) return f;
    // insert reports true only for a new path, which limits the warning to the first failure.
    if (World::current().get<WarnedFonts>().paths.insert(path).second) Log::Warning(error + "; using the default font");
    return Ref<Font>(Default());
}

Font* Font::Default() {
    static Ref<Font> font = [] {
        std::string error;
        Ref<Font> primary = FromFile(kDefaultPath, &error);
        Ref<Font> cjk = FromFile(kCjkPath, &error);
        // The CJK font steps in when the usual one is missing, and the swap leaves cjk empty, so
        // it isn't also added as its own fallback.
        if (!primary) std::swap(primary, cjk);
        if (!primary) {
            Log::Warning("Font: no system font found; text draws nothing");
            return Ref<Font>(new Font("Default", {}, nullptr));
        }
        if (cjk) primary->setFallbacks({cjk});
        return primary;
    }();
    return font.get();
}

bool Font::hasCharacter(char32_t c) const { return findGlyph(c, 0).owner != nullptr; }

// Searches depth first: own face, then each living fallback with its own fallbacks. The depth
// limit ends the search when fonts list each other.
Font::FaceGlyph Font::findGlyph(char32_t c, int depth) const {
    if (m_face)
        if (FT_UInt index = FT_Get_Char_Index(m_face, c)) return {const_cast<Font*>(this), index};
    if (depth >= kMaxFallbackDepth) return {nullptr, 0};
    for (const Ref<Font>& f : m_fallbacks)
        if (isAlive(f) && f.get() != this)
            if (FaceGlyph g = f->findGlyph(c, depth + 1); g.owner) return g;
    // Only the outermost call tries the default font, and it passes depth 1 so that this step
    // isn't repeated.
    if (depth == 0 && this != Default()) return Default()->findGlyph(c, 1);
    return {nullptr, 0};
}

Font::FaceGlyph Font::lookup(char32_t c) const {
    FaceGlyph g = findGlyph(c, 0);
    // Index 0 is the face's missing-glyph shape, so unknown characters still draw something.
    // hasCharacter uses findGlyph directly and isn't misled by it.
    if (!g.owner && m_face) g = {const_cast<Font*>(this), 0};
    return g;
}

// A face has one current size, shared by every font that falls back to it, so size changes must go
// through here to keep m_pixelSize true.
void Font::setPixelSize(int pixelSize) {
    if (m_face && m_pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
        m_pixelSize = pixelSize;
    }
}

FontMetrics Font::metrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = m_metrics.find(pixelSize);
    if (it != m_metrics.end()) return it->second;
    FontMetrics m{m_em.ascent * pixelSize, m_em.descent * pixelSize, m_em.lineHeight * pixelSize};
    if (m_face) {
        setPixelSize(pixelSize);
        const FT_Size_Metrics& sm = m_face->size->metrics;
        // FreeType gives these in 64ths of a pixel: 1216 is 19 pixels.
        m = {sm.ascender / 64.f, sm.descender / 64.f, sm.height / 64.f};
    }
    return m_metrics.emplace(pixelSize, m).first->second;
}

float Font::emAdvance(char32_t c) {
    auto it = m_emAdvances.find(c);
    if (it != m_emAdvances.end()) return it->second;
    float em = 0;
    if (FaceGlyph g = lookup(c); g.owner) {
        FT_Fixed adv = 0;
        // Unscaled advances are in font units, so one entry per character serves all sizes: 1024
        // of 2048 units is 0.5 em. A failure is cached as 0.
        if (FT_Get_Advance(g.owner->m_face, g.index, FT_LOAD_NO_SCALE, &adv) == 0 && g.owner->m_face->units_per_EM)
            em = static_cast<float>(adv) / g.owner->m_face->units_per_EM;
    }
    return m_emAdvances.emplace(c, em).first->second;
}

const Glyph& Font::glyph(char32_t c, int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = glyphKey(c, pixelSize, style);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    bool rebuilt = false;
    Glyph g = draw(lookup(c), pixelSize, style, rebuilt);
    // Stored only after draw, which may empty m_glyphs. A later call can empty it again, so
    // callers shouldn't keep the returned reference.
    const Glyph& stored = m_glyphs.emplace(key, g).first->second;
    if (rebuilt) raiseRebuilt();
    return stored;
}

Glyph Font::draw(FaceGlyph fg, int pixelSize, FontStyle style, bool& rebuilt) {
    Glyph g;
    if (!fg.owner) return g;
    fg.owner->setPixelSize(pixelSize);
    FT_Face face = fg.owner->m_face;
    if (FT_Load_Glyph(face, fg.index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    // Bold and italic are synthesised only when the face lacks them, and before the advance is
    // read, because emboldening changes it.
    if (bold && !(face->style_flags & FT_STYLE_FLAG_BOLD)) FT_GlyphSlot_Embolden(slot);
    if (italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = slot->advance.x / 64.f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // A space ends here with its advance but no atlas area.
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.pitch <= 0) return g;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    int x = 0, y = 0;
    GlyphAtlas::Result r = m_atlas.allocate(w, h, x, y);
    if (r == GlyphAtlas::Result::Full) {
        // Wipe and start again: texts made from the old atlas must generate again.
        m_atlas.clear();
        // Cached glyphs hold positions in the wiped atlas, so they must go with it.
        m_glyphs.clear();
        ++m_generation;
        r = m_atlas.allocate(w, h, x, y);
        rebuilt = true;
        // Too big even for an empty atlas: the glyph keeps its advance but has no image.
        if (r == GlyphAtlas::Result::Full) return g;
    }
    // Growth also notifies the callbacks, but keeps the cached glyphs and the generation.
    if (r == GlyphAtlas::Result::Grown) rebuilt = true;
    m_atlas.write(x, y, w, h, bm.buffer, bm.pitch);
    g.width = w;
    g.height = h;
    g.atlasX = x;
    g.atlasY = y;
    return g;
}

int Font::addTextureRebuiltCallback(RebuiltCallback cb) {
    m_rebuilt.emplace_back(m_nextCallbackId, std::move(cb));
    return m_nextCallbackId++;
}

void Font::removeTextureRebuiltCallback(int id) {
    std::erase_if(m_rebuilt, [id](const auto& e) { return e.first == id; });
}

void Font::raiseRebuilt() {
    // A copy, so callbacks may subscribe or unsubscribe while being called.
    auto callbacks = m_rebuilt;
    for (auto& [id, cb] : callbacks)
        if (cb) cb(*this);
}

// Only marks the font dead; the face is released in the destructor.
void Font::destroy() { markDead(); }

} // namespace kelp
