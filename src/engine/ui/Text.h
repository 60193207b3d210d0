// Text: a graphic drawing a text with a font through the text generator: size, style, line
// spacing, alignment, wrap and overflow, rich text and colour. It draws again when the font's
// atlas texture is rebuilt. A missing font falls back to the default font with one warning.
#pragma once

#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/MaskableGraphic.h"

namespace kelp {

class Text : public MaskableGraphic {
    KELP_OBJECT(Text, MaskableGraphic)
public:
    Text();
    ~Text() override;

    const std::string& text() const noexcept { return m_text; }
    virtual void setText(std::string text);
    // The font set (none or dead: the default font is drawn with).
    Font* font() const noexcept { return isAlive(m_font) ? m_font.get() : nullptr; }
    void setFont(Ref<Font> font);
    int fontSize() const noexcept { return m_settings.fontSize; }
    void setFontSize(int size);
    FontStyle fontStyle() const noexcept { return m_settings.fontStyle; }
    void setFontStyle(FontStyle style);
    float lineSpacing() const noexcept { return m_settings.lineSpacing; }
    void setLineSpacing(float spacing);
    TextAnchor alignment() const noexcept { return m_settings.textAnchor; }
    void setAlignment(TextAnchor anchor);
    HorizontalWrapMode horizontalOverflow() const noexcept { return m_settings.horizontalOverflow; }
    void setHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const noexcept { return m_settings.verticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode mode);
    bool supportRichText() const noexcept { return m_settings.richText; }
    void setSupportRichText(bool on);
    bool resizeTextForBestFit() const noexcept { return m_settings.resizeTextForBestFit; }
    void setResizeTextForBestFit(bool on);
    int resizeTextMinSize() const noexcept { return m_settings.resizeTextMinSize; }
    void setResizeTextMinSize(int size);
    int resizeTextMaxSize() const noexcept { return m_settings.resizeTextMaxSize; }
    void setResizeTextMaxSize(int size);

    // Pixels per local unit: the canvas's scale factor.
    float pixelsPerUnit() const;
    // The generator of the last mesh (its vertices, characters and lines are in pixels).
    TextGenerator& cachedTextGenerator() noexcept { return m_generator; }
    // Settings for laying the text out in a rectangle of `extents` local units.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The font drawn with: the set one, or the default.
    Font* drawingFont() const;

    // Called when the atlas of the font drawn with was rebuilt: the mesh is built again.
    void FontTextureChanged();

    Texture* mainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexBuffer& vh) override;
    bool meshOutdated() const override;
    void onDestroyed() override;

private:
    void changed(bool layout);
    void watch(Font* font);
    void unwatch();

    std::string m_text;
    Ref<Font> m_font;
    TextGenerationSettings m_settings;
    TextGenerator m_generator;
    mutable TextGenerator m_layoutGenerator;
    Ref<Font> m_watched;
    int m_watchId = 0;
    float m_builtPixelsPerUnit = 0;
    uint64_t m_builtAtlasGeneration = 0;
    bool m_generating = false;
    mutable bool m_warned = false;
};

} // namespace kelp
