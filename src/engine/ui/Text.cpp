/*
 * Turns a string and its settings into quads through a text generator that works in pixels, while
 * the graphic works in local units. Setters mark layout, vertices or material dirty;
 * OnPopulateMesh then generates, scales and snaps the glyphs. It also records the canvas scale and
 * atlas generation used, which meshOutdated compares later. Layout queries use a generator of
 * their own, so measuring leaves the drawn mesh's data alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace kelp {

Text::Text() = default;

// The font's callback captures this, so it must be removed before the object goes. After
// onDestroyed has run, this second unwatch finds nothing to do.
Text::~Text() { unwatch(); }

void Text::onDestroyed() {
    unwatch();
    MaskableGraphic::onDestroyed();
}

// Pass false only when the preferred size cannot change, as for alignment, which just moves glyphs
// within the rectangle.
void Text::changed(bool layout) {
    if (layout) SetLayoutDirty();
    SetVerticesDirty();
}

void Text::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    changed(true);
}

void Text::setFont(Ref<Font> font) {
    if (font == m_font) return;
    m_font = std::move(font);
    // Lets the new font give its own warning should it be destroyed later.
    m_warned = false;
    changed(true);
    // Another font means another atlas texture, which mainTexture reports.
    SetMaterialDirty();
}

void Text::setFontSize(int size) { if (size != m_settings.fontSize) { m_settings.fontSize = size; changed(true); } }
void Text::setFontStyle(FontStyle style) { if (style != m_settings.fontStyle) { m_settings.fontStyle = style; changed(true); } }
void Text::setLineSpacing(float s) { if (s != m_settings.lineSpacing) { m_settings.lineSpacing = s; changed(true); } }
void Text::setAlignment(TextAnchor a) { if (a != m_settings.textAnchor) { m_settings.textAnchor = a; changed(false); } }
void Text::setHorizontalOverflow(HorizontalWrapMode m) { if (m != m_settings.horizontalOverflow) { m_settings.horizontalOverflow = m; changed(true); } }
void Text::setVerticalOverflow(VerticalWrapMode m) { if (m != m_settings.verticalOverflow) { m_settings.verticalOverflow = m; changed(true); } }
void Text::setSupportRichText(bool on) { if (on != m_settings.richText) { m_settings.richText = on; changed(true); } }
void Text::setResizeTextForBestFit(bool on) { if (on != m_settings.resizeTextForBestFit) { m_settings.resizeTextForBestFit = on; changed(true); } }
void Text::setResizeTextMinSize(int s) { if (s != m_settings.resizeTextMinSize) { m_settings.resizeTextMinSize = s; changed(true); } }
void Text::setResizeTextMaxSize(int s) { if (s != m_settings.resizeTextMaxSize) { m_settings.resizeTextMaxSize = s; changed(true); } }

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.f;
}

Font* Text::drawingFont() const {
    if (Font* f = font()) return f;
    // No font means the default one; a font that was set and has gone is worth one warning.
    if (m_font && !m_warned) {
        m_warned = true;
        Log::Warning("Text '" + name() + "': its font was destroyed, drawing with the default font");
    }
    return Font::Default();
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s = m_settings;
    s.font = drawingFont();
    s.color = color();
    s.generationExtents = extents;
    RectTransform* rt = rectTransform();
    s.pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    s.scaleFactor = pixelsPerUnit();
    return s;
}

Texture* Text::mainTexture() const {
    // Chosen without drawingFont, so asking for the texture logs no warning.
    Font* f = font() ? font() : Font::Default();
    return f ? f->texture() : nullptr;
}

void Text::FontTextureChanged() {
    // Glyphs added during Populate can rebuild the atlas and call back here; the guard keeps a
    // text from dirtying itself.
    if (!m_generating) SetVerticesDirty();
}

void Text::watch(Font* f) {
    if (f == m_watched.get()) return;
    // The old callback goes first, so at most one font is watched; an id of 0 means no
    // registration.
    unwatch();
    if (!f) return;
    m_watched = f;
    m_watchId = f->addTextureRebuiltCallback([this](Font&) { FontTextureChanged(); });
}

void Text::unwatch() {
    if (m_watched && m_watchId) m_watched->removeTextureRebuiltCallback(m_watchId);
    m_watched.reset();
    m_watchId = 0;
}

bool Text::meshOutdated() const {
    if (pixelsPerUnit() != m_builtPixelsPerUnit) return true;
    Font* f = m_watched.get();
    return f && f->atlasGeneration() != m_builtAtlasGeneration;
}

void Text::OnPopulateMesh(VertexBuffer& vh) {
    vh.Clear();
    RectTransform* rt = rectTransform();
    Font* f = drawingFont();
    watch(f);
    // Stored before the early return, so a text that cannot draw is not reported outdated over its
    // scale.
    m_builtPixelsPerUnit = pixelsPerUnit();
    if (!f || !rt) return;
    m_generating = true;
    m_generator.Populate(m_text, GetGenerationSettings(rt->rect().size()));
    m_generating = false;
    // Read after Populate, which may itself have advanced the generation; an earlier value would
    // make the new mesh look outdated at once.
    m_builtAtlasGeneration = f->atlasGeneration();
    // At a scale factor of 2, a vertex at pixel 30 lands at 15 local units.
    const float unit = 1.f / m_builtPixelsPerUnit;
    const auto& verts = m_generator.verts();
    // Snaps the text as a whole when the canvas is pixel perfect.
    Vector2 offset;
    if (!verts.empty()) {
        const Vector2 first = verts[0].position.xy() * unit;
        // The shift comes from the first vertex and is added to all, so the spacing between glyphs
        // is kept.
        offset = PixelAdjustPoint(first) - first;
    }
    UIVertex quad[4];
    for (size_t k = 0; k < verts.size(); ++k) {
        UIVertex& v = quad[k % 4];
        v = verts[k];
        v.position = v.position * unit;
        v.position.x += offset.x;
        v.position.y += offset.y;
        // Vertices come four to a glyph quad; the array is reused for the next four.
        if (k % 4 == 3) vh.AddUIVertexQuad(quad);
    }
}

float Text::preferredWidth() const {
    TextGenerationSettings s = GetGenerationSettings({0, 0});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // Measured without wrapping, in pixels, then converted: 240 pixels at a scale factor of 2 is
    // 120 units.
    return m_layoutGenerator.GetPreferredWidth(m_text, s) / s.scaleFactor;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // Height depends on the current width when lines wrap, so the width has to be settled first.
    TextGenerationSettings s = GetGenerationSettings({rt ? rt->rect().width : 0, 0});
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return m_layoutGenerator.GetPreferredHeight(m_text, s) / s.scaleFactor;
}

} // namespace kelp
